#pragma once

#include <QDateTime>
#include <QString>

namespace report {

// Date-time text in the ERP's notation: d dd, m mm (minutes right after an hour), yy yyyy, h hh,
// n nn, s ss; text in quotes and other characters as written. "dd/mm/yyyy hh:nn" -> "05/03/2024 14:07".
QString formatDateTime(const QDateTime& value, const QString& format);

}  // namespace report
