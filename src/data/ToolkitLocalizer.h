#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace data {

// Translates the toolkit's own built-in texts (dialog buttons, context menus) from an INI file whose
// sections are languages and whose lines are "source text=translation" (or "Context|source=...").
class ToolkitLocalizer : public QTranslator {
 public:
  // Reads the section numbered `languageIndex` (0-based; beyond the last section the last one).
  // False when the file cannot be read or has no section.
  bool loadFile(const QString& path, int languageIndex);
  bool isEmpty() const override { return texts_.isEmpty(); }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;

 private:
  QHash<QString, QString> texts_;
};

}  // namespace data
