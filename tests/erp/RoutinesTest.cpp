/*
 * Checks the ERP routines by calling them from SQL and comparing their answers with figures worked
 * out by hand. The fixture loads a small data set into an in-memory database, while tests about
 * what connections share open two of them on one temporary file. Later tests look at what is kept
 * between calls: prepared statements, the figures held in the memo and the accounting findings
 * waiting to be recorded. Expected doubles are mostly compared exactly, so even a different order
 * of arithmetic inside a routine can make a test fail.
 */
#include "ErpDb.h"

#include "routines/NlsText.h"
#include "routines/RoutineMemo.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

// A database file two connections can share, removed afterwards.
class SharedFile {
 public:
  // The process id in the name keeps test processes running at the same time off each other's
  // file.
  SharedFile()
      : path_((std::filesystem::temp_directory_path() / ("erp_routines_" + std::to_string(getpid()) + ".db"))
                  .string()) {
    // Process ids are reused, so a file left by a run that crashed could otherwise bring its old
    // tables into this one.
    std::filesystem::remove(path_);
  }
  // Declare a SharedFile before the connections that use it: locals are destroyed in reverse
  // order, so the connections are closed before the file is removed.
  ~SharedFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Small hand-made ERP data: what each routine reads.
class RoutinesTest : public ::testing::Test {
 protected:
  // Runs before each TEST_F body on a database of its own, so a test may change or delete these
  // rows without affecting the next one.
  void SetUp() override {
    erp::createSchema(db.get());
    // Dates are day numbers: 46023 is 01/01/2026, 46031 is 09/01/2026 and 46054 is 01/02/2026.
    // Load 1 has two valid invoices with items of 100, 100 and 200 kg, and a cancelled one
    // (situation 'C') of 600 kg. Load 2 has a freight of 500 but no weight, and load 3 weighs 3 kg
    // over four items. Several tests below depend on these exact figures, so changing a row here
    // means working their expected values out again.
    db.exec(R"sql(
      INSERT INTO CONFIG_NALVO VALUES (1, 1, 5860, 'RUC');
      INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um'), (2, 'Dois'), (9, 'Nove');
      INSERT INTO EMPRESAS_PERMITIDAS VALUES (1), (2);
      INSERT INTO LINHA VALUES (1, 10, 'Carnes', 'CAR');
      INSERT INTO PRODUTO VALUES (101, '7', 'Com capote', 1, 'KG', 1, 5001),
                                 (102, '12', 'Sem capote', 1, 'UN', 2, 5002),
                                 (103, '13', 'Sem custo', NULL, 'KG', 1, 5003);
      -- January and February 2026, company 1; warehouse 2 has its own figure for product 101.
      INSERT INTO CUSTO_PRODUTO VALUES (101, 1, 0, 46023, 10, 11), (101, 1, 0, 46054, 20, 22),
                                       (101, 1, 2, 46023, 15, NULL),
                                       (102, 1, 0, 46023, 30, NULL);
      INSERT INTO INDICE VALUES (1, 'Gs', 'Guaraní'), (2, 'US$', 'Dólar'), (3, 'R$', 'Real');
      -- Friday 09/01/2026 and Monday 12/01/2026.
      INSERT INTO COTACAO_INDICE VALUES (2, 46031, 7000), (2, 46034, 7100), (3, 46031, 1400);
      INSERT INTO CATEGORIA_PEDIDO VALUES (1, 'VENDA', 'V', 1, 0);
      INSERT INTO ROMANEIO VALUES (1, 1, 46031, 1000), (2, 1, 46031, 500), (3, 1, 46031, 100);
      INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
        SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,
        SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
      VALUES (1, 1, 1, '1', 'F', 46031, 46031, 'MS', 1, 1, 1),
             (2, 1, 2, '1', 'F', 46031, 46031, 'MS', 1, 1, 1),
             (3, 1, 3, '1', 'C', 46031, 46031, 'MS', 1, 1, 1),
             (4, 1, 4, '1', 'F', 46031, 46031, 'MS', 1, 2, 1),
             (5, 1, 5, '1', 'F', 46031, 46031, 'MS', 1, 3, 1);
      INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
        QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM)
      VALUES (11, 1, 101, 5101, 'KG', 100, 100, 1, 100),
             (12, 1, 102, 5101, 'UN', 10, 100, 1, 10),
             (21, 2, 101, 5101, 'KG', 200, 200, 1, 200),
             (31, 3, 101, 5101, 'KG', 600, 600, 1, 600),
             (41, 4, 101, 5101, 'KG', 0, 0, 1, 0),
             (51, 5, 101, 5101, 'KG', 1, 1, 1, 1), (52, 5, 101, 5101, 'KG', 1, 1, 1, 1),
             (53, 5, 101, 5101, 'KG', 1, 1, 1, 1), (54, 5, 101, 5101, 'KG', 1, 0, 1, 1);
    )sql");
  }

