// The ERP's routines on the server answer as the embedded database's do, called as the statements
// call them (numbers bound as decimals, dates as dates), over the same small hand-made data.
#include "data/DatabaseError.h"
#include "data_postgres/ErpServerDb.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using data::Variant;

namespace {

// January and February 2026, company 1; warehouse 2 has its own figure for product 101. Load 1 has
// 1000 of freight over 400 kg of valid invoices (invoice 3, 600 kg, is cancelled).
const char* const kFixture = R"sql(
  SET search_path = nalvo_ven, nalvo_fin, nalvo_mat, nalvo_nfe, nalvo_fis, nalvo, oracle, public;
  INSERT INTO CONFIG_NALVO VALUES (1, 1, 5860, 'RUC');
  INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um'), (2, 'Dois'), (9, 'Nove');
  INSERT INTO LINHA VALUES (1, 10, 'Carnes', 'CAR');
  INSERT INTO PRODUTO VALUES (101, '7', 'Com capote', 1, 'KG', 1, 5001),
                             (102, '12', 'Sem capote', 1, 'UN', 2, 5002),
                             (103, '13', 'Sem custo', NULL, 'KG', 1, 5003);
  INSERT INTO CUSTO_PRODUTO VALUES (101, 1, 0, '2026-01-01', 10, 11), (101, 1, 0, '2026-02-01', 20, 22),
                                   (101, 1, 2, '2026-01-01', 15, NULL),
                                   (102, 1, 0, '2026-01-01', 30, NULL);
  INSERT INTO INDICE VALUES (1, 'Gs', 'Guaraní'), (2, 'US$', 'Dólar'), (3, 'R$', 'Real');
  -- Friday 09/01/2026 and Monday 12/01/2026.
  INSERT INTO COTACAO_INDICE VALUES (2, '2026-01-09', 7000), (2, '2026-01-12', 7100), (3, '2026-01-09', 1400);
  INSERT INTO CATEGORIA_PEDIDO VALUES (1, 'VENDA', 'V', 1, 0);
  INSERT INTO ROMANEIO VALUES (1, 1, '2026-01-09', 1000), (2, 1, '2026-01-09', 500);
  INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
    SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO,
    SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
  VALUES (1, 1, 1, '1', 'F', '2026-01-09', '2026-01-09', 'MS', 1, 1, 1),
         (2, 1, 2, '1', 'F', '2026-01-09', '2026-01-09', 'MS', 1, 1, 1),
         (3, 1, 3, '1', 'C', '2026-01-09', '2026-01-09', 'MS', 1, 1, 1),
         (4, 1, 4, '1', 'F', '2026-01-09', '2026-01-09', 'MS', 1, 2, 1);
  INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
    QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM)
  VALUES (11, 1, 101, 5101, 'KG', 100, 100, 1, 100),
         (12, 1, 102, 5101, 'UN', 10, 100, 1, 10),
         (21, 2, 101, 5101, 'KG', 200, 200, 1, 200),
         (31, 3, 101, 5101, 'KG', 600, 600, 1, 600),
         (41, 4, 101, 5101, 'KG', 0, 0, 1, 0);
)sql";

// Day numbers of the dates the cases use (day 0 = 30/12/1899).
constexpr double kDec09 = 46000, kJan09 = 46031, kJan11 = 46033, kJan12 = 46034, kJan13 = 46035,
                 kJan18 = 46040, kFeb07 = 46060;

const std::string& routinesUrl() {
  static const std::string url = test::createErpDatabase("rotinas", kFixture);
  return url;
}

class ServerRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { session_ = test::openServerSession(routinesUrl()); }

  // One routine call's answer, NULL as nothing.
  std::optional<double> number(const QString& call, const data::Parameters& params) {
    const data::ResultSet rs = session_->execute(QStringLiteral("SELECT %1 FROM DUAL").arg(call), params);
    EXPECT_EQ(rs.rows.size(), 1u) << call.toStdString();
    if (rs.rows.empty() || rs.rows[0][0].isNull()) return std::nullopt;
    return rs.rows[0][0].toDouble();
  }

  std::unique_ptr<data::Session> session_;
};

