#pragma once

#include "i18n/TranslationTable.h"

#include <QString>

namespace i18n {

// The translation table of the window class `className` (without namespace), or null when the
// class carries none.
const TranslationTable* translationTableOf(const QString& className);

}  // namespace i18n
