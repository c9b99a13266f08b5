/*
 * Keeps one window in the dispatcher's language: attach takes the current one, a callback follows
 * later changes, and caption answers from the same table for texts drawn elsewhere. They share
 * active_, which moves only after translateWindow has returned, so a throw there leaves the old
 * number.
 */
#include "i18n/TranslationComponent.h"

#include "i18n/TranslationTarget.h"
#include "i18n/Translator.h"

#include <cstring>
#include <stdexcept>

namespace i18n {

TranslationComponent::TranslationComponent(const TranslationTable& table,
                                           std::unique_ptr<TranslationTarget> window, QObject* parent)
    : QObject(parent), table_(table), window_(std::move(window)) {}

TranslationComponent::~TranslationComponent() = default;

void TranslationComponent::attach(data::LanguageDispatcher& dispatcher) {
  // Must come before the language is set, since accepts checks against it: with a count of 3,
  // language 4 is refused.
  languageCount_ = dispatcher.languageCount();
  setActiveLanguage(dispatcher.activeLanguage());
  // The callback uses this object; attachment_ is the last member and so the first destroyed,
  // before the window_ that the callback needs.
  attachment_ = dispatcher.attach([this](int language) {
    // The dispatcher takes any number; an open window that cannot show it keeps its texts, and
    // the next window created fails and says why.
    if (accepts(language)) setActiveLanguage(language);
  });
}

QString TranslationComponent::caption(const char* key, const QString& design) const {
  for (const TranslationRow& row : table_) {
    if (row.section != Section::Captions || std::strcmp(row.key, key) != 0) continue;
    // Languages count from 1 and cells from 0: with active_ at 2, "PlanilhaDados" gives texts[1],
    // "Datos".
    const char* text = row.texts[static_cast<size_t>(active_ - 1)];
    return *text ? QString::fromUtf8(text) : design;
  }
  return design;
}

void TranslationComponent::setActiveLanguage(int language) {
  if (!accepts(language)) {
    throw std::out_of_range(QStringLiteral("%1: o idioma %2 não existe; os idiomas vão de 1 a %3.")
                                .arg(window_->className())
                                .arg(language)
                                .arg(languageCount_)
                                .toStdString());
  }
  // A new component starts at 1, so asking for 1 first applies nothing and the design texts stay.
  if (language == active_) return;
  translateWindow(table_, language, *window_);
  active_ = language;
}

}  // namespace i18n
