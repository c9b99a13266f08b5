#pragma once

#include "data/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace statements::panel {

// How the filter panel runs its lookups, so tests can answer them without showing a dialog.
class Lookups {
 public:
  virtual ~Lookups() = default;
  // The single lookup (style pgWordSearch, no sort column): the chosen row's column `resultField`,
  // Null when cancelled.
  virtual data::Variant pesquisa(const QString& sql, int resultField, int defaultField,
                                 int defaultOperator) = 0;
  // The report lookup in single mode with only its statement set: the chosen keys, none when
  // cancelled.
  virtual std::optional<QStringList> pesquisaRelatorio(const QString& sql) = 0;
};

// The lookups in use: the module's lookup dialogs unless replaced.
Lookups& lookups();
// Installs a replacement (tests); nullptr restores the dialogs. Not owned.
void setLookups(Lookups* replacement);

}  // namespace statements::panel
