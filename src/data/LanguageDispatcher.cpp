#include "data/LanguageDispatcher.h"

#include <utility>
#include <vector>

namespace data {

LanguageDispatcher::Attachment::Attachment(std::weak_ptr<Listeners> listeners, int id)
    : listeners_(std::move(listeners)), id_(id) {}

LanguageDispatcher::Attachment::Attachment(Attachment&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

LanguageDispatcher::Attachment& LanguageDispatcher::Attachment::operator=(Attachment&& other) noexcept {
  if (this != &other) {
    leave();
    listeners_ = std::move(other.listeners_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

LanguageDispatcher::Attachment::~Attachment() { leave(); }

void LanguageDispatcher::Attachment::leave() {
  if (const std::shared_ptr<Listeners> listeners = listeners_.lock()) listeners->byId.erase(id_);
  listeners_.reset();
  id_ = 0;
}

LanguageDispatcher::LanguageDispatcher()
    : names_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")} {}

void LanguageDispatcher::setActiveLanguage(int language) {
  if (language == active_) return;
  active_ = language;
  // A listener may attach or detach windows while being told (closing one, opening another): the
  // windows attached now are told, each only if it is still attached when its turn comes.
  std::vector<int> ids;
  for (const auto& entry : listeners_->byId) ids.push_back(entry.first);
  for (const int id : ids) {
    auto found = listeners_->byId.find(id);
    if (found == listeners_->byId.end()) continue;
    const Listener listener = found->second;  // a copy: the call may detach this very listener
    listener(active_);
  }
}

LanguageDispatcher::Attachment LanguageDispatcher::attach(Listener listener) {
  const int id = listeners_->nextId++;
  // Told first, so a listener that throws is never kept.
  listener(active_);
  listeners_->byId.emplace(id, std::move(listener));
  return Attachment(listeners_, id);
}

}  // namespace data