  ErpDb db;
};

// The company set through one connection must not show in the other, although both have the same
// file open. The code is given once as a real and once as text, and before it is set the answer is
// NULL.
TEST_F(RoutinesTest, CurrentCompanyBelongsToEachConnection) {
  SharedFile file;
  ErpDb first(file.path());
  ErpDb second(file.path());
  EXPECT_EQ(first.number("SELECT PKG_NALVO_GET_EMPRESA()"), std::nullopt);
  first.exec("SELECT PKG_NALVO_SET_EMPRESA(2.0)");
  second.exec("SELECT PKG_NALVO_SET_EMPRESA('3')");
  EXPECT_EQ(first.number("SELECT PKG_NALVO_GET_EMPRESA()"), 2);
  EXPECT_EQ(second.number("SELECT PKG_NALVO_GET_EMPRESA()"), 3);
  // A whole code comes back as an integer, so it prints and compares as the company tables hold it.
  EXPECT_EQ(first.text("SELECT typeof(PKG_NALVO_GET_EMPRESA())"), "integer");
  // Callable with no arguments; its answer is NULL, which text() returns as nothing.
  EXPECT_EQ(first.text("SELECT SET_NLS_PARAMETERS()"), std::nullopt);
}

// Both connections use the same key, 2, so a list kept in the shared file would be counted by the
// second one too.
TEST_F(RoutinesTest, InClauseListsAreInvisibleToOtherConnections) {
  SharedFile file;
  ErpDb first(file.path());
  ErpDb second(file.path());
  first.exec("INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, '5')");
  EXPECT_EQ(first.number("SELECT COUNT(*) FROM CLAUSULA_IN WHERE CHAVE = 2"), 1);
  EXPECT_EQ(second.number("SELECT COUNT(*) FROM CLAUSULA_IN WHERE CHAVE = 2"), 0);
  // The main schema does not list the table either, so its rows are not part of the database file.
  EXPECT_EQ(first.number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'CLAUSULA_IN'"), 0);
}

TEST_F(RoutinesTest, InClauseValuesBoundAsTextReadBackAsNumbersAndDates) {
  // Day numbers carry the time of day as a fraction, so 12:00:00 adds exactly 0.5.
  const double march15 = erp::dayNumber(2026, 3, 15);
  const struct {
    const char* column;
    const char* bound;
    double expected;
  } cases[] = {
      {"NUMERO", "1234,5", 1234.5},    {"NUMERO", "1234.5", 1234.5},
      {"NUMERO", "-0,25", -0.25},      {"NUMERO", " 7 ", 7},
      {"DATA", "15/03/2026", march15}, {"DATA", "15/03/2026 12:00:00", march15 + 0.5},
  };
  // The value goes in as a quoted literal, and both the stored type and the number are checked: a
  // text '1234,5' kept as it came would fail on typeof before its value is compared. Comma and
  // point both work as the decimal separator, and blanks around the number are ignored.
  for (const auto& c : cases) {
    db.exec("DELETE FROM CLAUSULA_IN");
    db.exec(std::string("INSERT INTO CLAUSULA_IN (CHAVE, ") + c.column + ") VALUES (1, '" + c.bound + "')");
    EXPECT_NE(db.text(std::string("SELECT typeof(") + c.column + ") FROM CLAUSULA_IN"), "text") << c.bound;
    EXPECT_EQ(db.number(std::string("SELECT ") + c.column + " FROM CLAUSULA_IN"), c.expected) << c.bound;
  }
  // The value is then found by the numeric comparisons the report statements make.
  db.exec("DELETE FROM CLAUSULA_IN; INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, '1')");
  // The '1' was inserted as text but must match the integer code of company 1. The other two
  // companies do not match, hence a count of 1.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM EMPRESA WHERE CODIGO_EMPRESA IN (SELECT NUMERO FROM CLAUSULA_IN "
                      "WHERE CHAVE = 2)"),
            1);

  const struct {
    const char* column;
    const char* bound;
  } refused[] = {{"NUMERO", "12,3,4"}, {"NUMERO", "abc"}, {"DATA", "31/02/2026"}, {"DATA", "2026-03-15"}};
  // Refused input must fail the INSERT instead of storing text or a wrong number: two commas,
  // letters, a day that February lacks, and a date in year-month-day order. The check accepts any
  // error code that starts with ORA-01, so it does not fix which one is raised.
  for (const auto& r : refused) {
    auto error = db.run(std::string("INSERT INTO CLAUSULA_IN (CHAVE, ") + r.column + ") VALUES (1, '" +
                        r.bound + "')");
    ASSERT_TRUE(error) << r.bound;
    EXPECT_NE(error->find("ORA-01"), std::string::npos) << *error;
  }
  // Text lists stay text.
  db.exec("INSERT INTO CLAUSULA_IN (CHAVE, CARACTER) VALUES (5, '0010')");
  // As a number this would read back as 10 and lose its leading zeros.
  EXPECT_EQ(db.text("SELECT CARACTER FROM CLAUSULA_IN WHERE CHAVE = 5"), "0010");
}

