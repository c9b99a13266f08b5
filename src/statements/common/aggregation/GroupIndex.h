#pragma once

#include "data/Variant.h"

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

namespace statements::common::aggregation {

// Numbers the groups of a GROUP BY in the order their first row comes: the rows whose key cells
// are equal as SQL groups them (nulls together, a number equal to the same number of another kind)
// share a number.
class GroupIndex {
 public:
  struct Found {
    std::size_t group;
    bool added;  // the key's first row
  };

  Found find(std::span<const data::Variant> key);
  std::size_t size() const { return groups_.size(); }

 private:
  std::string encoded_;  // reused for each lookup
  std::unordered_map<std::string, std::size_t> groups_;
};

}  // namespace statements::common::aggregation
