#pragma once

#include "statements/billing/BillingQueries.h"
#include "statements/common/ColumnTable.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

namespace statements::billing::layouts {

// Display masks of the billing statement layouts.
inline const QString kInteger = QStringLiteral("#,0;-#,0");
inline const QString kThree = QStringLiteral("#,0.000;-#,0.000");
inline const QString kTwo = QStringLiteral("#,0.00;-#,0.00");
inline const QString kPercentText = QStringLiteral("0.00 %");

// Detail, footer and summary rows: those of the statement kit (6 pt narrow, totals bold); the line
// summary 7 pt.
report::Font rowFont();
report::Font rowTotalFont();
report::Font lineSummaryFont(bool bold);

// The currency column: the symbol of the chosen currency, or the price table when it is shown (the
// customer edition has no price table).
struct CurrencyColumn {
  bool tabelaPreco = false;
  QString field() const {
    return tabelaPreco ? QStringLiteral("NUMERO_TABELA") : QStringLiteral("CIFRA_CONVERSAO");
  }
};

// The columns of the sales layouts, "Produto" first; the analytic one adds "Documento" after it
// and heads the discounts "Descontos". The customer edition heads the margin "Margem de" /
// "Contribuição R$" and has no "%" column after it. Each number column's share is its width in mm
// (ColumnTable::fitted).
enum class SalesKind { Analitico, Sintetico };
// `taxCaption` heads the ICMS column ("ICMS", in Spanish "IVA").
std::vector<common::Column> salesColumns(SalesKind kind, BillingEdition edition,
                                         const CurrencyColumn& currency, const QString& taxCaption);

// A cell that the customer edition prints differently from the billing statement: in the row
// `which` (a member of a layout's table of cells) of the column whose detail cell is `detail`.
template <typename Cells>
struct EditionCell {
  const char* detail;
  const char* Cells::*which;
  const char* text;
};

// The text of cell `which` of column `c`, the edition's when `tessal` names it differently.
template <typename Cells, std::size_t N>
const char* cellText(const Cells& c, const char* Cells::*which, const EditionCell<Cells> (&edition)[N],
                     bool tessal) {
  if (tessal) {
    for (const EditionCell<Cells>& e : edition)
      if (e.which == which && qstrcmp(e.detail, c.detail) == 0) return e.text;
  }
  return c.*which;
}

// Whether the column of `detail` prints: the customer edition has no "%" column.
inline bool printsColumn(const char* detail, bool tessal) {
  return !tessal || qstrcmp(detail, "PERC_LIQUIDO_ITEM") != 0;
}

// The columns of the returns listings: those of the sales layout of `kind`, so that each returns
// figure sits under its sales heading, headed for the returns; the columns of figures returns do not
// have (document, term, margin, percentage) stay blank, the discount position has no heading. The
// sub-reports head the accessory expenses "Despesas Acessórias".
struct ReturnsHeadings {
  QString quantityMask;
  QString taxCaption;  // heads the ICMS column
  bool subReport;
};
std::vector<common::Column> returnsColumns(SalesKind kind, BillingEdition edition,
                                           const CurrencyColumn& currency, const ReturnsHeadings& headings);
// A returns row's cells, one per figure returns have, placed under the number columns of
// returnsColumns(kind, edition, ...).
std::vector<QString> underSalesColumns(SalesKind kind, BillingEdition edition, std::vector<QString> cells);

}  // namespace statements::billing::layouts