// Company 9 exists in EMPRESA but not in EMPRESAS_PERMITIDAS, so its answer is 0. NULL gives 0 as
// well, not NULL, so the result can be compared directly in a WHERE clause.
TEST_F(RoutinesTest, PermittedCompanies) {
  EXPECT_EQ(db.number("SELECT PERMISSAO_EMPRESA(1)"), 1);
  EXPECT_EQ(db.number("SELECT PERMISSAO_EMPRESA(9)"), 0);
  EXPECT_EQ(db.number("SELECT PERMISSAO_EMPRESA(NULL)"), 0);
}

// A cost row holds from its MES until the next one. For product '7', 46040 is 18 January and finds
// the row of 46023 (10 and 11), while 46060 is 7 February and finds the row of 46054 (20 and 22).
// Missing costs must come back as NULL, since the COALESCE below tells "no cost" from a cost by
// that alone.
TEST_F(RoutinesTest, AverageCostsWithTheFallbackTheStatementsUse) {
  const struct {
    const char* product;
    double date;
    std::optional<double> capote, medio, chosen;
  } cases[] = {
      {"'7'", 46040, 11, 10, 11},                      // January: the finished-product cost first
      {"'7'", 46060, 22, 20, 22},                      // February's row replaces January's
      {"7.0", 46060, 22, 20, 22},                      // a code given as a number means the same product
      {"'12'", 46060, std::nullopt, 30, 30},           // no finished-product cost: the average cost
      {"'13'", 46060, std::nullopt, std::nullopt, 0},  // no cost at all
      {"'7'", 46000, std::nullopt, std::nullopt, 0},   // before the first month
  };
  for (const auto& c : cases) {
    // std::to_string writes the date as 46040.000000, so the routine receives a real, not an
    // integer.
    const std::string args = std::string(c.product) + ", " + std::to_string(c.date) + ", 1";
    EXPECT_EQ(db.number("SELECT CUSTO_MEDIO_CAPOTE(" + args + ")"), c.capote) << args;
    EXPECT_EQ(db.number("SELECT CUSTO_MEDIO(" + args + ")"), c.medio) << args;
    // The order of the fallback: the CAPOTE cost, then the average cost, then 0. Product '12' has
    // only the second, so it gives 30; product '13' has neither and gives 0.
    EXPECT_EQ(db.number("SELECT NVL_CHOSEN FROM (SELECT COALESCE(CUSTO_MEDIO_CAPOTE(" + args +
                        "), CUSTO_MEDIO(" + args + "), 0) NVL_CHOSEN)"),
              c.chosen)
        << args;
  }
  // Another company has no figures; a date may come as the session's text.
  EXPECT_EQ(db.number("SELECT CUSTO_MEDIO('7', 46060, 2)"), std::nullopt);
  // The text is read day first: 1 February is day 46054, whose own row already counts on that day
  // and gives 20. Read month first it would be 2 January and give 10.
  EXPECT_EQ(db.number("SELECT CUSTO_MEDIO('7', '01/02/2026', 1)"), 20);
}

