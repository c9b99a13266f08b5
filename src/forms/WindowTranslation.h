#pragma once

class QWidget;

namespace i18n {
class TranslationComponent;
}

namespace forms {

// Gives `window` its translation component, a child named "siLang_F_Print_Form5", when its class
// carries a translation table and the module's language dispatcher exists: the window then shows
// the active language and follows its changes. Null otherwise. Call it once the window's controls
// exist; throws, leaving the window untouched, when the window cannot show the active language.
i18n::TranslationComponent* joinInterfaceLanguage(QWidget& window);

}  // namespace forms
