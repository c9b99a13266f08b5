#pragma once

#include <QString>

#include <optional>

namespace data {

// The module's number and date formats: the workstation's decimal and thousands separators and
// the short date "dd/mm/yyyy" set when the module starts.
struct NumberFormat {
  QChar decimal = QLatin1Char(',');
  QChar thousands = QLatin1Char('.');
};

class Formats {
 public:
  static const NumberFormat& number();
  static void setNumber(const NumberFormat& format);
  // Reads the separators of the system locale (what the ERP took from the workstation).
  static void useSystemSeparators();

  static QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }

  // Plain number text with the module's decimal separator and no grouping ("1234,5").
  static QString formatNumber(double value);
  // Accepts the module's decimal separator or "." and optional thousands separators.
  static std::optional<double> parseNumber(const QString& text);

  // Day numbers (day 0 = 30/12/1899) to and from text.
  static QString formatDate(double days);                 // dd/mm/yyyy
  static QString formatDateTime(double days);             // dd/mm/yyyy hh:nn:ss
  static QString formatDateTimeShort(double days);        // dd/mm/yyyy hh:nn
  static std::optional<double> parseDate(const QString& text);  // dd/mm/yyyy [hh:nn[:ss]]
  static double fromYmd(int year, int month, int day);
  // The workstation's clock; tests may replace it (nullptr restores the real one).
  static double now();
  static void setClock(double (*clock)());
};

}  // namespace data
