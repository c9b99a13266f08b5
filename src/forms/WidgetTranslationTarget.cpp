/*
 * Applies translated texts, addressed by component and property name, to the controls of a window.
 * setProperty finds the object, then tries the text properties, the font name and the collection
 * items in turn. An unknown component or property is skipped silently.
 */
#include "forms/WidgetTranslationTarget.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

#include <initializer_list>

namespace forms {

namespace {

// Where a design text property lives on the Qt controls: the first of these the control has.
struct TextProperty {
  const char* design;
  std::initializer_list<const char*> qt;
};

const TextProperty kTextProperties[] = {
    {"Caption", {"text", "title", "windowTitle"}},
    {"Hint", {"toolTip"}},
    {"Text", {"plainText", "text"}},
    {"Lines", {"plainText"}},
};

// Matches "Items[2]" as well as "Properties.Items[2].Caption", and captures the 2, a zero-based
// index.
const QRegularExpression kCollectionItem(
    QStringLiteral(R"(^(?:Properties\.)?Items\[(\d+)\](?:\.Caption)?$)"));

void setTextProperty(QObject& object, std::initializer_list<const char*> candidates, const QString& text) {
  for (const char* name : candidates) {
    // Checked first because QObject::setProperty on an undeclared name would just create a dynamic
    // property and show nothing.
    if (object.metaObject()->indexOfProperty(name) >= 0) {
      object.setProperty(name, text);
      return;
    }
  }
}

void setFontName(QObject& object, const QString& name) {
  auto* widget = qobject_cast<QWidget*>(&object);
  if (widget == nullptr) return;
  // Starts from the current font, so size and weight survive the new family.
  QFont font = widget->font();
  font.setFamily(name);
  widget->setFont(font);
}

// A group's items are its option buttons, in the order they were made.
void setCollectionItem(QObject& object, qsizetype index, const QString& text) {
  const QList<QAbstractButton*> items = object.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  if (index < items.size()) items[index]->setText(text);
}

}  // namespace

// The window is held by reference and must outlive this object.
WidgetTranslationTarget::WidgetTranslationTarget(QWidget& window, QString className)
    : window_(window), className_(std::move(className)) {}

void WidgetTranslationTarget::setProperty(const QString& component, const QString& property,
                                          const QString& text) {
  // An empty component name means the window itself; otherwise the search covers children at any
  // depth.
  QObject* object = component.isEmpty() ? &window_ : window_.findChild<QObject*>(component);
  if (object == nullptr) return;
  for (const TextProperty& mapping : kTextProperties) {
    if (property == QLatin1String(mapping.design)) {
      setTextProperty(*object, mapping.qt, text);
      return;
    }
  }
  if (property == QLatin1String("Font.Name")) {
    setFontName(*object, text);
    return;
  }
  const QRegularExpressionMatch item = kCollectionItem.match(property);
  if (item.hasMatch()) setCollectionItem(*object, item.captured(1).toLongLong(), text);
}

}  // namespace forms
