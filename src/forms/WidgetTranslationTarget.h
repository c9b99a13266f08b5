#pragma once

#include "i18n/TranslationTarget.h"

#include <QString>

class QWidget;

namespace forms {

// A window's controls as a translation table names them: by object name, with the design property
// names mapped to the Qt ones (Caption: text, title or window title; Hint: tool tip; Text and Lines:
// the edit's text; Font.Name: the font family; Items[i] or Properties.Items[i].Caption: the text of
// the group's i-th option button). Anything else is left alone.
class WidgetTranslationTarget : public i18n::TranslationTarget {
 public:
  WidgetTranslationTarget(QWidget& window, QString className);

  QString className() const override { return className_; }
  void setProperty(const QString& component, const QString& property, const QString& text) override;

 private:
  QWidget& window_;
  QString className_;
};

}  // namespace forms
