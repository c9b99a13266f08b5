#include "forms/WindowTranslation.h"

#include "data/DataModule_Library.h"
#include "i18n/TranslationComponent.h"
#include "i18n/TranslationTables.h"
#include "i18n/TranslationTarget.h"

#include <QAbstractButton>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QWidget>

#include <initializer_list>
#include <memory>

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

// An item of a group's collection: its option buttons, in the order they were made.
const QRegularExpression kCollectionItem(
    QStringLiteral(R"(^(?:Properties\.)?Items\[(\d+)\](?:\.Caption)?$)"));

void setTextProperty(QObject& object, std::initializer_list<const char*> candidates, const QString& text) {
  for (const char* name : candidates) {
    if (object.metaObject()->indexOfProperty(name) >= 0) {
      object.setProperty(name, text);
      return;
    }
  }
}

void setFontName(QObject& object, const QString& name) {
  auto* widget = qobject_cast<QWidget*>(&object);
  if (widget == nullptr) return;
  QFont font = widget->font();
  font.setFamily(name);
  widget->setFont(font);
}

void setCollectionItem(QObject& object, int index, const QString& text) {
  const QList<QAbstractButton*> items = object.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  if (index < items.size()) items[index]->setText(text);
}

// The window's controls by their object names, as the table names them.
class WidgetTranslationTarget : public i18n::TranslationTarget {
 public:
  WidgetTranslationTarget(QWidget& window, QString className)
      : window_(window), className_(std::move(className)) {}

  QString className() const override { return className_; }

  void setProperty(const QString& component, const QString& property, const QString& text) override {
    QObject* object = component.isEmpty() ? &window_ : window_.findChild<QObject*>(component);
    if (object == nullptr) return;
    for (const TextProperty& mapping : kTextProperties) {
      if (property == QLatin1String(mapping.design)) return setTextProperty(*object, mapping.qt, text);
    }
    if (property == QLatin1String("Font.Name")) return setFontName(*object, text);
    const QRegularExpressionMatch item = kCollectionItem.match(property);
    if (item.hasMatch()) setCollectionItem(*object, item.captured(1).toInt(), text);
  }

 private:
  QWidget& window_;
  QString className_;
};

// The class name as the tables know it, without the namespace.
QString classNameOf(const QWidget& window) {
  const QString name = QString::fromLatin1(window.metaObject()->className());
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace

i18n::TranslationComponent* joinInterfaceLanguage(QWidget& window) {
  const QString className = classNameOf(window);
  const i18n::TranslationTable* table = i18n::translationTableOf(className);
  if (table == nullptr || data::DataModule_Library == nullptr) return nullptr;
  auto component = std::make_unique<i18n::TranslationComponent>(
      *table, std::make_unique<WidgetTranslationTarget>(window, className), &window);
  component->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
  component->attach(data::DataModule_Library->siLangDispatcher_Main);
  return component.release();
}

}  // namespace forms
