/*
 * Finds the translation table of a window's class and, when there is one, gives the window a
 * translation component joined to the data module's language dispatcher.
 */
#include "forms/WindowTranslation.h"

#include "data/DataModule_Library.h"
#include "forms/WidgetTranslationTarget.h"
#include "i18n/TranslationComponent.h"
#include "i18n/TranslationTables.h"

#include <QWidget>

#include <memory>

namespace forms {

namespace {

// The class name as the tables know it, without the namespace.
QString classNameOf(const QWidget& window) {
  const QString name = QString::fromLatin1(window.metaObject()->className());
  // Without a colon lastIndexOf gives -1, so mid(0) keeps the whole name; "forms::TF_Preview"
  // becomes "TF_Preview".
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
  // Until attach has succeeded the unique_ptr holds the component, so a throw deletes it and takes
  // it off its parent; from here on the window alone owns it.
  return component.release();
}

}  // namespace forms
