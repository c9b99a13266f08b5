// demonstrativo render: fills the sales result statement window from the options, runs its
// Visualiza path offscreen and writes the layout to a PDF file (and, when asked, the rows of every
// query the run opened as CSV).
#include "Commands.h"
#include "CsvRows.h"
#include "ModuleLocation.h"

#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "forms/Guarded.h"
#include "forms/TNumEdit.h"
#include "report/Document.h"
#include "report/Generator.h"
#include "report/Render.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/StatementRun.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

using Window = TF_RDemonstrativoResultadoVendaNovo;

// Messages go to stderr and are answered Ok: a validation stop becomes exit code 1.
class ConsoleInteraction final : public ui::Interaction {
 public:
  bool messageShown = false;
  int messageBox(QWidget*, ui::Icon, const QString& title, const QString& text, int buttons) override {
    messageShown = true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons & ui::Ok ? ui::Ok : buttons & ui::Yes ? ui::Yes : buttons;
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  bool printDialog(QWidget*, QPrinter&) override { return false; }
  bool printSetupDialog(QWidget*, QPrinter&) override { return false; }
  void setClipboardText(const QString&) override {}
  bool openWithDesktop(const QString&) override { return false; }
  int execDialog(QWidget*) override { return 0; }
  void beep() override {}
};

// The window as the command drives it. With timings asked for, it prints its PDF in two timed
// steps (the same ones as its own PDF output), so a run splits into its queries (with the checks
// before them), the layout's generation and the PDF writing, reported on stderr.
class RenderWindow final : public Window {
 public:
  RenderWindow(QString pdf, bool timed) : pdf_(std::move(pdf)), timed_(timed) { setPdfOutput(pdf_); }

  void run() {
    clock_.start();
    B_Visualiza->click();
    if (timed_ && printed_) {
      std::fprintf(stderr, "timings: queries %lld ms, generation %lld ms, pdf %lld ms\n",
                   static_cast<long long>(queries_), static_cast<long long>(generation_),
                   static_cast<long long>(writing_));
    }
  }

 protected:
  void ImprimeRelatorio(Layout layout, Output output) override {
    if (!timed_) {
      Window::ImprimeRelatorio(layout, output);
      return;
    }
    queries_ = clock_.restart();
    statements::sales::layouts::StatementRun statement(*this, layout);
    const report::Document document = report::generate(statement.report());
    generation_ = clock_.restart();
    report::writePdf(document, pdf_);
    writing_ = clock_.restart();
    printed_ = true;
  }