// The first argument is the product's sequential number, not the code CUSTO_MEDIO takes. Warehouse
// 2 has a January row of its own, and its 15 wins over the newer general figure of 20, which is
// kept under warehouse 0. Warehouse 1 has no row, so it falls back to that 20, and product 103 has
// no row at all and gives NULL.
TEST_F(RoutinesTest, CompositeCostPrefersTheWarehousesOwnFigure) {
  EXPECT_EQ(db.number("SELECT CUSTO_MEDIO_COMPOSTO(101, 46060, 1, 2, 5)"), 15);
  EXPECT_EQ(db.number("SELECT CUSTO_MEDIO_COMPOSTO(101, 46060, 1, 1, 5)"), 20);
  EXPECT_EQ(db.number("SELECT CUSTO_MEDIO_COMPOSTO(103, 46060, 1, 1, 5)"), std::nullopt);
}

TEST_F(RoutinesTest, LoadFreightIsSharedByWeightAmongItsValidInvoices) {
  // Load 1: 1000 over 400 kg (the cancelled invoice's 600 kg do not count). Load 3: 100 over three
  // items of 1 kg and one of none, all whole numbers: a third each, not the whole-number quotient.
  const struct {
    int load, item;
    double share;
  } cases[] = {{1, 11, 250}, {1, 12, 250}, {1, 21, 500}, {1, 31, 0},         {2, 11, 0},
               {2, 41, 0},   {99, 11, 0},  {3, 51, 100.0 / 3}, {3, 53, 100.0 / 3}, {3, 54, 0}};
  // An item's share is the load's freight times the item's weight over the load's valid weight:
  // 1000 * 100 / 400 = 250 for item 11 and 1000 * 200 / 400 = 500 for item 21. An item of another
  // load, an item of a cancelled invoice, an unknown load (99) and a load without weight (2) give
  // 0, not NULL and not an error.
  for (const auto& c : cases)
    EXPECT_EQ(
        db.number("SELECT RATEIO_FRETE_ITEM(" + std::to_string(c.load) + ", " + std::to_string(c.item) + ")"),
        c.share)
        << c.load << "/" << c.item;
  // The shares must add up to the whole freight: 250 + 250 + 500, with 0 for the other items in
  // the table.
  EXPECT_EQ(db.number("SELECT SUM(RATEIO_FRETE_ITEM(1, ID_ITEM_NOTA)) FROM ITEM_NOTA"), 1000);
  EXPECT_EQ(db.number("SELECT RATEIO_FRETE_ITEM(NULL, 11)"), 0);
  // Codes that are not whole numbers are looked up one item at a time, over the whole load's weight.
  EXPECT_EQ(db.number("SELECT RATEIO_FRETE_ITEM('3', '52')"), 100.0 / 3);
  // The same figure as the case {1, 21, 500} above, so text codes and integer codes must agree.
  EXPECT_EQ(db.number("SELECT RATEIO_FRETE_ITEM('1', '21')"), 500);
}

