#pragma once

#include <QStringList>

// Each sub-command takes its own arguments (without the command name) and returns the exit code.
int runDemoDb(const QStringList& args);
int runSql(const QStringList& args);
int runHost(const QStringList& args);
int runRender(const QStringList& args);
