/*
 * Declares the printed listing as a page header, a detail band and a page footer, and binds the
 * rows to the body. One column table drives both the headings and the detail fields, so a column
 * added there appears in both. The company and period labels start empty and carry names, by which
 * the form fills them before printing.
 */
#include "errors/RelatorioInconsistencia.h"

#include "report/Report.h"

namespace errors {
namespace {

using report::Align;
using report::Element;
using report::Font;

// Positions in mm from the left margin.
constexpr double kLargura = 202.142;

struct Coluna {
  const char* titulo;
  // The heading has a position of its own, since its label is not aligned like the field. Chave's
  // right-aligned field spans 30.956 to 48.419 mm, and its heading starts at 40.217 to sit over
  // the digits.
  double tituloX;
  const char* campo;
  double x, largura;
  Align alinhamento;
};

// Each field ends before the next begins: Data stops at 13.229 + 16.933 = 30.162 and Chave starts
// at 30.956. The last one ends at 193.411, inside kLargura.
const Coluna kColunas[] = {
    {"Empresa", 0.794, "CODIGO_EMPRESA", 0.529, 11.113, Align::Right},
    {"Data", 13.229, "DATA", 13.229, 16.933, Align::Left},
    {"Chave", 40.217, "CHAVE", 30.956, 17.463, Align::Right},
    {"Espécie", 49.477, "ESPECIE", 49.213, 35.983, Align::Left},
    {"Documento", 86.519, "DOCUMENTO", 86.519, 20.638, Align::Left},
    {"Descrição", 107.95, "DESCRICAO_ERRO", 107.95, 85.461, Align::Left},
};
const char* const kColunaQueEstica = "DESCRICAO_ERRO";

Font fonte(double pontos, bool negrito = false, bool italico = false) {
  Font f;
  f.size = pontos;
  f.bold = negrito;
  f.italic = italico;
  return f;
}

void declaraCabecalho(report::Band& cabecalho) {
  // Assigning a new band drops whatever the old one held, so declaring again does not double the
  // elements.
  cabecalho = report::Band(QStringLiteral("Cabecalho"), 38.1);
  cabecalho.add(
      Element::label({99.748, 11.377, 97.102, 6}, QStringLiteral("Relação Inconsistências Contabilização"))
          .withFont(fonte(14, true))
          .aligned(Align::Right));
  cabecalho.add(Element::line(0, 18.256, kLargura, 18.256));
  const Font italico = fonte(9, false, true);
  cabecalho.add(Element::label({0.794, 20.638, 14, 4}, QStringLiteral("Empresa:")).withFont(italico));
  cabecalho.add(
      Element::label({15.61, 20.638, 180, 4}, {}).named(QStringLiteral("pplbEmpresa")).withFont(italico));
  cabecalho.add(Element::label({2.117, 25.4, 13, 4}, QStringLiteral("Período:")).withFont(italico));
  cabecalho.add(
      Element::label({15.61, 25.4, 180, 4}, {}).named(QStringLiteral("pplbPeriodo")).withFont(italico));
  // These two rules frame the headings, which run from 33.338 to 33.338 + 3.6 = 36.938 mm.
  cabecalho.add(Element::line(0, 32.808, kLargura, 32.808));
  cabecalho.add(Element::line(0, 37.306, kLargura, 37.306));
  for (const Coluna& coluna : kColunas)
    cabecalho.add(Element::label({coluna.tituloX, 33.338, 25, 3.6}, QString::fromUtf8(coluna.titulo))
                      .withFont(fonte(8)));
}

void declaraDetalhe(report::Band& detalhe) {
  detalhe = report::Band(QStringLiteral("Detalhe"), 3.704);
  for (const Coluna& coluna : kColunas) {
    Element& campo =
        detalhe.add(Element::field({coluna.x, 0, coluna.largura, 3.704}, QLatin1String(coluna.campo))
                        .withFont(fonte(8))
                        .aligned(coluna.alinhamento));
    // The names are compared by their characters, not by pointer. A long description wraps instead
    // of being cut at the column's width.
    if (qstrcmp(coluna.campo, kColunaQueEstica) == 0) campo.wrapping();
  }
}

void declaraRodape(report::Band& rodape) {
  rodape = report::Band(QStringLiteral("Rodape"), 5.027);
  const Font texto = fonte(9);
  rodape.add(Element::line(0, 0, kLargura, 0));
  rodape.add(Element::label({0, 0.529, 80, 4}, QStringLiteral("Nalvo - Sistemas Corporativos - RB"))
                 .withFont(texto));
  rodape.add(Element::label({138.377, 0.529, 15, 4}, QStringLiteral("Emissão:")).withFont(texto));
  rodape.add(Element::system({153.723, 0.529, 22, 4}, report::SystemValue::PrintDateTime,
                             QStringLiteral("dd/mm/yyyy"))
                 .withFont(texto));
  rodape.add(Element::label({178.859, 0.529, 10, 4}, QStringLiteral("Pag.:")).withFont(texto));
  // The width is what remains up to kLargura, 7.144 mm, so the right-aligned number ends flush
  // with the rule above.
  rodape.add(Element::system({194.998, 0.529, kLargura - 194.998, 4}, report::SystemValue::PageNumber)
                 .withFont(texto)
                 .aligned(Align::Right));
}

}  // namespace

void declaraRelatorioInconsistencia(report::Report& relatorio, report::DataSet& linhas) {
  relatorio.page = report::PageSetup::a4(report::Orientation::Portrait);
  relatorio.page.width = 210.079;
  relatorio.page.height = 296.863;
  relatorio.page.marginBottom = 19.05;
  declaraCabecalho(relatorio.pageHeader);
  declaraDetalhe(relatorio.body.detail);
  declaraRodape(relatorio.pageFooter);
  // Only the address is kept, so the data set must outlive every rendering of the report.
  relatorio.body.dataSet = &linhas;
}

}  // namespace errors
