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
