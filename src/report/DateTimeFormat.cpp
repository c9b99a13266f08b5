/*
 * Writes a date and time by walking the format one quoted text or one run of equal characters at a
 * time, ignoring letter case and carrying only afterHour from run to run.
 */
#include "report/DateTimeFormat.h"

namespace report {

namespace {
QString padded(int value, int width) {
  return QString::number(value).rightJustified(width, QLatin1Char('0'));
}
}  // namespace

QString formatDateTime(const QDateTime& value, const QString& format) {
  const QDate date = value.date();
  const QTime time = value.time();
  QString out;
  bool afterHour = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // Without a closing quote the rest of the format is text; stop + 1 then lies past the end
      // and finishes the loop.
      const qsizetype end = format.indexOf(format[i], i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      out += format.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run].toLower() == c) ++run;
    const int width = run >= 2 ? 2 : 1;
    switch (c.unicode()) {
      case 'd':
        out += padded(date.day(), width);
        break;
      case 'm':
        out += padded(afterHour ? time.minute() : date.month(), width);
        break;
      case 'y':
        // Fewer than four letters give two digits: 2005 prints as 05.
        out += run >= 4 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        break;
      case 'h':
        out += padded(time.hour(), width);
        break;
      case 'n':
        out += padded(time.minute(), width);
        break;
      case 's':
        out += padded(time.second(), width);
        break;
      default:
        out += format.mid(i, run);
        break;
    }
    // Separators and quoted text leave the flag alone, so the mm of hh:mm still means minutes.
    if (c.isLetter()) afterHour = c == QLatin1Char('h');
    i += run;
  }
  return out;
}

}  // namespace report
