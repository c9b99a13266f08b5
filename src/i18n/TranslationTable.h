#pragma once

#include <array>
#include <vector>

namespace i18n {

// The sections of a window's translation table, in their stored order.
enum class Section {
  Captions,        // key: component; the section's first row may name the window by its class
  Hints,           // key: component; first row as for captions
  DisplayLabels,   // key: data field
  Fonts,           // key: component; first row as for captions; the value is a font name
  MultiLines,      // key: component.property
  DialogCaptions,  // key: English name of a standard dialog caption or button; never applied to a window
  OtherStrings,    // key: component.property
  Collections,     // key: component.property path with item index, e.g. rdjVendas.Properties.Items[0].Caption
};

inline constexpr int kLanguageCount = 3;

// One row: its key and one text per language (1 Portuguese, 2 Spanish, 3 English; UTF-8). An empty
// text leaves the property as it is.
struct TranslationRow {
  Section section;
  const char* key;
  std::array<const char*, kLanguageCount> texts;
};

using TranslationTable = std::vector<TranslationRow>;

}  // namespace i18n
