/*
 * Serves lookups from a hash map, with a list of the same texts ordering them for eviction.
 */
#include "data/sqlite/TranslationCache.h"

namespace data::sqlite {

std::shared_ptr<const Translation> TranslationCache::find(const std::string& sql, SchemaStamp stamp,
                                                          const std::function<Translation()>& translate) {
  if (stamp != stamp_) {
    entries_.clear();
    uses_.clear();
    stamp_ = stamp;
  }
  if (const auto found = entries_.find(sql); found != entries_.end()) {
    // Splicing relinks the node, so the iterator stored in the entry stays valid.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.translation;
  }
  auto translation = std::make_shared<const Translation>(translate());
  if (capacity_ == 0) return translation;
  if (entries_.size() >= capacity_) {
    // The map goes first, as its key is read from the node that pop_back destroys.
    entries_.erase(uses_.back());
    uses_.pop_back();
  }
  uses_.push_front(sql);
  entries_.emplace(sql, Entry{translation, uses_.begin()});
  return translation;
}

}  // namespace data::sqlite