 private:
  QString pdf_;
  bool timed_;
  bool printed_ = false;  // a run stopped by the checks has nothing to report
  QElapsedTimer clock_;
  qint64 queries_ = 0, generation_ = 0, writing_ = 0;
};

double number(const QString& option, const QString& value) {
  bool ok = false;
  const double n = value.toDouble(&ok);
  if (!ok)
    throw std::invalid_argument(option.toStdString() + " needs a number, not '" + value.toStdString() + "'");
  return n;
}

int choice(const QString& option, const QString& value, const QStringList& items) {
  const qsizetype index = items.indexOf(value);
  if (index < 0) {
    throw std::invalid_argument(option.toStdString() + " takes " +
                                items.join(QLatin1Char('|')).toStdString());
  }
  return static_cast<int>(index);
}

void setList(QPlainTextEdit* memo, const QString& value) {
  memo->setPlainText(value.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
}

void setDate(statements::panel::DateEdit* edit, const QString& option, const QString& value) {
  const std::optional<double> day = data::Formats::parseDate(value);
  if (!day) throw std::invalid_argument(option.toStdString() + " needs a date dd/mm/yyyy");
  edit->setDate(*day);
}

struct Option {
  const char* name;
  const char* value;  // nullptr: a switch
  const char* help;
  std::function<void(Window&, const QString& option, const QString& value)> apply;
};

// The options that fill the window; --db, --report, --out and --rows are read apart.
const std::vector<Option>& windowOptions() {
  static const std::vector<Option> options = {
      {"--type", "analitico|sintetico|cliente", "report type (default sintetico)",
       [](Window& w, const QString& o, const QString& v) {
         w.rdgTipoRel->setItemIndex(choice(o, v, {"analitico", "sintetico", "cliente"}));
       }},
      {"--empresa", "1,2", "companies",
       [](Window& w, const QString&, const QString& v) { setList(w.dbeEmpresa, v); }},
      {"--agente", "N", "sales agent",
       [](Window& w, const QString& o, const QString& v) { w.dbeAgente->setValue(number(o, v)); }},
      {"--cliente", "N", "customer",
       [](Window& w, const QString& o, const QString& v) { w.dbeCliente->setValue(number(o, v)); }},
      {"--pedido", "N", "order",
       [](Window& w, const QString& o, const QString& v) { w.dbePedido->setValue(number(o, v)); }},
      {"--linha", "10,12", "product lines",
       [](Window& w, const QString&, const QString& v) { setList(w.mmLinha, v); }},
      {"--produto", "N", "product",
       [](Window& w, const QString& o, const QString& v) { w.dbeProduto->setValue(number(o, v)); }},
      {"--almoxarifado", "N", "cost warehouse",
       [](Window& w, const QString& o, const QString& v) { w.dbeAlmoxarifado->setValue(number(o, v)); }},
      {"--cfop", "N", "CFOP",
       [](Window& w, const QString& o, const QString& v) { w.edtCFOP->setValue(number(o, v)); }},
      {"--uf", "SP", "customer state",
       [](Window& w, const QString&, const QString& v) { w.edtUF->setText(v); }},
      {"--cat-saida", "1,2", "exit categories",
       [](Window& w, const QString&, const QString& v) { setList(w.mmCatSaida, v); }},
      {"--cat-entrada", "1,2", "entry categories",
       [](Window& w, const QString&, const QString& v) { setList(w.mmCatEntrada, v); }},
      {"--de", "dd/mm/yyyy", "first day (default today)",
       [](Window& w, const QString& o, const QString& v) { setDate(w.cxDataInicial, o, v); }},
      {"--ate", "dd/mm/yyyy", "last day (default today)",
       [](Window& w, const QString& o, const QString& v) { setDate(w.cxDataFinal, o, v); }},
      {"--categoria", "vendas|transferencias|ambos", "operations (default vendas)",
       [](Window& w, const QString& o, const QString& v) {
         w.rdjVendas->setItemIndex(choice(o, v, {"vendas", "transferencias", "ambos"}));
       }},
      {"--valor", "gerencial|comercial", "value (default gerencial)",
       [](Window& w, const QString& o, const QString& v) {
         w.rdgOpcaoValor->setItemIndex(choice(o, v, {"gerencial", "comercial"}));
       }},
      {"--quebra", "cliente|uf|cfop|agente", "analytic break (default cliente)",
       [](Window& w, const QString& o, const QString& v) {
         w.rdgFormatoQuebra->setItemIndex(choice(o, v, {"cliente", "uf", "cfop", "agente"}));
       }},
      {"--agrupar-data", nullptr, "group by billing date",
       [](Window& w, const QString&, const QString&) { w.cbAgruparDataFaturramento->setChecked(true); }},
      {"--recupera-icms", nullptr, "ICMS recovered (zero ICMS)",
       [](Window& w, const QString&, const QString&) { w.CHK_RecuperaICMS->setChecked(true); }},
  };
  return options;
}

QString usage() {
  QString text = QStringLiteral(
      "usage: demonstrativo render --db FILE --report novo --out FILE.pdf [--rows FILE.csv] [--timings] "
      "[options]\n"
      "\n"
      "Prints the sales result statement over the ERP database FILE to a PDF, as Visualiza does.\n"
      "  --db FILE                           the ERP database (never created)\n"
      "  --report novo                       the statement (novo: Demonstrativo de Resultado de Vendas)\n"
      "  --out FILE.pdf                      the PDF to write\n"
      "  --rows FILE.csv                     also write the rows of every query the run opened, one section "
      "per query\n"
      "  --timings                           print the time of the queries, the generation and the PDF to "
      "stderr\n");
  for (const Option& o : windowOptions()) {
    const QString left =
        QString::fromLatin1(o.name) + (o.value ? QLatin1Char(' ') + QString::fromLatin1(o.value) : QString());
    text += QStringLiteral("  %1 %2\n").arg(left, -34).arg(QString::fromUtf8(o.help));
  }
  return text;
}

int usageError(const QString& message) {
  std::fprintf(stderr, "demonstrativo render: %s\n%s", qPrintable(message), qPrintable(usage()));
  return 1;
}

void writeRows(Window& window, const QString& path) {
  const std::pair<const char*, data::Query*> queries[] = {
      {"Q_Relatorio", &window.Q_Relatorio},
      {"Q_RelatorioSintetico", &window.Q_RelatorioSintetico},
      {"Q_RelatorioSinteticoCliente", &window.Q_RelatorioSinteticoCliente},
      {"Q_Devolucoes", &window.Q_Devolucoes},
      {"Q_DevolucaoSintetico", &window.Q_DevolucaoSintetico},
      {"Q_DevolucaoSinteticoCliente", &window.Q_DevolucaoSinteticoCliente},
      {"Q_Total", &window.Q_Total},
      {"Q_ResumoProduto", &window.Q_ResumoProduto},
  };
  QString out;
  for (const auto& [name, query] : queries) {
    if (!query->active()) continue;
    // The whole result, not what the analytic layout left filtered to its last billing date.
    query->setFiltered(false);
    out += QString::fromLatin1(name) + QLatin1Char('\n') + queryRowsCsv(*query) + QLatin1Char('\n');
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.toUtf8()) < 0) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

}  // namespace

int runRender(const QStringList& args) {
  QString db, reportName, out, rows;
  bool timings = false;
  std::vector<std::pair<const Option*, QString>> chosen;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(qPrintable(usage()), stdout);
      return 0;
    }
    if (arg == QLatin1String("--timings")) {
      timings = true;
      continue;
    }
    QString* own = arg == QLatin1String("--db")       ? &db
                   : arg == QLatin1String("--report") ? &reportName
                   : arg == QLatin1String("--out")    ? &out
                   : arg == QLatin1String("--rows")   ? &rows
                                                      : nullptr;
    const Option* option = nullptr;
    for (const Option& o : windowOptions())
      if (arg == QLatin1String(o.name)) option = &o;
    if (own == nullptr && option == nullptr) return usageError("unknown option " + arg);
    QString value;
    if (own != nullptr || option->value != nullptr) {
      if (i + 1 >= args.size()) return usageError("missing value after " + arg);
      value = args[++i];
    }
    if (own != nullptr) {
      *own = value;
    } else {
      chosen.emplace_back(option, value);
    }
  }
  if (db.isEmpty()) return usageError("--db FILE is required");
  if (reportName != QLatin1String("novo")) return usageError("--report novo is required");
  if (out.isEmpty()) return usageError("--out FILE.pdf is required");
  if (!QFileInfo(db).isFile()) return usageError("no database file " + db);

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "demonstrativo";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  ConsoleInteraction console;
  ui::setInteraction(&console);
  bool failed = false;
  forms::setErrorHandler([&failed](const std::exception& error) {
    failed = true;
    std::fprintf(stderr, "demonstrativo render: %s\n", error.what());
  });

  // The module's own connection over the file, with its after-connect steps.
  data::TDataModule_Library module;
  module.Database1.setParams(toolConnectionParameters(db));
  int code = 0;
  {
    RenderWindow window(out, timings);
    window.show();  // runs FormShow: today's dates and the current company, as a user sees them
    for (const auto& [option, value] : chosen)
      option->apply(window, QString::fromLatin1(option->name), value);
    QFile::remove(out);
    window.run();
    if (!rows.isEmpty()) writeRows(window, rows);
    if (failed || console.messageShown || !QFileInfo(out).isFile()) code = 1;
  }
  forms::setErrorHandler({});
  ui::setInteraction(nullptr);
  return code;
}