TEST_F(RoutinesTest, QuotesAndConversionFactors) {
  EXPECT_EQ(db.number("SELECT VALOR_INDICE(1, 46035)"), 1);            // the national currency
  EXPECT_EQ(db.number("SELECT VALOR_INDICE(2, '11/01/2026')"), 7000);  // Sunday reads Friday's quote
  // The fraction is a time on 12 January, so that day's quote applies.
  EXPECT_EQ(db.number("SELECT VALOR_INDICE(2, 46034.6)"), 7100);
  EXPECT_EQ(db.number("SELECT VALOR_INDICE(2, 46000)"), std::nullopt);  // before any quote
  // The factor is the source's quote over the target's, with 1 for the national currency: 7100 / 1
  // here, 1 / 7000 the other way round, and 7000 / 1400 = 5 between the two foreign ones.
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(2, 1, 46034, NULL)"), 7100);
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(1, 2, 46031, NULL)"), 1.0 / 7000);
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(2, 3, 46031, NULL)"), 5);
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(3, 3, 46031, NULL)"), 1);
  // A quote typed by the user for the target currency: the source at its latest quote.
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(1, 2, NULL, 8000)"), 1.0 / 8000);
  // Without a date, currency 3 is taken at its latest quote, 1400, and the typed 7000 stands for
  // the target: 1400 / 7000 = 0.2.
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(3, 2, NULL, 7000)"), 0.2);
  // Day 46000 comes before the first quote of either currency, so there is no factor and the
  // answer is NULL, not 0 or 1.
  EXPECT_EQ(db.number("SELECT CONVERSAO_MOEDAS2(2, 3, 46000, NULL)"), std::nullopt);
}

// Walks the connection's list of statements not yet finalized. ErpDb finalizes its own before
// returning, so between two queries the count shows what the routines hold.
int preparedStatements(sqlite3* db) {
  int count = 0;
  for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) ++count;
  return count;
}

// Routines keep their prepared statements: every call must start from fresh bindings and the first
// row, whatever the call before it bound or left unread.
TEST_F(RoutinesTest, ReusedStatementsAnswerEachCallOnItsOwn) {
  // The rows alternate so that a leftover would show: a NULL day (latest quote, 7100) follows a
  // real one, day 46000 (no quote) follows a NULL, and the currency changes between 2, 1 and 3.
  db.exec(R"sql(
    CREATE TEMP TABLE CALLS (N INTEGER PRIMARY KEY, CURRENCY, DAY, QUOTE);
    INSERT INTO CALLS VALUES (1, 2, 46031, 7000), (2, 2, NULL, 7100), (3, 2, 46000, NULL), (4, 2, NULL, 7100),
                             (5, 1, 46031, 1), (6, 3, NULL, 1400), (7, 2, 46034, 7100), (8, 2, 46034, 7100);
  )sql");
  // IS NOT treats two NULLs as equal, so row 3 counts as right when the routine returns NULL. With
  // <> the comparison would itself be NULL, and a wrong answer for that row would go unnoticed.
  const std::string mismatches = "SELECT COUNT(*) FROM CALLS WHERE VALOR_INDICE(CURRENCY, DAY) IS NOT QUOTE";
  EXPECT_EQ(db.number(mismatches), 0);
  // Taken after the first run, when VALOR_INDICE has its statement. The repeated runs below must
  // not add to this number.
  const int prepared = preparedStatements(db.get());
  EXPECT_GT(prepared, 0) << "the routine keeps its statement";
  for (int run = 0; run < 3; ++run) EXPECT_EQ(db.number(mismatches), 0) << "run " << run;
  EXPECT_EQ(db.number("SELECT SUM(RATEIO_FRETE_ITEM(1, ID_ITEM_NOTA)) FROM ITEM_NOTA"), 1000);
  EXPECT_EQ(db.number("SELECT SUM(RATEIO_FRETE_ITEM(1, ID_ITEM_NOTA)) FROM ITEM_NOTA"), 1000);
  EXPECT_EQ(preparedStatements(db.get()), prepared + 1) << "one more routine, one more statement";
  // A failed call leaves its statement usable for the next one.
  EXPECT_TRUE(db.run("SELECT VALOR_INDICE(2, 'not a date')"));
  // The call before this one stopped on a bad date; its error or its arguments must not carry over
  // to this answer.
  EXPECT_EQ(db.number("SELECT VALOR_INDICE(2, 46034)"), 7100);
}

