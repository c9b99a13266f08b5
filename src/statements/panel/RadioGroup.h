#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace statements::panel {

// A framed group of option buttons laid out in columns, read by the index of the chosen item.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& objectName, const QString& caption, const QStringList& items, int columns,
             int itemIndex, QWidget* parent);

  int itemIndex() const;
  void setItemIndex(int index);
  int count() const { return items_.size(); }

 signals:
  // The chosen item changed (by the user or by code).
  void propertiesChange();

 private:
  QStringList items_;
  QButtonGroup* buttons_;
};

}  // namespace statements::panel
