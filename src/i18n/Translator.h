#pragma once

#include "i18n/TranslationTable.h"

namespace i18n {

class TranslationTarget;

// Applies the texts of `language` (1 to kLanguageCount) of `table` to `window`: captions, hints,
// display labels, fonts, multi-line texts, other strings and collections, in that order. Empty
// texts, excluded properties and keys the window does not know are skipped.
void translateWindow(const TranslationTable& table, int language, TranslationTarget& window);

}  // namespace i18n
