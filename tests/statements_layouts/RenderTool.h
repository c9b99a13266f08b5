#pragma once

// `demonstrativo render` run as a user runs it, over a copy of a small ERP database.
#include "SalesTestDatabase.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

class RenderCommand : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString db = dir.filePath(QStringLiteral("erp.db"));

  // The fixtures written to a file of its own, as the command opens a database file.
  void writeDatabase(const QStringList& fixtures) {
    salestest::SalesTestDatabase source(fixtures);
    writeDatabase(source);
  }
  void writeDatabase(salestest::SalesTestDatabase& source) {
    sqlite3* target = nullptr;
    ASSERT_EQ(sqlite3_open(db.toUtf8().constData(), &target), SQLITE_OK);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.handle(), "main");
    ASSERT_NE(backup, nullptr);
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    sqlite3_close(target);
  }

  CommandRun render(const QStringList& options) {
    QProcess process;
    process.start(QStringLiteral(DM_BINARY_DIR "/apps/demonstrativo/demonstrativo"),
                  QStringList{QStringLiteral("render")} + options);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  // The common options, each replaced by the same option in `more`: the tool takes an option once.
  QStringList statement(const QString& pdf, const QStringList& more) {
    QStringList common{"--db",      db,  "--report", "novo",       "--out", pdf,
                       "--empresa", "1", "--de",     "01/03/2026", "--ate", "31/03/2026"};
    for (qsizetype i = 0; i < common.size();) {
      if (more.contains(common[i])) {
        common.remove(i, 2);
      } else {
        i += 2;
      }
    }
    return common + more;
  }
};