TEST_F(ServerRoutinesTest, AverageCostsWithTheFallbackTheStatementsUse) {
  const struct {
    const char* product;
    double date;
    std::optional<double> capote, medio, chosen;
  } cases[] = {
      {"7", kJan18, 11, 10, 11},                      // January: the finished-product cost first
      {"7", kFeb07, 22, 20, 22},                      // February's row replaces January's
      {"12", kFeb07, std::nullopt, 30, 30},           // no finished-product cost: the average cost
      {"13", kFeb07, std::nullopt, std::nullopt, 0},  // no cost at all
      {"7", kDec09, std::nullopt, std::nullopt, 0},   // before the first month
      {"99", kFeb07, std::nullopt, std::nullopt, 0},  // no such product
  };
  for (const auto& c : cases) {
    const data::Parameters params{
        {"produto", Variant::text(c.product)}, {"dia", Variant::date(c.date)}, {"empresa", Variant::real(1)}};
    const std::string label = std::string(c.product) + " on day " + std::to_string(c.date);
    EXPECT_EQ(number(QStringLiteral("NALVO_MAT.CUSTO_MEDIO_CAPOTE(:produto, :dia, :empresa)"), params),
              c.capote)
        << label;
    EXPECT_EQ(number(QStringLiteral("NALVO_MAT.CUSTO_MEDIO(:produto, :dia, :empresa)"), params), c.medio)
        << label;
    EXPECT_EQ(number(QStringLiteral("NVL(NALVO_MAT.CUSTO_MEDIO_CAPOTE(:produto, :dia, :empresa), "
                                    "NVL(NALVO_MAT.CUSTO_MEDIO(:produto, :dia, :empresa), 0))"),
                     params),
              c.chosen)
        << label;
  }
  // Another company has no figures; a company code written with decimals is the same company.
  EXPECT_EQ(number(QStringLiteral("NALVO_MAT.CUSTO_MEDIO('7', :dia, 2)"), {{"dia", Variant::date(kFeb07)}}),
            std::nullopt);
  EXPECT_EQ(
      number(QStringLiteral("NALVO_MAT.CUSTO_MEDIO('7', :dia, 1.00)"), {{"dia", Variant::date(kFeb07)}}), 20);
}

// Keys arrive as decimals: a whole value finds its row however it is written, a fraction finds none.
TEST_F(ServerRoutinesTest, CompositeCostPrefersTheWarehousesOwnFigure) {
  const struct {
    const char *product, *company, *warehouse;
    std::optional<double> cost;
  } cases[] = {
      {"101", "1", "2", 15},              // the warehouse's own figure
      {"101", "1", "1", 20},              // none of its own: the company-wide one
      {"101", "1", "0", 20},              // the company-wide figures asked for directly
      {"101", "1", "NULL", 20},           // no warehouse given
      {"101.0", "1.00", "2.0", 15},       // whole values written with decimals
      {"101", "1", "2.5", 20},            // no such warehouse: the company-wide figure
      {"101.5", "1", "2", std::nullopt},  // no such product
      {"101", "1.5", "0", std::nullopt},  // no such company
      {"103", "1", "1", std::nullopt},    // a product without figures
  };
  for (const auto& c : cases) {
    const QString call =
        QStringLiteral("NALVO_MAT.CUSTO_MEDIO_COMPOSTO(%1, :dia, %2, %3, 5)")
            .arg(QLatin1String(c.product), QLatin1String(c.company), QLatin1String(c.warehouse));
    EXPECT_EQ(number(call, {{"dia", Variant::date(kFeb07)}}), c.cost) << call.toStdString();
  }
  // As the billing statement binds the warehouse: a number.
  EXPECT_EQ(number(QStringLiteral("NALVO_MAT.CUSTO_MEDIO_COMPOSTO(101, :dia, 1, :almoxarifado, 5)"),
                   {{"dia", Variant::date(kFeb07)}, {"almoxarifado", Variant::int32(2)}}),
            15);
}

TEST_F(ServerRoutinesTest, LoadFreightIsSharedByWeightAmongItsValidInvoices) {
  const struct {
    const char *load, *item;
    double share;
  } cases[] = {{"1", "11", 250},      {"1", "12", 250}, {"1", "21", 500}, {"1", "31", 0},
               {"2", "11", 0},        {"2", "41", 0},   {"99", "11", 0},  {"NULL", "11", 0},
               {"1.0", "21.00", 500}, {"1", "11.5", 0}, {"1.5", "11", 0}};
  for (const auto& c : cases) {
    const QString call = QStringLiteral("NALVO_VEN.RATEIO_FRETE_ITEM(%1, %2)")
                             .arg(QLatin1String(c.load), QLatin1String(c.item));
    EXPECT_EQ(number(call, {}), c.share) << call.toStdString();
  }
  EXPECT_EQ(number(QStringLiteral(
                       "(SELECT SUM(NALVO_VEN.RATEIO_FRETE_ITEM(1, ID_ITEM_NOTA)) FROM NALVO_NFE.ITEM_NOTA)"),
                   {}),
            1000);
}

