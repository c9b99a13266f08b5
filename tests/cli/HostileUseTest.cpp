// The tool as a careless or hostile user runs it: mistyped and dangerous paths, bad option values,
// statements that would change the database. Nothing is lost and every refusal says why.
#include "cli/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

using cli::Outcome;
using cli::tool;

// A file that cannot be opened reads as empty, the same as an empty one; callers that care about
// the difference compare file names too.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only be used in a function without a result. The QFile
// closes on return, so the bytes are on disk before a tool run looks at them.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A folder with the ERP database and earlier outputs of the tool; every case must leave each file
// of it byte for byte as it was, and add none.
class HostileUse : public ::testing::Test {
 protected:
  // The master copy, built once because generating it is slow work. Tests get their own copy in
  // SetUp and may change or delete that one freely.
  static QTemporaryDir* source;

  static void SetUpTestSuite() {
    source = new QTemporaryDir();
    const Outcome made = tool({"demo-db", "--out", source->filePath("erp.db"), "--items", "300"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  }
  static void TearDownTestSuite() { delete source; }

  // Google Test makes a new fixture object for each test, so each starts with an empty folder of
  // its own, removed again with the object.
  QTemporaryDir dir;
  QString db, pdf, csv, readOnly;

  void SetUp() override {
    db = dir.filePath("erp.db");
    pdf = dir.filePath("old.pdf");
    csv = dir.filePath("old.csv");
    readOnly = dir.filePath("kept.pdf");
    ASSERT_TRUE(QFile::copy(source->filePath("erp.db"), db));
    writeFile(pdf, "%PDF the previous report");
    writeFile(csv, "the previous rows\n");
    writeFile(readOnly, "%PDF a report nobody may replace");
    // Mode 0444 takes every write bit away; the read-only cases depend on it.
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
  }

  // Maps each file name in the folder to its bytes. Hidden entries are included because the tool's
  // temporary files start with a dot, and a symbolic link is read through to its target. The map
  // sorts its keys, so two snapshots can be compared key list against key list.
  QMap<QString, QByteArray> snapshot() const {
    QMap<QString, QByteArray> files;
    for (const QFileInfo& entry : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      files[entry.fileName()] = contents(entry.filePath());
    return files;
  }

  // Builds a synthetic render command. It already contains --almoxarifado 1, so a case that passes
  // that option in `more` gives it twice.
  QStringList render(const QString& report, const QStringList& more) const {
    return QStringList{"render",    "--db",           db, "--report", report, "--type",
                       "sintetico", "--almoxarifado", "1"} +
           more;
  }

  QStringList analytic(const QString& report, const QStringList& more) const {
    return QStringList{"render",    "--db",           db, "--report", report, "--type",
                       "analitico", "--almoxarifado", "1"} +
           more;
  }

  struct Case {
    QStringList args;
    QString message;  // part of stderr
  };

  // Each case exits 1 with its message, prints nothing on stdout and leaves the folder as it was,
  // but for `mayChange`, a file the command writes by design (the host its session rows).
  void expectRefused(const std::vector<Case>& cases, const QString& mayChange = {}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args.join(' ').toStdString());
      // Taken anew for each case, so a change made by one case is not blamed on the next.
      QMap<QString, QByteArray> before = snapshot();
      const Outcome run = tool(c.args);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
      QMap<QString, QByteArray> after = snapshot();
      // Copying the earlier bytes over the later ones makes the comparison below pass for this
      // file, whatever the command wrote to it.
      if (!mayChange.isEmpty()) after[mayChange] = before[mayChange];
      EXPECT_EQ(after.keys(), before.keys()) << "a file vanished or appeared";
      // The key check above catches files that came or went; this loop catches changed bytes.
      // EXPECT_TRUE keeps a failure down to the file name, where EXPECT_EQ would print a whole
      // database.
      for (const QString& name : before.keys())
        EXPECT_TRUE(after[name] == before[name]) << "changed: " << name.toStdString();
    }
  }
};

QTemporaryDir* HostileUse::source = nullptr;

TEST_F(HostileUse, AnOutputPathThatIsTheDatabaseOrTheOtherOutputIsRefusedBeforeAnythingIsTouched) {
  // The link has another path but leads to the same file, so comparing path strings would not be
  // enough to notice it.
  const QString viaLink = dir.filePath("link.db");
  ASSERT_TRUE(QFile::link(db, viaLink));
  expectRefused({
      {render("novo", {"--out", db}), "--out " + db + " is the same file as --db"},
      {render("novo", {"--out", viaLink}), "is the same file as --db"},
      {render("novo", {"--out", pdf, "--rows", db}), "--rows " + db + " is the same file as --db"},
      {render("novo", {"--out", pdf, "--rows", pdf}), "is the same file as --rows"},
      {{"host", "--db", db, "--grab", db}, "--grab " + db + " is the same file as --db"},
  });
}

TEST_F(HostileUse, AFailedRunLeavesTheEarlierOutputsAsTheyWere) {
  QFile notDatabase(dir.filePath("notes.txt"));
  ASSERT_TRUE(notDatabase.open(QIODevice::WriteOnly));
  notDatabase.write(QByteArray(4096, 'x'));
  // The QFile object lives until the end of the test, so it is closed by hand; otherwise the text
  // could still sit in its buffer when the tool reads the file.
  notDatabase.close();
  // The cases fail for different reasons: a company that is not registered, a malformed number, a
  // currency the database lacks and a file that is no database. The first two run the same command
  // and look for two separate parts of its stderr.
  expectRefused({
      {render("novo", {"--out", pdf, "--rows", csv, "--empresa", "999"}), "não cadastrada"},
      {render("novo", {"--out", pdf, "--rows", csv, "--empresa", "999"}),
       "nothing was written; " + pdf + ", " + csv + " left as before"},
      {render("faturamento", {"--out", pdf, "--rows", csv, "--moeda", "-1"}), "--moeda takes a whole number"},
      {render("faturamento", {"--out", pdf, "--rows", csv, "--moeda", "4242"}),
       "--moeda 4242: not in the database"},
      {{"render", "--db", dir.filePath("notes.txt"), "--report", "novo", "--out", pdf}, "notes.txt"},
  });
}

TEST_F(HostileUse, AnOutputThatIsNotAWritableRegularFileIsRefused) {
  // Covers a read-only file, a device, a folder and a path whose parent folder is missing, for the
  // different commands and options that name an output.
  expectRefused({
      {render("novo", {"--out", readOnly}), "--out " + readOnly + " is read-only"},
      {render("novo", {"--out", pdf, "--rows", readOnly}), "--rows " + readOnly + " is read-only"},
      {render("novo", {"--out", "/dev/full"}), "--out /dev/full is not a regular file"},
      {render("novo", {"--out", dir.path()}), "is a folder"},
      {render("novo", {"--out", dir.filePath("missing/x.pdf")}), "does not exist"},
      {{"host", "--db", db, "--grab", dir.filePath("missing/x.png")}, "--grab"},
      {{"host", "--db", db, "--grab", readOnly}, "is read-only"},
      {{"demo-db", "--out", dir.filePath("missing/new.db")}, "does not exist"},
  });
  // The file extension matches no picture format. The host may have written its session rows to
  // the database before the picture fails, so erp.db is left out of the comparison.
  expectRefused(
      {{{"host", "--db", db, "--grab", dir.filePath("window.unknown")}, "cannot write the picture"}},
      QStringLiteral("erp.db"));
  // A tool that replaces its target by renaming a finished file over it could, with enough rights,
  // turn the device node into a regular file. This checks that it did not.
  struct stat device {};
  ASSERT_EQ(stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device is still a device";
}

// A failure while the command works says what failed; only a misuse of its options shows the
// usage text. The full disk is a small file system of the command's own (a private mount, where the
// system allows one).
TEST_F(HostileUse, FailuresSayWhatFailedWithoutTheUsageText) {
  const QString full = dir.filePath("full");
  ASSERT_TRUE(QDir().mkdir(full));
  // The shell mounts a 16 KB file system over the folder, then exec puts the tool in the shell's
  // place, so the exit code seen by the test is the tool's own.
  const QString fullDisk = "mount -t tmpfs -o size=16k tmpfs '" + full + "' && exec ";
  // A trial run with `true` as the command: exit code 0 means that both the private namespace and
  // the mount worked. The mount is visible only inside that namespace and goes away with its last
  // process.
  const bool privateMounts =
      QProcess::execute(QStringLiteral("unshare"), {"-m", "sh", "-c", fullDisk + "true"}) == 0;
  struct Row {
    QStringList args;  // of the tool; run on the full disk when onFullDisk
    bool onFullDisk;
    QString says;
  };
  // A host starting with a slash is a folder of Unix sockets to the PostgreSQL client, so this
  // connection fails at once without touching a network.
  const Row rows[] = {
      {{"demo-db", "--out", "postgresql:///erp?host=/nowhere"},
       false,
       "cannot connect to the database server"},
      {render("novo", {"--out", full + "/out.pdf"}), true, "No space left on device"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    if (row.onFullDisk && !privateMounts) {
      // Skips only this row; GTEST_SKIP would end the test and leave any later rows out.
      std::fprintf(stderr, "no private mounts here: not run\n");
      continue;
    }
    QProcess process;
    process.setProcessEnvironment(cli::headlessEnvironment());
    // The arguments are joined into one shell line, each between single quotes, so no argument of
    // a full-disk row may contain a single quote itself.
    if (row.onFullDisk)
      process.start(QStringLiteral("unshare"),
                    {"-m", "sh", "-c", fullDisk + "'" DM_TOOL "' '" + row.args.join("' '") + "'"});
    else
      process.start(QStringLiteral(DM_TOOL), row.args);
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(row.says)) << err.toStdString();
    EXPECT_FALSE(err.contains(QLatin1String("usage:"))) << err.toStdString();
  }
}

TEST_F(HostileUse, ASuccessfulRunReplacesTheEarlierOutputsWhole) {
  const Outcome run = tool(render("novo", {"--out", pdf, "--rows", csv}));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(contents(pdf).startsWith("%PDF-")) << contents(pdf).left(40).toStdString();
  // The rows file opens with the name of the query on a line of its own.
  EXPECT_TRUE(contents(csv).startsWith("Q_RelatorioSintetico\n")) << contents(csv).left(40).toStdString();
  const Outcome picture = tool({"host", "--db", db, "--grab", dir.filePath("window.png")});
  ASSERT_EQ(picture.exitCode, 0) << picture.err.toStdString();
  // These are the first four bytes of the PNG signature. The hex escape ends before P, which is no
  // hex digit.
  EXPECT_TRUE(contents(dir.filePath("window.png")).startsWith("\x89PNG"));
  // Only the targets: nothing left beside them.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

TEST_F(HostileUse, AnInterruptedDemoDatabaseLeavesNoFileBehind) {
  const QString target = dir.filePath("big.db");
  QProcess process;
  // Five million items keep the command busy long enough for the signal to arrive while it is
  // still writing.
  process.start(QStringLiteral(DM_TOOL), {"demo-db", "--out", target, "--items", "5000000"});
  ASSERT_TRUE(process.waitForStarted());
  // Interrupted once it has started writing the file beside the target.
  bool writing = false;
  // Polls up to 600 times at 50 ms, about 30 seconds. The size must be above zero, so the signal
  // comes after real content has reached the temporary file and not just after its creation.
  for (int i = 0; i < 600 && !writing; ++i) {
    QThread::msleep(50);
    writing =
        QDir(dir.path()).entryList({".big.db.*"}, QDir::Files | QDir::Hidden).size() == 1 &&
        QFileInfo(QDir(dir.path()).entryInfoList({".big.db.*"}, QDir::Files | QDir::Hidden)[0]).size() > 0;
  }
  ASSERT_TRUE(writing);
  ASSERT_EQ(kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
  ASSERT_TRUE(process.waitForFinished(30000));
  // QProcess reports CrashExit when a signal ended the process, so the command removes its
  // temporary file and then still dies of SIGINT. The interrupted render below differs: it exits
  // normally with a code.
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);  // stopped by the signal, as before
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(QDir(dir.path()).entryList({".big.db.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(HostileUse, AnInterruptedRenderEndsCleanlyAndLeavesTheEarlierOutputsAsTheyWere) {
  // A year of analytic pages takes seconds: Ctrl+C lands while the run is under way, whatever its
  // stage (a query, a page, the PDF), and the run stops there.
  QTemporaryDir big;
  // Far more items than the 300 of the shared database, so that the render lasts long enough to be
  // interrupted.
  const Outcome made = tool({"demo-db", "--out", big.filePath("erp.db"), "--items", "60000"});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  // QFile::copy does not overwrite an existing file, so the small database has to go first.
  ASSERT_TRUE(QFile::remove(db));
  ASSERT_TRUE(QFile::copy(big.filePath("erp.db"), db));
  // Taken after the swap, so it holds the large database that the run must leave alone.
  const QMap<QString, QByteArray> before = snapshot();
  QProcess process;
  process.setProcessEnvironment(cli::headlessEnvironment());
  process.start(QStringLiteral(DM_TOOL),
                {"render", "--db", db, "--report", "novo", "--type", "analitico", "--almoxarifado", "1",
                 "--de", "01/01/2026", "--ate", "31/12/2026", "--agrupar-data", "--out", pdf, "--rows", csv});
  ASSERT_TRUE(process.waitForStarted());
  bool writing = false;
  // Also stops when the process ends by itself, so a run that fails early is reported by the
  // assertion below without waiting out the full 12 seconds.
  for (int i = 0; i < 600 && !writing && process.state() == QProcess::Running; ++i) {
    QThread::msleep(20);
    // The rows are written to a hidden file beside old.csv; its appearance shows that the run has
    // opened its outputs.
    writing = !QDir(dir.path()).entryList({".old.csv.*"}, QDir::Files | QDir::Hidden).isEmpty();
  }
  ASSERT_TRUE(writing);
  QThread::msleep(100);  // past the few instructions between creating the files and taking Ctrl+C over
  ASSERT_EQ(kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
  ASSERT_TRUE(process.waitForFinished(120000));
  const QString err = QString::fromUtf8(process.readAllStandardError());
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  // 130 is the shell convention for a run ended by Ctrl+C: 128 plus 2, the number of SIGINT.
  EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
  EXPECT_TRUE(err.contains("demonstrativo render: interrupted\n")) << err.toStdString();
  EXPECT_TRUE(err.contains("nothing was written; " + pdf + ", " + csv + " left as before"))
      << err.toStdString();
  const QMap<QString, QByteArray> after = snapshot();
  EXPECT_EQ(after.keys(), before.keys()) << "a file vanished or appeared";
  for (const QString& name : before.keys())
    EXPECT_TRUE(after[name] == before[name]) << "changed: " << name.toStdString();
}

// An amount no Oracle number can be stops either statement with Oracle's error: no page and no row
// of it is written, where it used to print 0,000 and exit 0.
TEST_F(HostileUse, AmountsThatAreNoNumbersStopTheRunAndWriteNothing) {
  struct BadAmount {
    const char* assignment;
    const char* message;
  };
  // 9e999 is how SQLite writes an infinity (1e308 * 10 is one too, but the dialect refuses to make it).
  const BadAmount amounts[] = {{"VALOR_FRETE = 9e999", "ORA-01426: numeric overflow"},
                               {"VALOR_FRETE = 1e200", "ORA-01426: numeric overflow"},
                               {"COMISSAO = 'abc'", "ORA-01722: invalid number"}};
  const QStringList period = {"--out", pdf, "--rows", csv, "--de", "01/01/2025", "--ate", "31/12/2026"};
  for (const BadAmount& amount : amounts) {
    SCOPED_TRACE(amount.assignment);
    const QString assignment = QString::fromLatin1(amount.assignment);
    // The first item of each invoice: an ERP row entered wrong, not a whole table.
    const Outcome set = tool({"sql", "--db", db, "--write",
                              "UPDATE NALVO_NFE.ITEM_NOTA SET " + assignment +
                                  " WHERE ID_ITEM_NOTA IN (SELECT MIN(ID_ITEM_NOTA) FROM NALVO_NFE.ITEM_NOTA "
                                  "GROUP BY SEQUENCIAL_NOTA_SAIDA)"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // Both reports run in both types, since a synthetic run and an analytic run may meet the bad
    // amount in different queries. The snapshots are taken after the update, so that change is not
    // counted against the render.
    expectRefused({{render("novo", period), amount.message},
                   {analytic("novo", period), amount.message},
                   {render("faturamento", period), amount.message},
                   {analytic("faturamento", period), amount.message}});
    // Starts the next amount from a clean copy; otherwise the earlier bad value would still be
    // there and could raise its own error first.
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(source->filePath("erp.db"), db));
  }
}

// A small file system filled up: the rows cannot be written whole, so neither file is replaced and
// the message names the file and the cause.
TEST_F(HostileUse, RowsThatDoNotFitOnTheDiskFailAndLeaveTheEarlierFilesAsTheyWere) {
  QTemporaryDir small;
  const QByteArray mountPoint = QFile::encodeName(small.path());
  // 64 KB is little enough to fill quickly. Without the right to mount, the test is skipped and
  // the reason is given.
  if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small file system to fill (mounting one needs root): " << std::strerror(errno);
  // Used as a scope guard: its deleter calls umount, also when an assertion leaves the test early.
  // It is declared after `small` and `mountPoint`, so it runs before the folder is removed and
  // while the path bytes still exist.
  const std::unique_ptr<const char, int (*)(const char*)> unmount(mountPoint.constData(), umount);
  const QString rows = small.filePath("old.csv");
  writeFile(rows, "the previous rows\n");
  {
    QFile filler(small.filePath("filler"));
    // Unbuffered, so each write reaches the file system at once and the loop sees the failure as
    // soon as the disk is full.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(4096, 'x')) > 0) {
    }
    // Gives back 8192 bytes, two of the 4096-byte blocks just written.
    filler.resize(filler.size() - 8192);  // room for the start of the rows, not for all of them
  }
  // Covers only the folder of the PDF; the rows file is on the small file system and is checked
  // separately below.
  const QMap<QString, QByteArray> before = snapshot();
  const Outcome run =
      tool(analytic("novo", {"--out", pdf, "--rows", rows, "--de", "01/01/2025", "--ate", "31/12/2026"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("--rows " + rows + ": cannot be written: No space left on device"))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("nothing was written; " + pdf + ", " + rows + " left as before"))
      << run.err.toStdString();
  EXPECT_EQ(contents(rows), "the previous rows\n");
  // The two are filler and old.csv, so a partly written temporary file would show up as a third.
  EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a file left beside it";
  EXPECT_TRUE(snapshot() == before) << "the folder of the PDF changed";
}

// A product named like a formula reaches the rows as text a spreadsheet will not run.
TEST_F(HostileUse, FormulaLikeNamesReachTheRowsAsText) {
  // Without a WHERE clause each product gets the name, so any product line in the report will
  // carry it.
  const Outcome set = tool({"sql", "--db", db, "--write",
                            "UPDATE NALVO_MAT.PRODUTO SET DESCRICAO = '=HYPERLINK(\"http://x\",\"y\")'"});
  ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
  const Outcome run =
      tool(analytic("novo", {"--out", pdf, "--rows", csv, "--de", "01/01/2025", "--ate", "31/12/2026"}));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString rows = QString::fromUtf8(contents(csv));
  // The cell is quoted with its inner quotes doubled, and the apostrophe comes right after the
  // opening quote, ahead of the equals sign.
  EXPECT_TRUE(rows.contains(",\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","))
      << rows.left(2000).toStdString();
  // Looks for an equals sign at the start of a line, right after a comma or right after an opening
  // quote, the places where a cell could begin with one.
  for (const QString& line : rows.split('\n')) {
    EXPECT_FALSE(line.startsWith('=') || line.contains(",=") || line.contains(",\"=")) << line.toStdString();
  }
}

TEST_F(HostileUse, OptionValuesAreTakenExactlyOrRefused) {
  // Values are not rounded, shortened or reinterpreted: 1e3 is refused although it equals 1000,
  // and 1/3/2026 although it is a real day, because the form is dd/mm/yyyy. 31/02/2026 has the
  // right form but is no day. ZZ passes the two-letter check and fails only against the database.
  // 2147483648 is 2^31, one more than a 32-bit signed integer holds.
  expectRefused({
      {render("novo", {"--out", pdf, "--almoxarifado", "1.5"}), "--almoxarifado takes a whole number"},
      {render("faturamento", {"--out", pdf, "--moeda", "1.5"}), "--moeda takes a whole number"},
      {render("novo", {"--out", pdf, "--cliente", "1e3"}), "--cliente takes a whole number"},
      {render("novo", {"--out", pdf, "--empresa", "1,2.5"}), "--empresa takes whole numbers"},
      {render("novo", {"--out", pdf, "--uf", "SPX"}), "--uf takes the two capital letters of a state"},
      {render("novo", {"--out", pdf, "--uf", "ZZ"}), "--uf ZZ: not in the database"},
      {render("faturamento", {"--out", pdf, "--converter", "1", "--cotacao", "-1"}),
       "--cotacao takes a number above 0"},
      {render("faturamento", {"--out", pdf, "--converter", "1", "--cotacao", "1e308"}),
       "--cotacao takes a number above 0"},
      {render("faturamento", {"--out", pdf, "--converter", "1", "--cotacao", "0"}),
       "--cotacao takes a number above 0"},
      {render("faturamento", {"--out", pdf, "--cotacao", "5.25"}), "--cotacao needs --converter"},
      {render("novo", {"--out", pdf, "--almoxarifado", "2"}), "--almoxarifado is given more than once"},
      {render("novo", {"--out", pdf, "--out", csv}), "--out is given more than once"},
      {render("novo", {"--out", pdf, "--de", "01/03/2026 10:00"}), "--de takes a date dd/mm/yyyy"},
      {render("novo", {"--out", pdf, "--ate", "31/02/2026"}), "--ate takes a date dd/mm/yyyy"},
      {render("novo", {"--out", pdf, "--ate", "1/3/2026"}), "--ate takes a date dd/mm/yyyy"},
      {{"demo-db", "--out", dir.filePath("new.db"), "--items", "2147483648"},
       "--items takes a whole number from 1 to 10000000"},
      {{"demo-db", "--out", dir.filePath("new.db"), "--items", "1.5"}, "--items takes a whole number"},
      {{"demo-db", "--out", dir.filePath("new.db"), "--seed", "1", "--seed", "2"},
       "--seed is given more than once"},
      {{"host", "--db", db, "--language", "1.5"}, "--language takes a whole number from 1 to 3"},
      {{"host", "--db", db, "--db", db}, "--db is given more than once"},
  });
}

TEST_F(HostileUse, SqlReadsButDoesNotChangeTheDatabaseWithoutWrite) {
  const QString copy = dir.filePath("vacuumed.db");
  // Some refusals point to --write, others say "not authorized". ATTACH and VACUUM INTO would
  // create new files rather than alter erp.db; the comparison of file names in expectRefused
  // catches those.
  expectRefused({
      {{"sql", "--db", db, "DELETE FROM NALVO_VEN.ITEM_PEDIDO"}, "--write"},
      {{"sql", "--db", db, "DROP TABLE NALVO_VEN.ITEM_PEDIDO"}, "not authorized"},
      {{"sql", "--db", db, "ALTER TABLE NALVO_VEN.LINHA ADD X INTEGER"}, "not authorized"},
      {{"sql", "--db", db, "ATTACH '" + dir.filePath("other.db") + "' AS other"}, "not authorized"},
      {{"sql", "--db", db, "PRAGMA user_version = 7"}, "not authorized"},
      {{"sql", "--db", db, "VACUUM INTO '" + copy + "'"}, "--write"},
      {{"sql", "--db", db, "VACUUM"}, "--write"},
      // Makes SQLite call through an address the statement gives; the one-argument form prints one.
      {{"sql", "--db", db, "select fts3_tokenizer('simple', x'4141414141414141')"}, "not authorized"},
      {{"sql", "--db", db, "select hex(fts3_tokenizer('simple'))"}, "not authorized"},
      {{"sql", "--db", db, "--write", "select fts3_tokenizer('simple', x'4141414141414141')"},
       "not authorized"},
  });
  // Reading, the session's own temporary lists and, with --write, changes go through.
  EXPECT_EQ(tool({"sql", "--db", db, "select count(*) N from NALVO_VEN.LINHA where 1 = 0"}).out, "N\n0\n");
  EXPECT_EQ(tool({"sql", "--db", db, "PRAGMA table_info(NALVO_VEN.LINHA)"}).exitCode, 0);
  // Comes last because it empties the table in this test's copy. The count that follows runs in a
  // separate process, so it sees the deletion only if it was committed.
  const Outcome written = tool({"sql", "--db", db, "--write", "DELETE FROM NALVO_VEN.ITEM_PEDIDO"});
  EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
  EXPECT_EQ(tool({"sql", "--db", db, "select count(*) N from NALVO_VEN.ITEM_PEDIDO"}).out, "N\n0\n");
}

}  // namespace
