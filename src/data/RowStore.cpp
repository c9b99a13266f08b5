/*
 * Keeps rows as packed bytes in large chunks and decodes cells on demand. Writing goes through
 * pending_: beginRow() empties it, the append methods encode cells into it, and endRow() copies it
 * into a chunk and notes its place; push_back() does all three. Reading walks a row once to find
 * where its cells start, remembers that for the latest row, and decodes the requested cell. Const
 * reads rewrite that memory, so one store must not be read from two threads at once. The append
 * methods, skipCell() and cell() must agree on the byte layout.
 */
#include "data/RowStore.h"

#include "data/DatabaseError.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace data {

namespace {

// The kind byte: the Variant kind in the low bits; the flag bit marks a floating value kept as a whole
// number, or a true boolean.
constexpr uint8_t kKindMask = 0x0f;
// Sits just above the four kind bits, so Variant kinds must stay below 16.
constexpr uint8_t kFlag = 0x10;

// Maps small values of either sign to small unsigned ones, which take few varint bytes: 0, -1, 1,
// -2 become 0, 1, 2, 3. The right shift spreads the sign bit over the whole word.
uint64_t zigzag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

// The low bit is the sign: 3 gives 1 with all bits flipped, which is -2.
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Doubles beyond 2^53 or with a fraction, and -0, NaN and the infinities, keep their eight bytes.
bool storedWhole(double value) {
  constexpr double kExactLimit = 9007199254740992.0;
  return value == std::trunc(value) && std::fabs(value) < kExactLimit && !(value == 0 && std::signbit(value));
}

// Single is left out because it has its own four-byte form and never uses the whole-number flag.
bool isFloating(Variant::Type type) {
  return type == Variant::Type::Double || type == Variant::Type::Currency || type == Variant::Type::Date;
}

bool isInteger(Variant::Type type) {
  switch (type) {
    case Variant::Type::Int16: case Variant::Type::Int32: case Variant::Type::Int64:
    case Variant::Type::Byte: case Variant::Type::Word:
      return true;
    default:
      return false;
  }
}

// A read position in packed bytes. It has no end mark and checks no bounds, so it must start on a
// cell's tag and relies on the lengths the append methods wrote.
struct Reader {
  const char* at;

  // Seven bits per byte, lowest first; a set high bit means more follow. The bytes 0xAC 0x02 give
  // 44 + 2 * 128 = 300.
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<uint8_t>(*at++);
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
  }
  template <typename T>
  T raw() {
    T value;
    // Copied rather than cast, because cells are packed and the value may lie at an unaligned
    // address.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
  }
  // Has to advance exactly as far as cell() would, or every later cell in the row is misread.
  // Empty, Null and Boolean are the tag alone.
  void skipCell() {
    const auto tag = static_cast<uint8_t>(*at++);
    const auto type = static_cast<Variant::Type>(tag & kKindMask);
    if (isInteger(type) || (isFloating(type) && (tag & kFlag))) {
      varint();
    } else if (isFloating(type)) {
      at += sizeof(double);
    } else if (type == Variant::Type::Single) {
      at += sizeof(float);
    } else if (type == Variant::Type::Text || type == Variant::Type::Blob) {
      // varint() first moves past the length, then the length itself is added.
      at += varint();
    }
  }
  Variant cell() {
    const auto tag = static_cast<uint8_t>(*at++);
    const auto type = static_cast<Variant::Type>(tag & kKindMask);
    const bool flag = tag & kFlag;
    switch (type) {
      case Variant::Type::Empty: return {};
      case Variant::Type::Null: return Variant::null();
      case Variant::Type::Int16: return Variant::int16(static_cast<int16_t>(unzigzag(varint())));
      case Variant::Type::Int32: return Variant::int32(static_cast<int32_t>(unzigzag(varint())));
      case Variant::Type::Int64: return Variant::int64(unzigzag(varint()));
      case Variant::Type::Byte: return Variant::byte(static_cast<uint8_t>(unzigzag(varint())));
      case Variant::Type::Word: return Variant::word(static_cast<uint16_t>(unzigzag(varint())));
      case Variant::Type::Single: return Variant::single(raw<float>());
      case Variant::Type::Boolean: return Variant::boolean(flag);
      case Variant::Type::Double: return Variant::real(floating(flag));
      case Variant::Type::Currency: return Variant::currency(floating(flag));
      case Variant::Type::Date: return Variant::date(floating(flag));
      case Variant::Type::Text: {
        const auto size = static_cast<qsizetype>(varint());
        // The position moves before the return, so the content begins size bytes back.
        at += size;
        return Variant::text(QString::fromUtf8(at - size, size));
      }
      case Variant::Type::Blob: {
        const auto size = static_cast<qsizetype>(varint());
        at += size;
        return Variant::bytes(QByteArray(at - size, size));
      }
    }
    // Reached when the kind bits match none of the cases.
    throw DatabaseError("Corrupted row store");
  }
  double floating(bool whole) { return whole ? static_cast<double>(unzigzag(varint())) : raw<double>(); }
};

}  // namespace

RowStore::RowStore(std::initializer_list<Row> rows) {
  for (const Row& row : rows) push_back(row);
}

RowStore::RowStore(const std::vector<Row>& rows) {
  for (const Row& row : rows) push_back(row);
}

