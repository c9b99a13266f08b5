// The host window's statement button for the billing statement's customer edition, as the host
// presses it: the module loaded with dlopen over a demo ERP database, DBSync, the export called, then
// Visualiza of the window it opened. Whatever the module shows (a preview or a message) is caught
// as it opens and closed.
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>

namespace {

using DBSyncFn = void (*)(int32_t, intptr_t, int32_t);
using EntryFn = void (*)(int32_t, uint8_t);
using VoidFn = void (*)();
using TextFn = const char* (*)();

void exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// The last billing month of the database as "dd/mm/yyyy" texts: its first day and its last invoice.
std::pair<QString, QString> lastMonth(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT MAX(DATA_FATURAMENTO) FROM NOTA_SAIDA WHERE SITUACAO_NOTA = 'F'", -1, &stmt,
                     nullptr);
  sqlite3_step(stmt);
  const double last = sqlite3_column_double(stmt, 0);
  sqlite3_finalize(stmt);
  const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(last)));
  return {QDate(day.year(), day.month(), 1).toString("dd/MM/yyyy"), day.toString("dd/MM/yyyy")};
}

// What a Visualiza showed: the class of each modal dialog that opened, the texts of its messages
// and the page status of its preview.
struct Shown {
  QStringList dialogs;
  QStringList messages;
  QString previewStatus;
};

// Watches for the module's modal dialogs while `press` runs and closes each once seen; a preview
// once it has shown its first page (or given up after a minute without one).
Shown whileWatching(const std::function<void()>& press) {
  Shown shown;
  int ticks = 0;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&shown, &ticks] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible() || !dialog->isModal()) continue;
      const QString kind = QString::fromLatin1(dialog->metaObject()->className());
      if (kind == "forms::TF_Preview") {
        const auto* status = dialog->findChild<QLabel*>("L_Status");
        shown.previewStatus = status ? status->text() : QString();
        if (!shown.previewStatus.startsWith("Página 1 de ") && ++ticks < 1200) continue;
      }
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown.messages << box->text();
      shown.dialogs << kind;
      dialog->reject();
    }
  });
  watch.start();
  press();
  return shown;
}

TEST(HostButton, TheCustomerEditionsButtonReachesAPreviewOfTheDemoDatabase) {
  int argc = 1;
  char name[] = "host_button_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath("erp.db");
  ASSERT_EQ(QProcess::execute(DM_TOOL, {"demo-db", "--out", path, "--items", "300"}), 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_enable_load_extension(db, 1);
  ASSERT_EQ(sqlite3_load_extension(db, DM_ERP_EXTENSION, "sqlite3_erp_init", nullptr), SQLITE_OK);
  // As the host logs in and hands its session over.
  exec(db, "SELECT SET_NLS_PARAMETERS(), PKG_NALVO_SET_EMPRESA(1)");
  exec(db,
       "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '1', 1), "
       "('*BDE*DEFAULT COMPANY', '1', 2)");
  void* library = dlopen(DM_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
  const auto tessal =
      reinterpret_cast<EntryFn>(dlsym(library, "Ex_F_RDemonstrativoResultadoVendaFaturamentoTessal"));
  const auto libExit = reinterpret_cast<VoidFn>(dlsym(library, "LibExit"));
  const auto lastError = reinterpret_cast<TextFn>(dlsym(library, "DmLastError"));
  dbSync(0, reinterpret_cast<intptr_t>(db), 0);
  ASSERT_EQ(lastError(), nullptr);

  // The button opens the window; "Não modal" ticked so the export returns with it open.
  tessal(0, 0);
  ASSERT_EQ(lastError(), nullptr) << lastError();
  QPointer<QWidget> window;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "F_RDemonstrativoResultadoVendaFaturamentoTessal") window = widget;
  ASSERT_TRUE(window);
  const auto [from, to] = lastMonth(db);
  window->findChild<QLineEdit*>("cxDataInicial")->setText(from);
  window->findChild<QLineEdit*>("cxDataFinal")->setText(to);
  const Shown shown = whileWatching([&] { window->findChild<QToolButton*>("B_Visualiza")->click(); });
  EXPECT_EQ(shown.dialogs, QStringList{"forms::TF_Preview"}) << qPrintable(shown.messages.join('\n'));
  EXPECT_TRUE(shown.previewStatus.startsWith("Página 1 de ")) << qPrintable(shown.previewStatus);
  EXPECT_EQ(lastError(), nullptr);

  window->close();
  libExit();
  dlclose(library);
  sqlite3_close(db);
}

}  // namespace