// Inside a read of the database the routines remember what they looked up; nothing they remember
// may outlive a change of the data: by another connection, by this one, or undone by a rollback.
TEST(RoutineMemo, NoRememberedFigureOutlivesAChangeOfTheData) {
  SharedFile file;
  ErpDb reader(file.path());
  ErpDb writer(file.path());
  erp::createSchema(reader.get());
  reader.exec(R"sql(
    INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um');
    INSERT INTO PRODUTO VALUES (101, '7', 'Com capote', 1, 'KG', 1, 5001);
    INSERT INTO CUSTO_PRODUTO VALUES (101, 1, 0, 46023, 10, 11);
    INSERT INTO ROMANEIO VALUES (1, 1, 46031, 1000);
    INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
      SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,
      SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
    VALUES (1, 1, 1, '1', 'F', 46031, 46031, 'MS', 1, 1, 1);
    INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
      QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM)
    VALUES (11, 1, 101, 5101, 'KG', 100, 100, 1, 100), (12, 1, 101, 5101, 'KG', 300, 300, 1, 300);
  )sql");
  // Each item's two costs and its freight share, twice per item, read from the tables: one
  // statement, prepared once and run again after each change.
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(reader.get(),
                               "SELECT SUM(COALESCE(CUSTO_MEDIO('7', 46040, 1), 0)"
                               " + COALESCE(CUSTO_MEDIO_CAPOTE('7', 46040, 1), 0)"
                               " + RATEIO_FRETE_ITEM(1, I.ID_ITEM_NOTA))"
                               " FROM ITEM_NOTA I, (SELECT 1 UNION ALL SELECT 2)",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  // Runs the statement from the start and returns its sum, or -1 if stepping fails, a value no
  // case expects. The reset ends the read, so the next change and the next run start afresh.
  const auto figure = [stmt] {
    const double value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : -1;
    sqlite3_reset(stmt);
    return value;
  };
  // The cases build on one another, so their order matters. Items 11 and 12 weigh 100 and 300 kg,
  // which splits 1000 into 250 and 750. The reader's BEGIN stays open while its uncommitted 30 is
  // read, and the ROLLBACK must bring back 20. The last change removes the costs and makes both
  // weights 100, so each item gets half of 2000.
  const struct {
    ErpDb* by;
    const char* change;
    double costs, share11, share12;
  } cases[] = {
      {nullptr, nullptr, 10 + 11, 250, 750},
      {&writer, "UPDATE CUSTO_PRODUTO SET CUSTO_MEDIO = 20", 20 + 11, 250, 750},
      {&reader, "UPDATE ROMANEIO SET VALOR_FRETE = 2000", 20 + 11, 500, 1500},
      {&reader, "BEGIN; UPDATE CUSTO_PRODUTO SET CUSTO_MEDIO = 30", 30 + 11, 500, 1500},
      {&reader, "ROLLBACK", 20 + 11, 500, 1500},
      {&writer, "BEGIN; DELETE FROM CUSTO_PRODUTO; UPDATE ITEM_NOTA SET QUANTIDADE_PESO = 100; COMMIT", 0,
       1000, 1000},
  };
  for (const auto& c : cases) {
    if (c.by) c.by->exec(c.change);
    // The factor 2 comes from the join with a two-row subquery, which makes each item ask twice
    // within one run. For the first case this is 2 * (21 + 250 + 21 + 750) = 2084.
    const double expected = 2 * (c.costs + c.share11 + c.costs + c.share12);
    EXPECT_EQ(figure(), expected) << (c.change ? c.change : "first read");
    // Nothing changed since the line above, so an answer from memory and one from the tables must
    // agree.
    EXPECT_EQ(figure(), expected) << "again after: " << (c.change ? c.change : "first read");
  }
  // Must come before the reader is destroyed, because ErpDb's destructor reports a statement left
  // open as a failure.
  sqlite3_finalize(stmt);
}

