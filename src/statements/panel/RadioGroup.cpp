/*
 * Builds a framed grid of radio buttons whose ids in the QButtonGroup are their positions in the
 * item list, so the checked id is the chosen index.
 */
#include "statements/panel/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace statements::panel {

RadioGroup::RadioGroup(const QString& objectName, const QString& caption, const QStringList& items,
                       int columns, int itemIndex, QWidget* parent)
    : QGroupBox(caption, parent), items_(items), buttons_(new QButtonGroup(this)) {
  setObjectName(objectName);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setVerticalSpacing(0);
  // Rounded up: 4 items in 3 columns give (4 + 2) / 3 = 2 rows.
  const int rows = (items.size() + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    // Filled column by column, as the ERP's radio groups are.
    layout->addWidget(button, i % rows, i / rows);
  }
  // Set before the connect, so construction emits nothing.
  setItemIndex(itemIndex);
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // A change toggles two buttons; only the newly checked one reports it.
    if (checked) emit propertiesChange();
  });
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

// An index without a button leaves the choice as it was.
void RadioGroup::setItemIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

}  // namespace statements::panel
