/*
 * Walks a translation table and hands its texts for one language to a window through
 * TranslationTarget. translateWindow makes one pass over the table per section; for each row with
 * a text, addressOf splits the key into component and property, and excluded can still veto the
 * property before setProperty is called. Nothing is remembered between calls.
 */
#include "i18n/Translator.h"

#include "i18n/TranslationTarget.h"

#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

namespace i18n {

namespace {

// Never translated, whatever a table holds: names, paths, masks and statements the program relies on.
const QStringList kExcludedProperties = {
    "Category",          "SecondaryShortCuts", "HelpKeyword", "InitialDir",          "ActivePage",
    "ImeName",           "DefaultExt",         "FileName",    "FieldName",           "PickList",
    "DisplayFormat",     "EditMask",           "KeyList",     "LookupDisplayFields", "DropDownSpecRow",
    "TableName",         "DatabaseName",       "IndexName",   "MasterFields",        "SQL",
    "DeleteSQL",         "UpdateSQL",          "ModifySQL",   "KeyFields",           "LookupKeyFields",
    "LookupResultField", "DataField",          "KeyField",    "ListField",
};

// Rows are applied in this order whatever their order in the table, so when two sections address
// the same property, the later one here has the last word.
constexpr Section kApplyOrder[] = {Section::Captions,   Section::Hints,      Section::DisplayLabels,
                                   Section::Fonts,      Section::MultiLines, Section::OtherStrings,
                                   Section::Collections};

// The property a section sets when its key is a component alone; none when the key carries the path.
const char* fixedProperty(Section section) {
  switch (section) {
    case Section::Captions:
      return "Caption";
    case Section::Hints:
      return "Hint";
    case Section::DisplayLabels:
      return "DisplayLabel";
    case Section::Fonts:
      return "Font.Name";
    default:
      return nullptr;
  }
}

bool firstRowMayNameWindow(Section section) {
  return section == Section::Captions || section == Section::Hints || section == Section::Fonts;
}

// Any step of the path ("Columns[2].FieldName") naming an excluded property excludes it.
bool excluded(const QString& path) {
  for (QString step : path.split(QLatin1Char('.'))) {
    const qsizetype index = step.indexOf(QLatin1Char('['));
    // Drops the index, so Columns[2] is compared as Columns. The comparison is exact and
    // case-sensitive.
    if (index >= 0) step.truncate(index);
    if (kExcludedProperties.contains(step)) return true;
  }
  return false;
}

struct Address {
  QString component;  // empty: the window itself
  QString property;
};

std::optional<Address> addressOf(Section section, const QString& key, bool firstRow,
                                 const QString& className) {
  if (const char* property = fixedProperty(section)) {
    // The same class name in a later row of the section is taken as a component name.
    if (firstRow && firstRowMayNameWindow(section) && key == className) return Address{{}, property};
    return Address{key, property};
  }
  const qsizetype dot = key.indexOf(QLatin1Char('.'));
  // The first dot ends the component: DBGrid1.Columns[0].Title.Caption gives DBGrid1 and
  // Columns[0].Title.Caption. A key without a dot, or with nothing before or after it, has no
  // address and its row is skipped.
  if (dot <= 0 || dot == key.size() - 1) return std::nullopt;
  return Address{key.left(dot), key.mid(dot + 1)};
}

}  // namespace

void translateWindow(const TranslationTable& table, int language, TranslationTarget& window) {
  // Checked before the window is touched, so a bad number leaves it unchanged. Languages count
  // from 1: language 1 reads texts[0].
  if (language < 1 || language > kLanguageCount) throw std::out_of_range("no such language in the table");
  const QString className = window.className();
  for (const Section section : kApplyOrder) {
    bool firstRow = true;
    for (const TranslationRow& row : table) {
      if (row.section != section) continue;
      // The flag is cleared before the empty-text check, so a first row without a text still uses
      // up the window's place.
      const bool first = std::exchange(firstRow, false);
      const char* cell = row.texts[static_cast<size_t>(language - 1)];
      if (cell == nullptr || *cell == '\0') continue;
      const std::optional<Address> address = addressOf(section, QString::fromUtf8(row.key), first, className);
      if (!address || excluded(address->property)) continue;
      window.setProperty(address->component, address->property, QString::fromUtf8(cell));
    }
  }
}

}  // namespace i18n
