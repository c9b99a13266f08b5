#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace data {

// The process-wide interface language. Windows with a translation table attach themselves and are
// told whenever the active language changes; the language is applied by the window.
class LanguageDispatcher {
 public:
  using Listener = std::function<void(int language)>;

  LanguageDispatcher();

  int languageCount() const { return static_cast<int>(names_.size()); }
  const QStringList& languageNames() const { return names_; }
  // 1 Portuguese, 2 Spanish, 3 English.
  int activeLanguage() const { return active_; }
  void setActiveLanguage(int language);

  // Returns an id for detach(); the listener is called at once with the active language.
  int attach(Listener listener);
  void detach(int id);

 private:
  QStringList names_;
  int active_ = 1;
  int nextId_ = 1;
  std::map<int, Listener> listeners_;
};

}  // namespace data
