/*
 * Copies a finished spreadsheet to its target through QSaveFile; failures on either side become
 * one exception that names the target, even when reading the source failed.
 */
#include "forms/SpreadsheetFile.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace forms {

void spreadsheetWriteFailed(const QString& path, const std::string& reason) {
  throw std::runtime_error("cannot write the spreadsheet " + path.toStdString() + ": " + reason);
}

void replaceSpreadsheet(const QString& finished, const QString& path) {
  QFile source(finished);
  if (!source.open(QIODevice::ReadOnly)) spreadsheetWriteFailed(path, source.errorString().toStdString());
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly)) spreadsheetWriteFailed(path, target.errorString().toStdString());
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(1 << 20);
    // An empty chunk alone is no failure; the source's error state decides.
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
      spreadsheetWriteFailed(path, source.errorString().toStdString());
    if (target.write(chunk) != chunk.size()) spreadsheetWriteFailed(path, target.errorString().toStdString());
  }
  // Until the commit the data sits in a temporary file, which a throw above discards.
  if (!target.commit()) spreadsheetWriteFailed(path, target.errorString().toStdString());
}

}  // namespace forms
