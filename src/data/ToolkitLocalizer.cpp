/*
 * Loads one language's texts from a file into a hash and answers Qt's lookups from it.
 */
#include "data/ToolkitLocalizer.h"

#include <QFile>
#include <QStringDecoder>

#include <vector>

namespace data {

namespace {

// One invalid UTF-8 sequence makes the whole file Latin-1, not just its line.
QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // Files written on the ERP's workstations are often in the ANSI code page.
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

}  // namespace

bool ToolkitLocalizer::loadFile(const QString& path, int languageIndex) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  std::vector<QHash<QString, QString>> sections;
  for (QString line : decode(file.readAll()).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      sections.emplace_back();
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Drops lines with no source text and lines before the first section header.
    if (equals <= 0 || sections.empty()) continue;
    // The first = splits, so a translation may itself contain one; a repeated source text keeps
    // its last translation.
    sections.back().insert(line.left(equals), line.mid(equals + 1));
  }
  if (sections.empty()) return false;
  // With three sections, index 5 gives the third and -1 the first.
  const size_t chosen = std::min(static_cast<size_t>(std::max(languageIndex, 0)), sections.size() - 1);
  texts_ = sections[chosen];
  return true;
}

QString ToolkitLocalizer::translate(const char* context, const char* sourceText, const char*, int) const {
  const QString source = QString::fromUtf8(sourceText);
  const auto withContext = texts_.constFind(QString::fromUtf8(context) + QLatin1Char('|') + source);
  if (withContext != texts_.constEnd()) return *withContext;
  // A null string tells Qt there is no translation.
  return texts_.value(source);
}

}  // namespace data
