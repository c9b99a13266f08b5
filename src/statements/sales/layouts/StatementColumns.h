#pragma once

#include "statements/common/ColumnTable.h"

namespace statements::sales::layouts {

using common::Column;
using common::ColumnTable;
using common::groupFont;
using common::numberFont;
using common::totalFont;

// Display masks of the statement layouts.
inline const QString kInteger = QStringLiteral("#,0;-#,0");
inline const QString kMoney = QStringLiteral("#,0.000;-#,0.000");
inline const QString kPrice = QStringLiteral("#,0.00;-#,0.00");
inline const QString kPercentText = QStringLiteral("0.00 %");

// Positions of the sales columns (index in salesColumns()).
enum SalesColumn { kPrazoMedio = 4, kDesconto = 11 };

// The nineteen columns of the sales layouts, "Produto" first.
enum class Headings { Analitico, Sintetico, Devolucoes };
std::vector<Column> salesColumns(Headings headings);
// The sixteen columns of the returns-only layouts; `quantityMask` differs between the analytic one
// and the others.
std::vector<Column> returnsOnlyColumns(const QString& quantityMask);

}  // namespace statements::sales::layouts
