#pragma once

#include <QProcess>
#include <QStringList>

namespace cli {

struct Outcome {
  int exitCode = -1;  // -1: the tool crashed or did not finish
  QString out;
  QString err;
};

// This process's environment, headless.
inline QProcessEnvironment headlessEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return environment;
}

// Runs the built tool with `args` and waits for it.
inline Outcome tool(const QStringList& args, const QProcessEnvironment& environment = headlessEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(DM_TOOL), args);
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace cli