TEST_F(ServerRoutinesTest, QuotesAndConversionFactors) {
  const auto on = [](double day) { return data::Parameters{{"dia", Variant::date(day)}}; };
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(1, :dia)"), on(kJan13)),
            1);  // the national currency
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2, :dia)"), on(kJan11)), 7000);  // Sunday: Friday's
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2, :dia)"), on(kJan12 + 0.6)), 7100);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2, :dia)"), on(kDec09)),
            std::nullopt);                                                         // before any
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2, NULL)"), {}), 7100);  // no date: the latest
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2.0, :dia)"), on(kJan09)), 7000);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.VALOR_INDICE(2.5, :dia)"), on(kJan09)), std::nullopt);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(2, 1, :dia, NULL)"), on(kJan12)), 7100);
  // The server divides in decimals: the same factor to the last bits or so of a double.
  EXPECT_DOUBLE_EQ(
      number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(1, 2, :dia, NULL)"), on(kJan09)).value_or(0),
      1.0 / 7000);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(2, 3, :dia, NULL)"), on(kJan09)), 5);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(3, 3, :dia, NULL)"), on(kJan09)), 1);
  // A quote typed by the user for the target currency: the source at its latest quote.
  EXPECT_DOUBLE_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(1, 2, NULL, 8000)"), {}).value_or(0),
                   1.0 / 8000);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(3, 2, NULL, 7000)"), {}), 0.2);
  EXPECT_EQ(number(QStringLiteral("NALVO_FIN.CONVERSAO_MOEDAS2(2, 3, :dia, NULL)"), on(kDec09)),
            std::nullopt);
}

// The online accounting check refuses an entry without both accounts. The server undoes all the
// refused statement wrote, yet the finding must wait for the error dialog, which records it, once,
// through its session's own request; another session's request records nothing of it, and a reset
// forgets it.
TEST_F(ServerRoutinesTest, AccountingFindingsOutliveTheRefusedEntryInTheirOwnSession) {
  const auto run = [](data::Session& session, const char* sql) {
    session.execute(QString::fromUtf8(sql), {});
  };
  const auto recorded = [this] {
    return session_->execute(QStringLiteral("SELECT * FROM NALVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), {})
        .rows.size();
  };
  const char* const grava = "BEGIN NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;";
  run(*session_, "DELETE FROM NALVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
  std::string refusal;
  try {
    session_->execute(
        QStringLiteral(
            "INSERT INTO NALVO_FIS.LANCAMENTO_CONTABIL (SEQUENCIAL_LANCAMENTO, CODIGO_EMPRESA, DATA,"
            " CHAVE, ESPECIE, DOCUMENTO, CONTA_DEBITO, VALOR)"
            " VALUES (1, 1, :dia, 77, 'NOTA FISCAL', '100001', '1.1.01', 10)"),
        {{"dia", Variant::date(kJan09)}});
  } catch (const data::DatabaseError& error) {
    refusal = error.what();
  }
  EXPECT_NE(refusal.find("CTB_ONLINE"), std::string::npos) << refusal;
  EXPECT_EQ(session_->execute(QStringLiteral("SELECT COUNT(*) FROM NALVO_FIS.LANCAMENTO_CONTABIL"), {})
                .rows[0][0]
                .toDouble(),
            0);

  run(*test::openServerSession(routinesUrl()), grava);
  EXPECT_EQ(recorded(), 0u);
  run(*session_, grava);
  const data::ResultSet rows = session_->execute(
      QStringLiteral("SELECT ESPECIE || '|' || DOCUMENTO || '|' || CHAVE || '|' || DESCRICAO_ERRO || '|' ||"
                     " TO_CHAR(DATA, 'dd/mm/yyyy') FROM NALVO_FIS.INCONSISTENCIA_CONTABILIZACAO"),
      {});
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0][0].toString().toStdString(),
            "NOTA FISCAL|100001|77|Lançamento sem conta de crédito|09/01/2026");
  run(*session_, grava);
  EXPECT_EQ(recorded(), 1u);

  run(*session_,
      "BEGIN NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, NULL, 78, 'NOTA', '2', 'x'); "
      "END;");
  run(*session_, "BEGIN NALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;");
  run(*session_, grava);
  EXPECT_EQ(recorded(), 1u);
}

}  // namespace
