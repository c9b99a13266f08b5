#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace data {

// The process-wide interface language. Windows with a translation table attach themselves and are
// told whenever the active language changes; the language is applied by the window.
class LanguageDispatcher {
  struct Listeners;

 public:
  using Listener = std::function<void(int language)>;

  // A window's place in the dispatcher, left when destroyed. It may outlive the dispatcher: a
  // non-modal window lives until the module unloads, after LibExit has destroyed the data module.
  class Attachment {
   public:
    Attachment() = default;
    Attachment(Attachment&& other) noexcept;
    Attachment& operator=(Attachment&& other) noexcept;
    ~Attachment();

   private:
    friend class LanguageDispatcher;
    Attachment(std::weak_ptr<Listeners> listeners, int id);
    void leave();

    std::weak_ptr<Listeners> listeners_;
    int id_ = 0;
  };

  LanguageDispatcher();

  int languageCount() const { return static_cast<int>(names_.size()); }
  const QStringList& languageNames() const { return names_; }
  // 1 Portuguese, 2 Spanish, 3 English. Any number is accepted; a window that cannot show it says so.
  int activeLanguage() const { return active_; }
  void setActiveLanguage(int language);

  // The listener is called at once with the active language, then on every change.
  [[nodiscard]] Attachment attach(Listener listener);

 private:
  struct Listeners {
    std::map<int, Listener> byId;
    int nextId = 1;
  };

  QStringList names_;
  int active_ = 1;
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace data
