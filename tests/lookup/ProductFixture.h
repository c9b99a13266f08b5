#pragma once

#include "data/Database.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace test {

// A small products table on the "Data_Base" connection: two screws, a nut, an inactive washer and
// a name with a quote in it.
class ProductFixture {
 public:
  ProductFixture() {
    const QString file = dir_.filePath("lookup.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE PRODUTO (CODIGO INTEGER, DESCRICAO TEXT, ATIVO INTEGER);"
                 "INSERT INTO PRODUTO VALUES (10, 'PARAFUSO SEXTAVADO', 1), (20, 'PARAFUSO FENDA', 1),"
                 " (30, 'PORCA', 1), (40, 'ARRUELA', 0), (50, 'CAIXA D''AGUA', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    database_ = std::make_unique<data::Database>("Data_Base", std::make_shared<data::sqlite::SqliteDriver>());
    database_->setParams({"SERVER NAME=" + file});
  }

  int productCount() {
    data::Query count;
    count.setSql({"SELECT COUNT(*) N FROM PRODUTO"});
    count.open();
    return count.field(0).toInt32();
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<data::Database> database_;
};

}  // namespace test
