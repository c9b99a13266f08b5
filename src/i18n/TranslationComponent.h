#pragma once

#include "data/LanguageDispatcher.h"
#include "i18n/TranslationTable.h"

#include <QObject>

#include <memory>

namespace i18n {

class TranslationTarget;

// A window's translation component: it joins the language dispatcher, shows the window in the
// dispatcher's language, follows every later change and leaves the dispatcher when destroyed.
// The window is in its design language, 1, until the component is told otherwise.
class TranslationComponent : public QObject {
  Q_OBJECT
 public:
  TranslationComponent(const TranslationTable& table, std::unique_ptr<TranslationTarget> window,
                       QObject* parent);
  ~TranslationComponent() override;

  // Joins `dispatcher` and takes its languages and its active language. Throws, without joining,
  // when the window cannot show the active language.
  void attach(data::LanguageDispatcher& dispatcher);

  int languageCount() const { return languageCount_; }
  int activeLanguage() const { return active_; }
  // Shows the window in `language`; throws, changing nothing, when it is not 1 to languageCount().
  void setActiveLanguage(int language);
  // The caption row `key` of the table in the active language, or `design` when the row is missing
  // or its cell is empty: for texts the window draws elsewhere, such as its report layouts.
  QString caption(const char* key, const QString& design) const;

 private:
  bool accepts(int language) const { return language >= 1 && language <= languageCount_; }

  const TranslationTable& table_;
  std::unique_ptr<TranslationTarget> window_;
  int languageCount_ = kLanguageCount;
  int active_ = 1;
  data::LanguageDispatcher::Attachment attachment_;
};

}  // namespace i18n
