/*
 * Looks up the first argument in a table of commands and passes the remaining ones to the matching
 * function, whose result becomes the exit status. The same table feeds the usage text. Exceptions
 * derived from std::exception that escape a command end here as one line on stderr and status 1.
 */
#include "Commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const QStringList&);
};

// A new entry is enough to add a command: usage and main both loop over this table.
const Command kCommands[] = {
    {"demo-db", "write the demo ERP database", runDemoDb},
    {"sql", "run one Oracle-dialect statement through the module's database layer", runSql},
    {"host", "open the ERP host window over an ERP database", runHost},
    {"render", "print the sales result statement to a PDF", runRender},
};

// Help that was asked for goes to stdout and returns 0; after a mistake it goes to stderr and
// returns 1.
int usage(FILE* out) {
  std::fprintf(out, "usage: demonstrativo COMMAND [options]   (COMMAND --help for its options)\n\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
  return out == stdout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage(stderr);
  // Qt keeps per-user runtime files there and complains on stderr when it is not set, as in a
  // headless run: such a run gets a private one (mode 0700), removed when the command ends.
  std::optional<QTemporaryDir> runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtimeDir.emplace(QDir::tempPath() + QStringLiteral("/demonstrativo-runtime-XXXXXX"));
    // If the directory could not be created, the variable stays unset and the command still runs.
    if (runtimeDir->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
  }
  const QString name = QString::fromLocal8Bit(argv[1]);
  if (name == QLatin1String("--help") || name == QLatin1String("-h")) return usage(stdout);
  QStringList args;
  for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  for (const Command& c : kCommands) {
    if (name == QLatin1String(c.name)) {
      try {
        // The return runs inside main, so runtimeDir outlives the command and is removed
        // afterwards.
        return c.run(args);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "demonstrativo %s: %s\n", c.name, e.what());
        return 1;
      }
    }
  }
  std::fprintf(stderr, "demonstrativo: unknown command '%s'\n", argv[1]);
  return usage(stderr);
}
