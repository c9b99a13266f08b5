// libFuzzer target for the SQLite driver's Oracle dialect: the input is a statement; it goes through
// the translator and, translated, runs in a fresh in-memory ERP database with the dialect's functions
// and the ERP routines registered. A DatabaseError is the expected end of bad input; a crash, a
// sanitizer report or any other exception is a finding.
#include "data/DatabaseError.h"
#include "data/sqlite/SqliteSession.h"
#include "routines/ErpExtension.h"
#include "schema/Schema.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Runaway statements (recursive CTEs, huge joins) are stopped instead of timing out the fuzzer.
constexpr int kProgressInterval = 1000;
constexpr int kMaxProgressCalls = 2000;
constexpr int kMaxTextBytes = 1 << 20;
constexpr sqlite3_int64 kHeapLimit = 512 << 20;

void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) throw std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The ERP schema, built once; every run starts from a copy of it so runs cannot affect each other.
const std::vector<unsigned char>& schemaImage() {
  static const std::vector<unsigned char> image = [] {
    sqlite3* db = nullptr;
    check(db, sqlite3_open(":memory:", &db));
    erp::createSchema(db);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::vector<unsigned char> copy(bytes, bytes + size);
    sqlite3_free(bytes);
    sqlite3_close(db);
    return copy;
  }();
  return image;
}

int stopRunaways(void* calls) { return ++*static_cast<int*>(calls) > kMaxProgressCalls; }

sqlite3* freshDatabase(int* progressCalls) {
  const std::vector<unsigned char>& image = schemaImage();
  sqlite3* db = nullptr;
  check(db, sqlite3_open(":memory:", &db));
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  std::memcpy(bytes, image.data(), image.size());
  check(db, sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                                static_cast<sqlite3_int64>(image.size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
  // Nothing outside the process: no attached files (VACUUM INTO attaches too), no extensions, no
  // tokenizer pointers.
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxTextBytes);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_progress_handler(db, kProgressInterval, stopRunaways, progressCalls);
  check(db, sqlite3_erp_init(db, nullptr, nullptr));
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sqlite3_hard_heap_limit64(kHeapLimit);
  schemaImage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int progressCalls = 0;
  sqlite3* db = freshDatabase(&progressCalls);
  try {
    data::sqlite::SqliteSession session(db, true, "FUZZ");
    const data::Parameters params = {{QStringLiteral("CHAVE"), data::Variant::int32(2)},
                                     {QStringLiteral("P_DATA_INICIAL"), data::Variant::date(46082)},
                                     {QStringLiteral("P_DATA_FINAL"), data::Variant::date(46112)},
                                     {QStringLiteral("VALOR"), data::Variant::real(21281.55)},
                                     {QStringLiteral("TEXTO"), data::Variant::text(QStringLiteral("ação"))}};
    session.execute(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                    params);
  } catch (const data::DatabaseError&) {
    // Bad input, told as the driver tells it.
  }
  return 0;
}
