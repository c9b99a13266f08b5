/*
 * Checks what the demo generator writes into an ErpDb: equal size and seed must reproduce equal
 * content, the number of items must be exact, and the data must hold the cases and proportions
 * listed in the tables of queries below. Most tests get a filled database from generated and
 * question it through number, while contentHash and the logo test step through rows with the
 * SQLite API. Dates are day numbers, with 45658 as 01/01/2025 and 46023 as 01/01/2026.
 */
#include "ErpDb.h"

#include "demo/Generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each call fills a fresh ErpDb, so tests share no data, and an exception from generate frees the
// database on its way out.
std::unique_ptr<ErpDb> generated(long long items, std::uint64_t seed) {
  auto db = std::make_unique<ErpDb>();
  erp::demo::generate(db->get(), {items, seed});
  return db;
}

// FNV-1a over every row of every table, in table and rowid order, types included.
std::uint64_t contentHash(ErpDb& db) {
  std::uint64_t hash = 1469598103934665603ull;
  // XOR before multiplying makes the order of the bytes count, and the state carries over from
  // call to call. The unsigned product wraps modulo 2^64, which C++ defines, so overflow is part
  // of the method.
  auto mix = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  // Sorting by name makes the walk independent of the order in which the tables were created.
  // Names beginning with sqlite_ belong to SQLite itself.
  sqlite3_prepare_v2(
      db.get(),
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", -1,
      &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  for (const std::string& table : tables) {
    // Hashing the name as well ties the rows to their table: moving them to another one changes
    // the result.
    mix(table.data(), table.size());
    sqlite3_stmt* rows = nullptr;
    // A table name cannot be bound, so it is joined to the text. SQLite promises no row order
    // without a sort, and this one needs a table that has a rowid.
    sqlite3_prepare_v2(db.get(), ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(rows); ++c) {
        // Read before the value, because fetching it as text may convert it and leave the type
        // undefined. It is hashed because 1 and '1' have the same text.
        const int type = sqlite3_column_type(rows, c);
        mix(&type, sizeof type);
        // Numbers are hashed in SQLite's text form. The length has to be asked for after the
        // value, so that it fits that form; for NULL it is 0, and mix does not touch the null
        // pointer.
        const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(rows, c) : sqlite3_column_text(rows, c);
        mix(bytes, static_cast<size_t>(sqlite3_column_bytes(rows, c)));
      }
    }
    sqlite3_finalize(rows);
  }
  return hash;
}

TEST(DemoData, SameSeedAndSizeGiveTheSameDatabase) {
  auto first = generated(3000, 7);
  auto second = generated(3000, 7);
  auto otherSeed = generated(3000, 8);
  EXPECT_EQ(contentHash(*first), contentHash(*second));
  EXPECT_NE(contentHash(*first), contentHash(*otherSeed));
}

TEST(DemoData, WritesExactlyTheRequestedItems) {
  // The count must be exact from one item up, so a generator that finishes its last invoice beyond
  // the requested size fails here.
  for (long long items : {1LL, 37LL, 5000LL}) {
    auto db = generated(items, 1);
    EXPECT_EQ(db->number("SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO"), static_cast<double>(items));
  }
}

TEST(DemoData, RefusesAnEmptySize) {
  ErpDb db;
  EXPECT_THROW(erp::demo::generate(db.get(), {0, 1}), std::invalid_argument);
}

