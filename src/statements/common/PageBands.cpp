/*
 * Builds the page header and footer pieces that the layouts share, by appending positioned
 * elements to a report band. Elements given a name can be set later by the print run, and fields
 * without a dataset can be pointed at one by readPageBandsFrom. That function sees only what the
 * bands already hold, so it has to come after they are filled. captionByKind likewise changes an
 * element that is already in its footer.
 */
#include "statements/common/PageBands.h"

#include "report/DataSet.h"
#include "statements/common/ColumnTable.h"

namespace statements::common {

using report::Align;
using report::Element;

void addFilter(report::Band& band, double x, double captionWidth, double valueWidth, int line,
               const HeaderFilter& filter) {
  const double y = kFilterTop + line * kFilterLine;
  const report::Box value{x + captionWidth, y, valueWidth, kFilterLine};
  Element caption = Element::label({x, y, captionWidth, kFilterLine}, QString::fromUtf8(filter.caption))
                        .withFont(captionFont());
  if (filter.captionName) caption.named(*filter.captionName);
  band.add(caption);
  // A column, when given, wins over the text, which is then ignored.
  Element shown = (filter.column ? Element::field(value, QString::fromLatin1(filter.column))
                                 : Element::label(value, filter.text))
                      .withFont(valueFont());
  if (filter.valueName) shown.named(*filter.valueName);
  band.add(shown);
}

void readPageBandsFrom(report::Report& report, report::DataSet* echo) {
  // Fields that already have a dataset keep it, and elements of other kinds are passed over.
  for (report::Band* band : {&report.pageHeader, &report.pageFooter})
    for (Element& e : band->elements)
      if (e.kind == report::ElementKind::Field && e.dataSet == nullptr) e.from(echo);
}

void addCheck(report::Band& band, double x, int line, const QString& name, const QString& caption) {
  const double y = kFilterTop + line * kFilterLine;
  // The mark is 2.4 high and starts 0.3 below the line's top, which leaves 0.3 under it in the
  // line height of 3.
  band.add(Element::checkMark({x, y + 0.3, 2.4, 2.4}).named(name));
  band.add(Element::label({x + 3, y, 27, kFilterLine}, caption).withFont(captionFont()));
}

void addLogoAndTitle(report::Band& band, const report::Box& titleBox, report::Align titleAlign) {
  band.name = QStringLiteral("ppHeaderBand");
  band.add(Element::picture({0, 0, 40, 9}).named(kLogo));
  report::Font title;
  title.size = 16;
  title.bold = true;
  band.add(Element::label(titleBox, QStringLiteral("Demonstrativo de Resultado de Venda"))
               .withFont(title)
               .aligned(titleAlign));
}

report::Element captionBar(double y, double width, const QString& caption) {
  return Element::label({0, y, width, 4}, caption).withFont(groupFont()).framed(report::Frame::all());
}

void captionByKind(report::Band& footer, std::size_t caption, report::DataSet* returns) {
  footer.elements[caption].named(QStringLiteral("lblTotalTipo"));
  // Runs just before the footer prints, so the text follows the returns' row current at that
  // moment. It finds the element by the name given above, and `returns` must still exist by then.
  footer.beforePrint = [returns](report::Band& band) {
    band.element(QStringLiteral("lblTotalTipo")).text =
        QStringLiteral("Total ") + returns->value(QStringLiteral("DESCRICAO_TIPO")).toString() +
        QLatin1Char(':');
  };
}

void addPageFooter(report::Report& report, bool userCaption) {
  report::Band& band = report.pageFooter;
  // Read at this call, so the page has to be set up first. With a width of 280, the page caption
  // starts at 250 and the number fills 264 to 280.
  const double width = report.page.printableWidth();
  band.name = QStringLiteral("ppFooterBand");
  band.height = 5;
  report::Font text;
  text.size = 8;
  band.add(Element::line(0, 0.5, width, 0.5));
  band.add(Element::label({0, 1, 40, 3.5}, QStringLiteral("TAVRENNO Software")).withFont(text));
  if (userCaption) band.add(Element::label({80, 1, 14, 3.5}, QStringLiteral("Usuário:")).withFont(text));
  band.add(Element::field({94, 1, 40, 3.5}, QStringLiteral("USUARIO")).withFont(text));
  band.add(Element::label({160, 1, 14, 3.5}, QStringLiteral("Emissão:")).withFont(text));
  band.add(Element::system({174, 1, 30, 3.5}, report::SystemValue::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"))
               .withFont(text));
  band.add(Element::label({width - 30, 1, 14, 3.5}, QStringLiteral("Página:")).withFont(text));
  band.add(Element::system({width - 16, 1, 16, 3.5}, report::SystemValue::PageNumber)
               .withFont(text)
               .aligned(Align::Right));
}

}  // namespace statements::common
