/*
 * Checks how translateWindow turns a table and a language number into property settings on a
 * target. Each test passes a small table through the translate helper, which returns what a
 * RecordingTarget logged, and compares the components, properties, texts and their order. Between
 * them the tests fix the section order, the rows that are skipped, the rows that address the
 * window itself and the accepted language range.
 */
#include "RecordingTarget.h"
#include "i18n/TranslationTables.h"
#include "i18n/Translator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace test {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in Assignment's own
// namespace; otherwise a mismatch would print as raw bytes.
void PrintTo(const Assignment& a, std::ostream* out) {
  *out << "{" << a.component.toStdString() << ", " << a.property.toStdString() << ", " << a.text.toStdString()
       << "}";
}
}  // namespace test

namespace {

using i18n::Section;
using test::Assignment;

// Returns a copy of the log. An exception from translateWindow passes through, which the range
// test relies on.
std::vector<Assignment> translate(const i18n::TranslationTable& table, int language,
                                  const QString& className = "TF_Janela") {
  auto log = std::make_shared<std::vector<Assignment>>();
  test::RecordingTarget target(className, log);
  i18n::translateWindow(table, language, target);
  return *log;
}

// Stored out of order on purpose: the sections still apply captions, hints, display labels, fonts,
// multi-lines, other strings, collections; dialog captions never reach the window.
const i18n::TranslationTable kEverySection = {
    {Section::Collections, "rdjVendas.Properties.Items[0].Caption", {"Vendas", "Ventas", "Sales"}},
    {Section::OtherStrings, "lblTitulo.Caption", {"Título", "Título", "Title"}},
    {Section::DialogCaptions, "Warning", {"Warning", "Advertencia", "Warning"}},
    {Section::MultiLines, "mmAjuda.Lines", {"Ajuda", "Ayuda", "Help"}},
    {Section::Fonts, "lblTitulo", {"Arial", "Tahoma", "Verdana"}},
    {Section::DisplayLabels, "Q_RelatorioVALOR", {"Valor", "Valor", "Amount"}},
    {Section::Hints, "B_Sair", {"Fechar", "Cerrar", "Close"}},
    {Section::Captions, "B_Sair", {"&Sair", "&Salir", "E&xit"}},
};

TEST(Translator, AppliesTheSectionsInTheirFixedOrderAndNeverTheDialogCaptions) {
  // Captions, Hints and similar sections supply the property name themselves. A path key is split
  // at its first dot: rdjVendas.Properties.Items[0].Caption gives component rdjVendas and property
  // Properties.Items[0].Caption.
  const std::vector<Assignment> expected = {
      {"B_Sair", "Caption", "E&xit"},
      {"B_Sair", "Hint", "Close"},
      {"Q_RelatorioVALOR", "DisplayLabel", "Amount"},
      {"lblTitulo", "Font.Name", "Verdana"},
      {"mmAjuda", "Lines", "Help"},
      {"lblTitulo", "Caption", "Title"},
      {"rdjVendas", "Properties.Items[0].Caption", "Sales"},
  };
  EXPECT_EQ(translate(kEverySection, 3), expected);
}

TEST(Translator, AnEmptyCellLeavesThePropertyAsItIs) {
  // Language n reads cell n - 1. An empty string and a null cell both mean that nothing is set, so
  // language 3 sets nothing here, language 2 one text and language 1 two.
  const i18n::TranslationTable table = {
      {Section::Captions, "ppLabel17", {"ICMS", "IVA", ""}},
      {Section::OtherStrings, "lblMoeda.Caption", {"Moeda", "", nullptr}},
  };
  EXPECT_EQ(translate(table, 3), std::vector<Assignment>{});
  EXPECT_EQ(translate(table, 2), (std::vector<Assignment>{{"ppLabel17", "Caption", "IVA"}}));
  EXPECT_EQ(translate(table, 1),
            (std::vector<Assignment>{{"ppLabel17", "Caption", "ICMS"}, {"lblMoeda", "Caption", "Moeda"}}));
}

TEST(Translator, ExcludedPropertiesAreNeverSetWhereverTheyAppearInThePath) {
  // Of the seven rows two get through. SQL, DataField, FileName, EditMask and FieldName are held
  // back, even nested as in Columns[2].FieldName, while Caption of the same column is set.
  // DeviceType is not excluded and comes first because OtherStrings precede Collections.
  const i18n::TranslationTable table = {
      {Section::MultiLines, "Q_Relatorio.SQL", {"SELECT 1", "SELECT 2", "SELECT 3"}},
      {Section::OtherStrings, "dbeEmpresa.DataField", {"EMPRESA", "EMPRESA_ES", "COMPANY"}},
      {Section::OtherStrings, "SaveDialog1.FileName", {"a.xls", "b.xls", "c.xls"}},
      {Section::OtherStrings, "edtData.EditMask", {"!99/99/0000", "!99/99/0000", "!99/99/0000"}},
      {Section::Collections, "cxGrid.Columns[2].FieldName", {"VALOR", "VALOR", "AMOUNT"}},
      {Section::Collections, "cxGrid.Columns[2].Caption", {"Valor", "Valor", "Amount"}},
      {Section::OtherStrings, "PPR_ResultadoVenda.DeviceType", {"Screen", "Pantalla", "Screen"}},
  };
  const std::vector<Assignment> expected = {
      {"PPR_ResultadoVenda", "DeviceType", "Pantalla"},
      {"cxGrid", "Columns[2].Caption", "Valor"},
  };
  EXPECT_EQ(translate(table, 2), expected);
}

TEST(Translator, OnlyAFirstRowKeyedByTheWindowsOwnClassSetsTheWindow) {
  // An empty component name stands for the window itself. The first Captions row and the first
  // Fonts row carry the window's class and reach it. The second Captions row comes too late, the
  // Hints row has another class, and DisplayLabels gives no window property even from its first
  // row.
  const i18n::TranslationTable table = {
      {Section::Captions, "TF_Janela", {"Janela", "Ventana", "Window"}},
      {Section::Captions, "TF_Janela", {"Outra", "Otra", "Other"}},
      {Section::Hints, "TF_Outra", {"Dica", "Pista", "Tip"}},
      {Section::DisplayLabels, "TF_Janela", {"Rótulo", "Etiqueta", "Label"}},
      {Section::Fonts, "TF_Janela", {"Arial", "Tahoma", "Verdana"}},
  };
  const std::vector<Assignment> expected = {
      {"", "Caption", "Window"},
      // Any other row names a component, which this window does not have.
      {"TF_Janela", "Caption", "Other"},
      {"TF_Outra", "Hint", "Tip"},
      {"TF_Janela", "DisplayLabel", "Label"},
      {"", "Font.Name", "Verdana"},
  };
  EXPECT_EQ(translate(table, 3), expected);
}

TEST(Translator, KeysWithoutAPropertyAreSkippedInPathSections) {
  // A path needs text on both sides of the dot: the first key has no dot, the second no component
  // and the third no property.
  const i18n::TranslationTable table = {
      {Section::OtherStrings, "lblTitulo", {"Título", "Título", "Title"}},
      {Section::OtherStrings, ".Caption", {"Título", "Título", "Title"}},
      {Section::MultiLines, "mmAjuda.", {"Ajuda", "Ayuda", "Help"}},
  };
  EXPECT_EQ(translate(table, 3), std::vector<Assignment>{});
}

TEST(Translator, TheReportTitleRowAppliesOnlyToTheBaseFormItself) {
  const i18n::TranslationTable& table = *i18n::translationTableOf("TF_Print_Form5");
  // Gives the text set on the window itself, found by its empty component name. With no such row
  // it returns a null QString, which compares equal to "".
  const auto titleOf = [&](const QString& className) {
    for (const Assignment& a : translate(table, 3, className))
      if (a.component.isEmpty()) return a.text;
    return QString();
  };
  EXPECT_EQ(titleOf("TF_Print_Form5"), "Report");
  // The derived form uses the same table under its own class name, so the title row no longer
  // matches the window and its title stays untouched.
  EXPECT_EQ(titleOf("TF_RDemonstrativoResultadoVendaNovo"), "");
}

TEST(Translator, ALanguageOutsideTheTableIsRefused) {
  // The two numbers next to the valid range of 1 to 3, one on each side.
  for (const int language : {0, 4}) EXPECT_THROW(translate(kEverySection, language), std::out_of_range);
}

}  // namespace
