#pragma once

#include "data/Variant.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace data {

using Row = std::vector<Variant>;

// Fetched rows, packed: each cell is a kind byte and its value in a few bytes (whole numbers and whole
// day numbers as variable-length integers, text as UTF-8), so a query of a year of invoice items with
// a hundred columns holds tens of bytes a cell less than rows of variants would. A cell becomes a
// Variant again, of exactly the kind it was stored as, when it is read.
class RowStore {
 public:
  RowStore() = default;
  RowStore(std::initializer_list<Row> rows);
  RowStore(const std::vector<Row>& rows);  // NOLINT(google-explicit-constructor): rows as a driver made them

  void push_back(const Row& row);
  // Appends a row cell by cell; a driver uses it to pack values without making variants first.
  void beginRow();
  void appendCell(const Variant& value);
  void appendText(const char* utf8, size_t size);
  void endRow();

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  Variant cell(size_t row, int column) const;
  int columnCount(size_t row) const;
  // A copy of the row (const, so that assigning into it does not compile as if it changed the store).
  const Row operator[](size_t row) const;
  const Row at(size_t row) const;
  void clear();

 private:
  // Where a row's bytes lie: rows are packed into chunks that never move, so the store grows without
  // copying what it holds (a growing single buffer would need twice its size while it moves).
  struct RowPlace {
    uint32_t chunk;
    uint32_t offset;
    uint32_t size;
  };

  void appendTag(Variant::Type type, bool flag);
  void appendVarint(uint64_t value);
  void appendBytes(const char* bytes, size_t size);
  // Where the cells of `row` start, found once for the row last read.
  const std::vector<const char*>& cellStarts(size_t row) const;

  std::vector<std::vector<char>> chunks_;
  std::vector<RowPlace> rows_;
  std::vector<char> pending_;  // the row being appended
  mutable size_t startsRow_ = SIZE_MAX;
  mutable std::vector<const char*> cellStarts_;
};

}  // namespace data
