#pragma once

#include <QString>

namespace i18n {

// The window a table is applied to, as the translation sees it: a class name and named components
// whose properties are addressed by their design names ("Caption", "Hint", "Font.Name", "Lines",
// "Properties.Items[0].Caption").
class TranslationTarget {
 public:
  virtual ~TranslationTarget() = default;

  virtual QString className() const = 0;
  // Sets `property` of the component named `component` (empty: the window itself); does nothing
  // when the window has no such component or the component no such property.
  virtual void setProperty(const QString& component, const QString& property, const QString& text) = 0;
};

}  // namespace i18n
