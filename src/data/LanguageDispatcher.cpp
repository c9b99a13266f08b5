#include "data/LanguageDispatcher.h"

#include <vector>

namespace data {

LanguageDispatcher::LanguageDispatcher()
    : names_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")} {}

void LanguageDispatcher::setActiveLanguage(int language) {
  active_ = language;
  // A listener may detach another while being told; call a snapshot.
  std::vector<Listener> snapshot;
  for (const auto& [id, listener] : listeners_) snapshot.push_back(listener);
  for (const Listener& listener : snapshot) listener(active_);
}

int LanguageDispatcher::attach(Listener listener) {
  const int id = nextId_++;
  listener(active_);
  listeners_.emplace(id, std::move(listener));
  return id;
}

void LanguageDispatcher::detach(int id) { listeners_.erase(id); }

}  // namespace data
