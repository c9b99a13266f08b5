#pragma once

#include <QProcess>
#include <QStringList>

namespace cli {

struct Outcome {
  int exitCode = -1;  // -1: the tool crashed or did not finish
  QString out;
  QString err;
};

// Runs the built tool with `args`, headless, and waits for it.
inline Outcome tool(const QStringList& args) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(DM_TOOL), args);
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace cli
