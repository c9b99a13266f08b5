/*
 * Checks the ERP helper functions by the SQL they send and by what they make of the rows they get
 * back. The helpers are called without a database argument and their statements land in the
 * fixture's fake driver. A test sets a canned answer, calls the helper, then compares the recorded
 * text and parameters. An answer stays in force until it is replaced, and the calls add up until
 * they are cleared.
 */
#include "FakeDriver.h"

#include "data/Database.h"
#include "data/Helpers.h"

#include <gtest/gtest.h>

namespace {

using data::Variant;

class HelpersTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();
  data::Database database{"Data_Base", std::make_shared<test::FakeDriver>(log)};

  // Makes every later statement, whatever its text, return these rows. The lambda keeps its own
  // copies, since it runs after this method has returned.
  void answerWith(QStringList columns, std::vector<data::Row> rows) {
    log->answer = [columns, rows](const QString&, const data::Parameters&) {
      data::ResultSet result;
      result.columns = columns;
      result.rows = rows;
      return result;
    };
  }
};

TEST_F(HelpersTest, NomeEmpresaNeedsNoQueryForAllCompanies) {
  // Zero and negative numbers stand for all companies and are answered without touching the
  // database.
  EXPECT_EQ(data::NomeEmpresa(0), "<Todas>");
  EXPECT_EQ(data::NomeEmpresa(-5), "<Todas>");
  EXPECT_TRUE(log->calls.empty());
  answerWith({"NOME"}, {{Variant::text("Alvorada Ltda")}});
  // The name comes back in capitals, whatever its case in the row.
  EXPECT_EQ(data::NomeEmpresa(3), "ALVORADA LTDA");
  ASSERT_EQ(log->calls.size(), 1u);
  EXPECT_EQ(log->calls[0].sql, "select RAZAO_SOCIAL NOME from NALVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  EXPECT_EQ(log->calls[0].params[0].second, Variant::real(3));
  // A company that is not found gives an empty name, not an error.
  answerWith({"NOME"}, {});
  EXPECT_EQ(data::NomeEmpresa(9), "");
}

TEST_F(HelpersTest, InsereClausulaInChoosesTheColumnByKind) {
  struct Case {
    Variant value;
    const char* columnLine;  // nullptr: refused
  };
  // Not every whole number is accepted: 16-bit and 32-bit integers and bytes go to the number
  // column, but the 64-bit and word kinds are refused, as are booleans, nulls and the empty
  // variant.
  const Case cases[] = {
      {Variant::int16(7), "NUMERO ) "},       {Variant::int32(7), "NUMERO ) "},
      {Variant::byte(7), "NUMERO ) "},        {Variant::single(1.5f), "NUMERO ) "},
      {Variant::real(1.5), "NUMERO ) "},      {Variant::currency(1.5), "NUMERO ) "},
      {Variant::date(46371), "DATA )"},       {Variant::text("SP"), "CARACTER ) "},
      {Variant::int64(7), nullptr},           {Variant::word(7), nullptr},
      {Variant::boolean(true), nullptr},      {Variant::null(), nullptr},
      {Variant(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.value.type()));
    // Cleared for each case so that the single call counted below belongs to this value.
    log->calls.clear();
    if (c.columnLine == nullptr) {
      try {
        data::InsereClausulaIn(2, c.value);
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
      }
      EXPECT_TRUE(log->calls.empty()) << "nothing runs before the refusal";
      continue;
    }
    data::InsereClausulaIn(2, c.value);
    ASSERT_EQ(log->calls.size(), 1u);
    EXPECT_EQ(log->calls[0].sql,
              QString("INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , \n%1\nVALUES ( :CHAVE , :DADOS )").arg(c.columnLine));
    EXPECT_EQ(log->calls[0].params[0].second, Variant::int64(2));
    // The value is bound as text even for the number and date columns; only the column name
    // depends on its kind.
    EXPECT_EQ(log->calls[0].params[1].second, Variant::text(c.value.toString()));
  }
}

TEST_F(HelpersTest, ValorCampoAndValorConfiguracaoGiveNullWithoutRow) {
  answerWith({"NOME"}, {});
  EXPECT_TRUE(data::ValorCampo("nalvo_mat.almoxarifado", "nome", "codigo_almoxarifado", "", Variant::real(99)).isNull());
  // Table and column names go into the statement as they are given, while the key is bound, and as
  // text: the real 99 arrives as "99".
  EXPECT_EQ(log->calls.back().sql, "SELECT nome FROM nalvo_mat.almoxarifado WHERE codigo_almoxarifado = :1");
  EXPECT_EQ(log->calls.back().params[0].second, Variant::text("99"));
  EXPECT_TRUE(data::ValorConfiguracao("MOEDA_NACIONAL").isNull());
  answerWith({"NOME"}, {{Variant::text("Central")}});
  EXPECT_EQ(data::ValorCampo("t", "nome", "k", "ativo = 'S'", Variant::text("1")), Variant::text("Central"));
  // The extra condition is put in parentheses, so that an OR inside it could not loosen the test
  // on the key.
  EXPECT_EQ(log->calls.back().sql, "SELECT nome FROM t WHERE k = :1\nAND (ativo = 'S')");
}

// Four ways to have no logo give the same empty result: no row, a null, bytes that are no image,
// and a query that throws. The exception does not reach the caller.
TEST_F(HelpersTest, LogotipoEmpresaIsNoneWithoutLogoOrOnFailure) {
  answerWith({"LOGOTIPO"}, {});
  EXPECT_FALSE(data::LogotipoEmpresa().has_value());
  answerWith({"LOGOTIPO"}, {{Variant::null()}});
  EXPECT_FALSE(data::LogotipoEmpresa().has_value());
  answerWith({"LOGOTIPO"}, {{Variant::bytes("not an image")}});
  EXPECT_FALSE(data::LogotipoEmpresa().has_value());
  log->answer = [](const QString&, const data::Parameters&) -> data::ResultSet {
    throw std::runtime_error("ORA-00942: table or view does not exist");
  };
  EXPECT_FALSE(data::LogotipoEmpresa().has_value());
}

TEST_F(HelpersTest, LeParametrosSessaoReadsThenConsumesTheRows) {
  answerWith({"NAME", "C_VALUE", "N_VALUE"}, {{Variant::text("*BDE*LANGUAGE"), Variant::text("2"), Variant::real(1)},
                                              {Variant::text("*BDE*DEFAULT COMPANY"), Variant::text("4"), Variant::real(2)}});
  // The `*BDE*` prefix is dropped and each row becomes a name=value line, in the order in which
  // the rows came.
  EXPECT_EQ(data::LeParametrosSessao(), "LANGUAGE=2\nDEFAULT COMPANY=4\n");
  ASSERT_EQ(log->calls.size(), 2u);
  // The rows are deleted only after they have been read, as the second statement.
  EXPECT_TRUE(log->calls[1].sql.startsWith("delete nalvo.nalvo_session"));
  log->calls.clear();
  log->answer = [](const QString&, const data::Parameters&) -> data::ResultSet { throw std::runtime_error("read failed"); };
  EXPECT_THROW(data::LeParametrosSessao(), std::runtime_error);
  // The one call is the failed read, which the fake records before it throws.
  EXPECT_EQ(log->calls.size(), 1u) << "nothing is deleted when the read fails";
}

TEST_F(HelpersTest, EmpresaAtualIsA32BitInteger) {
  answerWith({"EMPRESA"}, {{Variant::real(3)}});
  // The driver delivers a real 3, and the helper turns it into the integer kind.
  EXPECT_EQ(data::EmpresaAtual(), Variant::int32(3));
  EXPECT_EQ(data::Iif(Variant::boolean(true), Variant::text("a"), Variant::text("b")), Variant::text("a"));
  // A condition need not be a boolean: an integer 0 counts as false and picks the second value.
  EXPECT_EQ(data::Iif(Variant::int32(0), Variant::text("a"), Variant::text("b")), Variant::text("b"));
}

}  // namespace
