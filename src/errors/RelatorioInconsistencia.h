#pragma once

namespace report {
class DataSet;
class Report;
}  // namespace report

namespace errors {

// The printed inconsistency listing on A4 portrait: title, company and period lines, the column
// headings, one stretching line per inconsistency, and the page footer. The company and period
// values are the elements "pplbEmpresa" and "pplbPeriodo".
void declaraRelatorioInconsistencia(report::Report& relatorio, report::DataSet& linhas);

}  // namespace errors
