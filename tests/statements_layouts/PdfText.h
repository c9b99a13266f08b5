#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// The text of a PDF with its layout kept, one page after the other (pages split by form feeds).
inline QString pdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished(30000));
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The `occurrence`-th line of `text` holding `caption` once its runs of blanks are squeezed to one,
// squeezed.
inline QString pdfLine(const QString& text, const QString& caption, int occurrence = 0) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString squeezed = line.simplified();
    if (squeezed.contains(caption) && occurrence-- == 0) return squeezed;
  }
  return {};
}