// A year's statement asks for every product's costs all year long, but for a load's freight shares
// only while it reads that load's items: past its budget the memo lets the shares go first.
TEST(RoutineMemo, PastItsBudgetTheFreightSharesGoBeforeTheCosts) {
  // A small budget, so that the thousand loads below are sure to go past it.
  erp::RoutineMemo memo(64 * 1024);
  const auto keepCosts = [&memo](const std::string& key) {
    erp::RoutineMemo::DatedFigures costs;
    costs.dates = {46023, 46054, 46082};
    // One slot more than there are dates, since three dates cut the calendar into four stretches.
    costs.figures.resize(costs.dates.size() + 1);
    memo.keepDated(key, std::move(costs));
    // Fills slot 1 with a value made from nullptr. The slot must still count as known, which the
    // check on figures[1] below relies on.
    memo.keepFigure(key, 1, erp::OwnedValue(nullptr));
  };
  keepCosts("product 7");
  // Each load adds four shares under item numbers load * 10 to load * 10 + 3, so load 1000 holds
  // items 10000 to 10003. The costs of product 7 are looked up after each load, which shows that
  // making room never reached them.
  for (sqlite3_int64 load = 1; load <= 1000; ++load) {
    erp::RoutineMemo::Shares shares;
    for (sqlite3_int64 item = 0; item < 4; ++item) shares[load * 10 + item] = 250;
    memo.keepShares(load, std::move(shares));
    ASSERT_NE(memo.dated("product 7"), nullptr) << "load " << load;
  }
  EXPECT_EQ(memo.shares(1), nullptr) << "the first loads' shares made room";
  ASSERT_NE(memo.shares(1000), nullptr);
  EXPECT_EQ(memo.shares(1000)->at(10000), 250);
  EXPECT_TRUE(memo.dated("product 7")->figures[1].known);

  // Costs alone past the budget: everything is read again.
  for (int product = 0; memo.dated("product 7") != nullptr; ++product) {
    // Stops the loop if the costs are never dropped; without it a memo that ignored its budget
    // would keep the test running.
    ASSERT_LT(product, 10000) << "the costs never made room";
    keepCosts("product " + std::to_string(1000 + product));
  }
  // When the costs go, the shares that were still held go with them.
  EXPECT_EQ(memo.shares(1000), nullptr);
}

// A routine whose own query calls the same routine again: the inner call cannot use the statement
// that is still stepping, and neither call may see the other's arguments.
TEST(RoutineReentry, ARoutineCalledFromItsOwnQueryGetsItsOwnStatement) {
  // No createSchema here: the test builds its own PRODUTO, and a view in place of the
  // CUSTO_PRODUTO table the routine reads.
  ErpDb db;
  db.exec(R"sql(
    CREATE TABLE PRODUTO (SEQUENCIAL_PRODUTO INTEGER, CODIGO_PRODUTO TEXT);
    CREATE TABLE CUSTO_BASE (SEQUENCIAL_PRODUTO INTEGER, MES REAL, CUSTO REAL);
    -- Product 2 costs product 1's cost plus 100, asked of the routine itself.
    CREATE VIEW CUSTO_PRODUTO AS SELECT SEQUENCIAL_PRODUTO, 1 AS CODIGO_EMPRESA, 0 AS CODIGO_ALMOXARIFADO, MES,
      CASE SEQUENCIAL_PRODUTO WHEN 2 THEN CUSTO_MEDIO('1', MES, 1) + 100 ELSE CUSTO END AS CUSTO_MEDIO
      FROM CUSTO_BASE;
    INSERT INTO PRODUTO VALUES (1, '1'), (2, '2');
    INSERT INTO CUSTO_BASE VALUES (1, 46023, 5), (2, 46023, NULL);
  )sql");
  // The second run meets statements kept from the first, so both creating and reusing them are
  // covered.
  for (int run = 0; run < 2; ++run) {
    // Asking for product '2' reads the view, which calls CUSTO_MEDIO('1', 46023, 1) while the
    // outer statement is still on its row. The inner call gives 5 and the outer one 5 + 100 = 105.
    EXPECT_EQ(db.number("SELECT CUSTO_MEDIO('2', 46060, 1)"), 105) << "run " << run;
    // Lists each product twice in code order, so calls that nest and calls that don't follow one
    // another within one statement.
    EXPECT_EQ(db.text("SELECT GROUP_CONCAT(CUSTO_MEDIO(CODIGO_PRODUTO, 46060, 1), ' ') FROM"
                      " (SELECT CODIGO_PRODUTO FROM PRODUTO, (SELECT 1 UNION ALL SELECT 2) ORDER BY 1)"),
              "5.0 5.0 105.0 105.0")
        << "run " << run;
  }
}

