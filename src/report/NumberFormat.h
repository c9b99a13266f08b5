#pragma once

#include <QChar>

namespace report {

// The workstation's separators that printed numbers use; the caller copies them from its own settings.
struct NumberFormat {
  QChar decimal = QLatin1Char(',');
  QChar thousands = QLatin1Char('.');
};

}  // namespace report