void RowStore::push_back(const Row& row) {
  beginRow();
  for (const Variant& value : row) appendCell(value);
  endRow();
}

void RowStore::beginRow() { pending_.clear(); }

void RowStore::endRow() {
  constexpr size_t kChunkSize = size_t{1} << 20;
  // A row never spans two chunks: if 1000 bytes are free and the row needs 1200, a new chunk
  // starts. A row above 1 MiB gets a chunk of its own size. As a chunk is never filled past its
  // reserved capacity, its bytes do not move and pointers to earlier cells stay valid.
  if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < pending_.size()) {
    chunks_.emplace_back().reserve(std::max(kChunkSize, pending_.size()));
  }
  std::vector<char>& chunk = chunks_.back();
  // The place is noted before the insert, while the chunk's size is still the row's offset.
  rows_.push_back({static_cast<uint32_t>(chunks_.size() - 1), static_cast<uint32_t>(chunk.size()),
                   static_cast<uint32_t>(pending_.size())});
  chunk.insert(chunk.end(), pending_.begin(), pending_.end());
}

void RowStore::appendTag(Variant::Type type, bool flag) {
  pending_.push_back(static_cast<char>(static_cast<uint8_t>(type) | (flag ? kFlag : 0)));
}

// Counterpart of Reader::varint(): 300 is written as 0xAC 0x02, and zero still takes one byte.
void RowStore::appendVarint(uint64_t value) {
  while (value >= 0x80) {
    pending_.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  pending_.push_back(static_cast<char>(value));
}

void RowStore::appendBytes(const char* bytes, size_t size) {
  // The length counts bytes, not characters: "São" is stored with length 4.
  appendVarint(size);
  pending_.insert(pending_.end(), bytes, bytes + size);
}

void RowStore::appendText(const char* utf8, size_t size) {
  appendTag(Variant::Type::Text, false);
  appendBytes(utf8, size);
}

void RowStore::appendCell(const Variant& value) {
  const Variant::Type type = value.type();
  if (isInteger(type)) {
    appendTag(type, false);
    appendVarint(zigzag(value.toInt64()));
  } else if (isFloating(type)) {
    const double number = value.toDouble();
    const bool whole = storedWhole(number);
    appendTag(type, whole);
    // A whole amount such as 1500 becomes zigzag 3000, two bytes in place of eight.
    if (whole) {
      appendVarint(zigzag(static_cast<int64_t>(number)));
    } else {
      const char* raw = reinterpret_cast<const char*>(&number);
      pending_.insert(pending_.end(), raw, raw + sizeof number);
    }
  } else if (type == Variant::Type::Single) {
    appendTag(type, false);
    const auto number = static_cast<float>(value.toDouble());
    const char* raw = reinterpret_cast<const char*>(&number);
    pending_.insert(pending_.end(), raw, raw + sizeof number);
  } else if (type == Variant::Type::Boolean) {
    // The flag bit carries the value, so no bytes follow the tag.
    appendTag(type, value.toBool());
  } else if (type == Variant::Type::Text) {
    const QByteArray utf8 = value.toString().toUtf8();
    appendText(utf8.constData(), static_cast<size_t>(utf8.size()));
  } else if (type == Variant::Type::Blob) {
    appendTag(type, false);
    const QByteArray blob = value.toBytes();
    appendBytes(blob.constData(), static_cast<size_t>(blob.size()));
  } else {
    appendTag(type, false);  // Empty, Null
  }
}

// Finds the first byte of each cell in a row. The returned reference is overwritten when another
// row is asked for, so it must not be held across calls.
const std::vector<const char*>& RowStore::cellStarts(size_t row) const {
  if (row >= size()) throw DatabaseError("Row index out of range");
  const RowPlace& place = rows_[row];
  const char* begin = chunks_[place.chunk].data() + place.offset;
  // A copy of a store comes with the cells its source found, which point into the source's chunks.
  if (startsRow_ != row || (!cellStarts_.empty() && cellStarts_.front() != begin)) {
    cellStarts_.clear();
    // An Int32 of 5, the text "AB" and a Null take 2, 4 and 1 bytes, so the starts are at 0, 2 and
    // 6.
    for (Reader reader{begin}; reader.at < begin + place.size; reader.skipCell()) cellStarts_.push_back(reader.at);
    startsRow_ = row;
  }
  return cellStarts_;
}

int RowStore::columnCount(size_t row) const { return static_cast<int>(cellStarts(row).size()); }

// Reading a row's columns together costs one walk; switching between rows repeats it each time.
Variant RowStore::cell(size_t row, int column) const {
  const std::vector<const char*>& starts = cellStarts(row);
  // The limit is taken from this row, since rows may differ in length.
  if (column < 0 || column >= static_cast<int>(starts.size())) throw DatabaseError("Field index out of range");
  return Reader{starts[static_cast<size_t>(column)]}.cell();
}

// Decodes the whole row into a separate copy, so use cell() when one value is enough.
const Row RowStore::operator[](size_t row) const {
  Row values;
  const int columns = columnCount(row);
  values.reserve(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) values.push_back(cell(row, c));
  return values;
}

const Row RowStore::at(size_t row) const { return (*this)[row]; }

// Assigning a fresh store also releases the chunks' memory and resets the remembered cell starts,
// which would otherwise point into freed bytes.
void RowStore::clear() { *this = RowStore(); }

}  // namespace data
