/*
 * Compares two query results inside a gtest test and reports the first cell that differs.
 * expectSameRows checks the columns, has comparableOrder line up the rows of each table, then
 * walks both lists in step through sameCell. The text from cellText serves exact comparison, the
 * keys that group and sort tied rows, and the failure message. The row lists hold pointers into
 * the two tables, so those must stay unchanged during the check.
 */
#include "support/SameRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace test {

QString cellText(const data::Variant& cell) {
  if (cell.isNull() || cell.isEmpty()) return QStringLiteral("null");
  if (cell.isText()) return QStringLiteral("text ") + cell.toString();
  const QString kind = cell.isDate() ? QStringLiteral("date ") : QStringLiteral("number ");
  // Seventeen significant digits tell any two different doubles apart, so comparing the text is as
  // strict as comparing the values.
  return kind + QString::number(cell.toDouble(), 'g', 17);
}

Agreement agreementOn(Backend backend) {
  return backend == Backend::Embedded ? Agreement::Exact : Agreement::FourteenDigits;
}

namespace {

bool sameCell(const data::Variant& a, const data::Variant& b, Agreement agreement) {
  const bool numbers = !a.isNull() && !a.isEmpty() && !a.isText() && a.isDate() == b.isDate() &&
                       !b.isNull() && !b.isEmpty() && !b.isText();
  // The kind prefix in the text keeps a date from matching a plain number of the same value, even
  // under FourteenDigits.
  if (agreement == Agreement::Exact || !numbers) return cellText(a) == cellText(b);
  const double x = a.toDouble(), y = b.toDouble();
  // The bound scales with the larger value: around 200 it is about 2e-12, so a gap of 1e-12 passes
  // and 1e-11 fails. Two zeros pass because the comparison includes equality.
  return std::fabs(x - y) <= 1e-14 * std::max(std::fabs(x), std::fabs(y));
}

// The rows in the order they came, except that rows tying on the order columns are put in one order.
std::vector<const std::vector<data::Variant>*> comparableOrder(const Table& table,
                                                               const QStringList& orderColumns) {
  std::vector<const std::vector<data::Variant>*> rows;
  if (orderColumns.isEmpty()) {
    for (const auto& row : table.rows) rows.push_back(&row);
    return rows;
  }
  std::vector<qsizetype> columns;
  for (const QString& name : orderColumns) columns.push_back(table.columns.indexOf(name));
  std::vector<std::tuple<QString, QString, const std::vector<data::Variant>*>> keyed;  // ORDER BY, row
  for (const auto& row : table.rows) {
    QStringList key, cells;
    for (qsizetype c : columns) key << (c >= 0 ? cellText(row[static_cast<size_t>(c)]) : QString());
    for (const data::Variant& cell : row) cells << cellText(cell);
    keyed.emplace_back(key.join(QLatin1Char('|')), cells.join(QLatin1Char('|')), &row);
  }
  // Only neighbouring rows with equal keys are sorted: keys arriving as B, A, A keep B first, so a
  // difference in the order of the keys still shows.
  for (auto run = keyed.begin(); run != keyed.end();) {
    const auto end =
        std::find_if(run, keyed.end(), [&](const auto& r) { return std::get<0>(r) != std::get<0>(*run); });
    std::sort(run, end);
    run = end;
  }
  for (const auto& entry : keyed) rows.push_back(std::get<2>(entry));
  return rows;
}

}  // namespace

void expectSameRows(const Table& expected, const Table& actual, Agreement agreement,
                    const QStringList& orderColumns) {
  EXPECT_EQ(actual.columns.join(',').toStdString(), expected.columns.join(',').toStdString());
  if (actual.columns != expected.columns) return;
  const auto want = comparableOrder(expected, orderColumns), got = comparableOrder(actual, orderColumns);
  EXPECT_EQ(got.size(), want.size());
  for (size_t r = 0; r < std::min(want.size(), got.size()); ++r) {
    for (size_t c = 0; c < want[r]->size(); ++c) {
      const data::Variant &w = (*want[r])[c], &g = (*got[r])[c];
      if (sameCell(g, w, agreement)) continue;
      ADD_FAILURE() << "row " << r << ", " << expected.columns[static_cast<qsizetype>(c)].toStdString()
                    << ": " << cellText(g).toStdString() << " instead of " << cellText(w).toStdString();
      return;
    }
  }
}

}  // namespace test