// Every case the report statements tell apart occurs in the default-size demo database.
TEST(DemoData, CoversEveryCaseTheStatementsTellApart) {
  // All cases are counted in one database. Size and seed are fixed, so the outcome changes only
  // when the generator, the schema or a query does.
  auto db = generated(20000, 1);
  // Each query returns one number that must be above zero, so a case that needs several
  // occurrences subtracts: COUNT(DISTINCT CODIGO_INDICE) - 3 gives 1 for four currencies and 0 for
  // three. RATEIO_FRETE_ITEM, CUSTO_MEDIO and CUSTO_MEDIO_CAPOTE are called as SQL functions that
  // SQLite does not have by itself, so the connection of ErpDb must provide them.
  const struct {
    const char* name;
    // In the purchase query each period includes its first day and stops before its last number:
    // 46082 to 46113 is March 2026, and 45992 is 46082 - 90. The fraction of a date is its time of
    // day, so a date with a time differs from its CAST to INTEGER. '10' < '9' holds because text
    // is compared character by character. A comparison with NULL is not true, so rows without a
    // value need their own IS NULL queries.
    const char* countSql;
  } cases[] = {
      {"KG items", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_UNIDADE_MEDIDA = 'KG'"},
      {"items of other units",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_UNIDADE_MEDIDA <> 'KG'"},
      {"zero quantity",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE QUANTIDADE_UNITARIA = 0 AND OPERACAO_CATEGORIA = "
       "'V'"},
      {"zero weight",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE QUANTIDADE_PESO = 0 AND QUANTIDADE_UNITARIA > 0"},
      {"sales", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'V'"},
      {"transfers", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'R'"},
      {"bonus shipments", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'B'"},
      {"bonus shipments without order",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'B' AND SEQUENCIAL_PEDIDO IS "
       "NULL"},
      {"returns with a weight-break motive",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN MOTIVO_DEVOLUCAO_VENDA M"
       " ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = R.SEQUENCIAL_MOTIVO_DEVOLUCAO WHERE R.OPERACAO_CATEGORIA = 'D' "
       "AND M.QUEBRA_PESO <> 0"},
      {"returns with another motive",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN MOTIVO_DEVOLUCAO_VENDA M"
       " ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = R.SEQUENCIAL_MOTIVO_DEVOLUCAO WHERE R.OPERACAO_CATEGORIA = 'D' "
       "AND M.QUEBRA_PESO = 0"},
      {"returns without motive",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'D' AND "
       "SEQUENCIAL_MOTIVO_DEVOLUCAO IS NULL"},
      {"returns with nothing returned",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'D' AND QUANTIDADE_DEVOLVIDA = "
       "0 AND PESO_DEVOLVIDO = 0"},
      {"returns moved after billing",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE OPERACAO_CATEGORIA = 'D' AND DATA_MOVIMENTO > "
       "DATA_FATURAMENTO"},
      {"cancelled invoices", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE SITUACAO_NOTA = 'C'"},
      {"returned invoices", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE SITUACAO_NOTA = 'R'"},
      {"complement notes without quantity",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN CATEGORIA_PEDIDO C ON "
       "C.SEQUENCIAL_CATEGORIA_PEDIDO = R.CATEGORIA_SAIDA"
       " WHERE C.NOTA_COMPLEMENTO = 1 AND R.QUANTIDADE_UNITARIA = 0"},
      {"inactive order category in use",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN CATEGORIA_PEDIDO C ON "
       "C.SEQUENCIAL_CATEGORIA_PEDIDO = R.CATEGORIA_SAIDA WHERE C.ATIVA = 0"},
      {"every currency in use", "SELECT COUNT(DISTINCT CODIGO_INDICE) - 3 FROM V_RELACAO_FATURAMENTO"},
      {"daily quotes", "SELECT COUNT(*) FROM COTACAO_INDICE WHERE DATA_COTACAO BETWEEN 46023 AND 46030"},
      {"country 5860", "SELECT COUNT(*) FROM CONFIG_NALVO WHERE CODIGO_PAIS_EMPRESA = 5860"},
      {"currency 2 abroad", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_INDICE = 2"},
      {"head offices with branches",
       "SELECT COUNT(*) FROM CLIENTE B JOIN CLIENTE H ON H.CGC = B.CGC_MATRIZ WHERE B.CGC <> B.CGC_MATRIZ"},
      {"customers without head-office registration", "SELECT COUNT(*) FROM CLIENTE WHERE CGC_MATRIZ IS NULL"},
      {"customers abroad", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE UF_CLIENTE = 'EX'"},
      {"items without order",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE SEQUENCIAL_PEDIDO IS NULL AND OPERACAO_CATEGORIA = "
       "'V'"},
      {"items without customer", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_CLIENTE IS NULL"},
      {"items without agent",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_REPRESENTANTE IS NULL"},
      {"items without product line",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE SEQUENCIAL_LINHA IS NULL"},
      {"items with an order item",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN ITEM_PEDIDO IP USING (SEQUENCIAL_PEDIDO, "
       "SEQUENCIAL_PRODUTO)"},
      {"invoices with several installments",
       "SELECT COUNT(*) FROM (SELECT SEQUENCIAL_NOTA_SAIDA FROM RELACIONAMENTO_TITULO_RECEBER GROUP BY 1 "
       "HAVING COUNT(*) > 1)"},
      {"sales invoices without titles",
       "SELECT COUNT(*) FROM NOTA_SAIDA N JOIN CATEGORIA_PEDIDO C USING (SEQUENCIAL_CATEGORIA_PEDIDO) WHERE "
       "C.OPERACAO = 'V'"
       " AND NOT EXISTS (SELECT 1 FROM RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = "
       "N.SEQUENCIAL_NOTA_SAIDA)"},
      {"freight on the invoice", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE VALOR_FRETE > 0"},
      {"freight apportioned by load",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE COALESCE(VALOR_FRETE, 0) = 0 AND "
       "RATEIO_FRETE_ITEM(SEQUENCIAL_ROMANEIO, ID_ITEM_NOTA) > 0"},
      {"freight billed to the customer",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE VALOR_FRETE_NOTA > 0"},
      {"MS invoices with negative retention",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE ESTADO_EMISSAO = 'MS' AND VALOR_RETENCAO < 0"},
      {"ICMS cost zero with ICMS",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE VALOR_CUSTO_ICMS = 0 AND VALOR_ICMS > 0"},
      {"price tables in use, one cancelled", "SELECT COUNT(*) FROM TABELA_PRECO WHERE CANCELADO = 1"},
      {"closed purchase invoices",
       "SELECT COUNT(*) FROM NOTA_ENTRADA N JOIN ITEM_ENTRADA I USING (SEQUENCIAL_NOTA_ENTRADA) WHERE "
       "N.SITUACAO = 'F' AND I.QUANTIDADE > 0"},
      {"open purchase invoices", "SELECT COUNT(*) FROM NOTA_ENTRADA WHERE SITUACAO <> 'F'"},
      {"products never purchased",
       "SELECT COUNT(*) FROM PRODUTO P WHERE NOT EXISTS (SELECT 1 FROM ITEM_ENTRADA I WHERE "
       "I.CODIGO_MATERIAL = P.CODIGO_MATERIAL)"},
      {"purchase items without quantity but with a value",
       "SELECT COUNT(*) FROM NOTA_ENTRADA N JOIN ITEM_ENTRADA I USING (SEQUENCIAL_NOTA_ENTRADA) WHERE "
       "N.SITUACAO = 'F' AND I.QUANTIDADE <= 0 AND I.VALOR_TOTAL <> 0"},
      {"purchase items sent back (negative quantity)",
       "SELECT COUNT(*) FROM ITEM_ENTRADA WHERE QUANTIDADE < 0"},
      {"entry dates with a time of day",
       "SELECT COUNT(*) FROM NOTA_ENTRADA WHERE DATA_ENTRADA <> CAST(DATA_ENTRADA AS INTEGER)"},
      {"order dates with a time of day",
       "SELECT COUNT(*) FROM PEDIDO WHERE DATA_EMISSAO <> CAST(DATA_EMISSAO AS INTEGER)"},
      {"items billed against orders older than 60 days",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO R JOIN PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
       "R.SEQUENCIAL_PEDIDO"
       " WHERE R.DATA_FATURAMENTO - P.DATA_EMISSAO > 60"},
      {"products bought in the 90 days before March 2026 but not during it",
       "SELECT COUNT(*) FROM PRODUTO P WHERE NOT EXISTS (SELECT 1 FROM ITEM_ENTRADA I JOIN NOTA_ENTRADA N "
       "USING "
       "(SEQUENCIAL_NOTA_ENTRADA) WHERE I.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND N.SITUACAO = 'F' AND "
       "I.QUANTIDADE > 0 AND N.DATA_ENTRADA >= 46082 AND N.DATA_ENTRADA < 46113) AND EXISTS (SELECT 1 FROM "
       "ITEM_ENTRADA I JOIN NOTA_ENTRADA N USING (SEQUENCIAL_NOTA_ENTRADA) WHERE I.CODIGO_MATERIAL = "
       "P.CODIGO_MATERIAL AND N.SITUACAO = 'F' AND I.QUANTIDADE > 0 AND N.DATA_ENTRADA >= 45992 AND "
       "N.DATA_ENTRADA < 46082)"},
      {"products received only free of charge",
       "SELECT COUNT(*) FROM PRODUTO P WHERE EXISTS (SELECT 1 FROM ITEM_ENTRADA I WHERE I.CODIGO_MATERIAL = "
       "P.CODIGO_MATERIAL) AND NOT EXISTS (SELECT 1 FROM ITEM_ENTRADA I WHERE I.CODIGO_MATERIAL = "
       "P.CODIGO_MATERIAL AND I.VALOR_TOTAL > 0)"},
      {"products with a finished-product cost",
       "SELECT COUNT(*) FROM CUSTO_PRODUTO WHERE CUSTO_MEDIO_CAPOTE IS NOT NULL"},
      {"products falling back to the average cost",
       "SELECT COUNT(*) FROM PRODUTO WHERE CUSTO_MEDIO_CAPOTE(CODIGO_PRODUTO, 46100, 1) IS NULL AND "
       "CUSTO_MEDIO(CODIGO_PRODUTO, 46100, 1) > 0"},
      {"products without any cost",
       "SELECT COUNT(*) FROM PRODUTO WHERE CUSTO_MEDIO(CODIGO_PRODUTO, 46100, 1) IS NULL"},
      {"active warehouses", "SELECT COUNT(*) FROM ALMOXARIFADO WHERE ATIVO = 1"},
      {"inactive warehouses", "SELECT COUNT(*) FROM ALMOXARIFADO WHERE ATIVO = 0"},
      {"companies with a logo", "SELECT COUNT(*) FROM EMPRESA WHERE LOGOTIPO IS NOT NULL"},
      {"companies without a logo", "SELECT COUNT(*) FROM EMPRESA WHERE LOGOTIPO IS NULL"},
      {"company outside the permitted set",
       "SELECT COUNT(*) FROM EMPRESA WHERE CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA FROM "
       "EMPRESAS_PERMITIDAS)"},
      {"invoices of the non-permitted company",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_EMPRESA = 4"},
      {"product codes 9 and 10 as text",
       "SELECT COUNT(*) FROM PRODUTO WHERE CODIGO_PRODUTO = '10' AND '10' < '9'"},
      {"billing dates in 2025", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE DATA_FATURAMENTO < 46023"},
      {"billing dates in 2026", "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE DATA_FATURAMENTO >= 46023"},
  };
  // A query that gives no value counts as 0 and fails like an empty one. EXPECT carries on after a
  // failure, so one run lists all missing cases by name.
  for (const auto& c : cases) EXPECT_GT(db->number(c.countSql).value_or(0), 0) << c.name;

  // Dates stay inside 01/01/2025 .. 31/12/2026 (returns may come back a little later).
  EXPECT_GE(db->number("SELECT MIN(DATA_FATURAMENTO) FROM NOTA_SAIDA"), 45658);
  // 46388 is 01/01/2027, that is 45658 + 365 + 365, and is itself excluded, so 31/12/2026 passes
  // at any time of day.
  EXPECT_LT(db->number("SELECT MAX(DATA_FATURAMENTO) FROM NOTA_SAIDA"), 46388);
}

// Only customers abroad are billed in foreign currencies, and they are few; goods come back now
// and then. (The statement-level figures are held by the billing statement's demo test.)
TEST(DemoData, CurrenciesAndReturnsAreThoseOfALocalFoodBusiness) {
  auto db = generated(20000, 1);
  // COALESCE counts an item without a customer state as one at home; otherwise NULL <> 'EX' would
  // leave it out. The factor 1.0 forces real division, as two integer sums would give 0 for any
  // share below one. CASE without ELSE yields NULL, which SUM skips, and CODIGO_INDICE = 1 keeps
  // amounts in different currencies from being added up.
  const struct {
    const char* name;
    const char* sql;
    // Both ends belong to the range, so 0 and 0 allow no such item at all. A share of 0.005 to
    // 0.05 means 100 to 1000 of the 20000 items.
    double low, high;
  } bounds[] = {
      {"foreign-currency items of customers at home",
       "SELECT COUNT(*) FROM V_RELACAO_FATURAMENTO WHERE CODIGO_INDICE <> 1 AND COALESCE(UF_CLIENTE, 'MS') "
       "<> "
       "'EX'",
       0, 0},
      {"share of foreign-currency items",
       "SELECT AVG(CASE WHEN CODIGO_INDICE <> 1 THEN 1.0 ELSE 0 END) FROM V_RELACAO_FATURAMENTO", 0.005,
       0.05},
      {"returned value against sold value",
       "SELECT 1.0 * SUM(CASE WHEN OPERACAO_CATEGORIA = 'D' THEN VALOR_PRODUTO_ITEM END) / "
       "SUM(CASE WHEN OPERACAO_CATEGORIA = 'V' THEN VALOR_PRODUTO_ITEM END) FROM V_RELACAO_FATURAMENTO "
       "WHERE CODIGO_INDICE = 1",
       0.01, 0.08},
  };
  for (const auto& b : bounds) {
    // -1 lies below each lower bound, so a query without a value fails instead of passing as zero.
    const double value = db->number(b.sql).value_or(-1);
    EXPECT_GE(value, b.low) << b.name;
    EXPECT_LE(value, b.high) << b.name;
  }
}

TEST(DemoData, LogosAreWholeBitmapFiles) {
  auto db = generated(50, 1);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db->get(), "SELECT LOGOTIPO FROM EMPRESA WHERE LOGOTIPO IS NOT NULL", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  int logos = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 0));
    const int size = sqlite3_column_bytes(stmt, 0);
    // A bitmap starts with a 14-byte file header and usually a 40-byte info header, so more than
    // 54 bytes means that something follows them. ASSERT leaves the test here, before the reads
    // below could go past a short value.
    ASSERT_GT(size, 54);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // The field is stored with its lowest byte first: a size of 1078 is 36 04 00 00 in hex, and
    // 0x36 | 0x04 << 8 gives 54 + 1024 = 1078. A logo cut short or padded would not match.
    EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24, size);  // the file size field
    ++logos;
  }
  sqlite3_finalize(stmt);
  // Without this the test would pass on a database that has no logos, as the loop would never run.
  EXPECT_GT(logos, 0);
}

}  // namespace
