#pragma once

#include "data/sqlite/OracleTranslator.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace data::sqlite {

// The translations of the statements a connection ran last, by their Oracle text: a statement the
// module runs again (a routine per row, a query per pass) is not translated again. A translation
// depends on which tables exist, so every entry belongs to one state of the schema; when the schema
// changes, all are dropped. Holds at most `capacity` texts, the least recently used going first.
class TranslationCache {
 public:
  // The schema's state: changes whenever a table or view is created or dropped.
  using SchemaStamp = std::pair<long long, long long>;  // main and temp schema versions

  explicit TranslationCache(size_t capacity = 256) : capacity_(capacity) {}

  // The translation of `sql` under `stamp`: the kept one, or what `translate` makes of it (kept
  // unless it throws).
  std::shared_ptr<const Translation> find(const std::string& sql, SchemaStamp stamp,
                                          const std::function<Translation()>& translate);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Translation> translation;
    std::list<std::string>::iterator use;  // its place in uses_
  };

  size_t capacity_;
  SchemaStamp stamp_{-1, -1};
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
};

}  // namespace data::sqlite