// Both SQLite's own wording and ORA- codes are translated. An ORA-20001 text is shown as it was
// written, without its code and without the ORA-06512 line after it. A code with no translation
// keeps its number in the message, and other texts are quoted whole.
TEST_F(RoutinesTest, ErrorTextsBecomeReadableMessages) {
  const struct {
    const char* raw;
    const char* message;
  } cases[] = {
      {"UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA",
       "Registro duplicado: já existe um registro com o mesmo valor em EMPRESA.CODIGO_EMPRESA."},
      {"NOT NULL constraint failed: PRODUTO.DESCRICAO", "O campo PRODUTO.DESCRICAO deve ser informado."},
      {"division by zero", "Divisão por zero: um total usado como divisor é zero."},
      {"ORA-01476: divisor is equal to zero", "Divisão por zero: um total usado como divisor é zero."},
      {"no such table: V_RELACAO_FATURAMENTOX",
       "A tabela ou visão V_RELACAO_FATURAMENTOX não existe no banco de dados."},
      {"ORA-00942: table or view does not exist", "A tabela ou visão não existe no banco de dados."},
      {"ORA-01722: invalid number", "Número inválido."},
      {"ORA-01426: numeric overflow (inf) in column FRETE",
       "Estouro numérico: um valor passa do limite de um número."},
      {"ORA-20001: Cliente bloqueado para faturamento\nORA-06512: at line 3",
       "Cliente bloqueado para faturamento"},
      {"ORA-12899: value too large for column",
       "Erro do banco de dados (ORA-12899): value too large for column"},
      {"disk I/O error", "Erro no banco de dados: disk I/O error."},
      {"", "Erro desconhecido no banco de dados."},
  };
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT PKG_ERRO_MENSAGEM_ERRO(?)", -1, &stmt, nullptr), SQLITE_OK);
  for (const auto& c : cases) {
    // SQLITE_STATIC makes SQLite use the pointer without copying, which works because the literals
    // outlive the statement.
    sqlite3_bind_text(stmt, 1, c.raw, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), c.message) << c.raw;
    // Needed before the next bind, which SQLite refuses on a statement that has been stepped and
    // not reset. It also ends the life of the column text, so the comparison comes first.
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  // A real failure of this database reads the same way.
  auto error = db.run("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'De novo')");
  ASSERT_TRUE(error);
  EXPECT_EQ(db.text("SELECT PKG_ERRO_MENSAGEM_ERRO('" + *error + "')"),
            "Registro duplicado: já existe um registro com o mesmo valor em EMPRESA.CODIGO_EMPRESA.");
}

// The entry has a debit account but no credit account, so the INSERT is refused. The finding must
// survive that failure outside the tables until GRAVA_INCONSISTENCIA writes it.
TEST_F(RoutinesTest, AccountingCheckRecordsItsFindingsOnRequest) {
  auto error = db.run(
      "INSERT INTO LANCAMENTO_CONTABIL (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, CONTA_DEBITO, VALOR)"
      " VALUES (1, 46031, 77, 'NOTA FISCAL', '100001', '1.1.01', 10)");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("CTB_ONLINE"), std::string::npos) << *error;
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM LANCAMENTO_CONTABIL"), 0);
  // The refused INSERT records nothing by itself; the row appears only after the request below.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"), 0);

  db.exec("SELECT PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()");
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"), 1);
  EXPECT_EQ(db.text("SELECT ESPECIE || '|' || DOCUMENTO || '|' || CHAVE || '|' || DESCRICAO_ERRO"
                    " FROM INCONSISTENCIA_CONTABILIZACAO"),
            "NOTA FISCAL|100001|77|Lançamento sem conta de crédito");
  // Recorded once: a second request writes nothing more.
  db.exec("SELECT PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()");
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"), 1);

  // Reset forgets findings not yet recorded.
  db.exec("SELECT PKG_INCONSISTENCIA_CONTABIL_REGISTRA_INCONSISTENCIA(1, 46031, 78, 'NOTA', '2', 'x')");
  // The DELETE clears the row recorded earlier, so the final count of 0 can only mean that the
  // last request wrote nothing.
  db.exec(
      "SELECT PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA(); DELETE FROM INCONSISTENCIA_CONTABILIZACAO;");
  db.exec("SELECT PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()");
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM INCONSISTENCIA_CONTABILIZACAO"), 0);
}

}  // namespace
