/*
 * Asks the user for a path and keeps it as the next offer.
 */
#include "forms/SaveDialog.h"

#include "ui/Interaction.h"

#include <QFileInfo>

namespace forms {

bool SaveDialog::Execute(QWidget* parent) {
  QString chosen = ui::interaction().saveFileName(parent, QString(), FileName, QString());
  if (chosen.isEmpty()) return false;
  // Any suffix counts: "total.v2" keeps its name and gets no DefaultExt.
  if (QFileInfo(chosen).suffix().isEmpty() && !DefaultExt.isEmpty()) chosen += QLatin1Char('.') + DefaultExt;
  FileName = chosen;
  return true;
}

}  // namespace forms
