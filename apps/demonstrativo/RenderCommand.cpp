// demonstrativo render: fills a statement window (the sales result statement or the billing-based
// one) from the options, runs its Visualiza path offscreen and writes the layout to a PDF file (and,
// when asked, the rows of every query the run opened as CSV).
#include "CommandOptions.h"
#include "Commands.h"
#include "CsvRows.h"
#include "ModuleLocation.h"
#include "OutputFiles.h"

#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "forms/Guarded.h"
#include "forms/TNumEdit.h"
#include "report/Document.h"
#include "report/Generator.h"
#include "report/Render.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"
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
#include <optional>
#include <stdexcept>

namespace {

using Panel = statements::panel::TF_StatementWindow;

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

// The window as the command drives it: Visualiza prints to the PDF file instead of the preview,
// in two timed steps, so a run splits into its queries (with the checks before them), the layout's
// generation and the PDF writing, reported on stderr when asked for.
template <typename Window, typename Run>
class RenderWindow final : public Window {
 public:
  RenderWindow(QString pdf, bool timed) : pdf_(std::move(pdf)), timed_(timed) {}

  void run() {
    clock_.start();
    this->B_Visualiza->click();
    if (timed_ && printed_) {
      std::fprintf(stderr, "timings: queries %lld ms, generation %lld ms, pdf %lld ms\n",
                   static_cast<long long>(queries_), static_cast<long long>(generation_),
                   static_cast<long long>(writing_));
    }
  }

 protected:
  void ImprimeRelatorio(typename Window::Layout layout, typename Window::Output) override {
    queries_ = clock_.restart();
    Run statement(*this, layout);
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
  std::function<void(Panel&, const QString& option, const QString& value)> apply;
};

// The control an option fills; the two statements do not have the same filters.
template <typename Control>
Control* control(Control* field, const QString& option) {
  if (field == nullptr)
    throw std::invalid_argument(option.toStdString() + " is not a filter of this statement");
  return field;
}

void setNumber(forms::TNumEdit* field, const QString& option, const QString& value) {
  control(field, option)->setValue(number(option, value));
}

// The options that fill the window; --db, --report, --out and --rows are read apart.
const std::vector<Option>& windowOptions() {
  static const std::vector<Option> options = {
      {"--type", "analitico|sintetico|cliente|resumo",
       "report type (default sintetico; resumo: faturamento only)",
       [](Panel& w, const QString& o, const QString& v) {
         const QStringList types{"analitico", "sintetico", "cliente", "resumo"};
         w.rdgTipoRel->setItemIndex(choice(o, v, types.mid(0, w.rdgTipoRel->count())));
       }},
      {"--empresa", "1,2", "companies",
       [](Panel& w, const QString& o, const QString& v) { setList(control(w.dbeEmpresa, o), v); }},
      {"--agente", "N", "sales agent",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.dbeAgente, o, v); }},
      {"--cliente", "N", "customer",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.dbeCliente, o, v); }},
      {"--pedido", "N", "order",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.dbePedido, o, v); }},
      {"--linha", "10,12", "product lines",
       [](Panel& w, const QString& o, const QString& v) {
         setList(control(w.mmLinha ? w.mmLinha : w.dbeMemoLinhaProdutos, o), v);
       }},
      {"--produto", "N", "product",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.dbeProduto, o, v); }},
      {"--almoxarifado", "N", "cost warehouse",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.dbeAlmoxarifado, o, v); }},
      {"--cfop", "N", "CFOP (novo)",
       [](Panel& w, const QString& o, const QString& v) { setNumber(w.edtCFOP, o, v); }},
      {"--uf", "SP", "customer state (novo)",
       [](Panel& w, const QString& o, const QString& v) { control(w.edtUF, o)->setText(v); }},
      {"--cat-saida", "1,2", "exit categories (novo)",
       [](Panel& w, const QString& o, const QString& v) { setList(control(w.mmCatSaida, o), v); }},
      {"--cat-entrada", "1,2", "entry categories (novo)",
       [](Panel& w, const QString& o, const QString& v) { setList(control(w.mmCatEntrada, o), v); }},
      {"--de", "dd/mm/yyyy", "first day (default today)",
       [](Panel& w, const QString& o, const QString& v) { setDate(w.cxDataInicial, o, v); }},
      {"--ate", "dd/mm/yyyy", "last day (default today)",
       [](Panel& w, const QString& o, const QString& v) { setDate(w.cxDataFinal, o, v); }},
      {"--categoria", "vendas|transferencias|ambos", "operations (default vendas)",
       [](Panel& w, const QString& o, const QString& v) {
         w.rdjVendas->setItemIndex(choice(o, v, {"vendas", "transferencias", "ambos"}));
       }},
      {"--valor", "gerencial|comercial", "value (novo; default gerencial)",
       [](Panel& w, const QString& o, const QString& v) {
         control(w.rdgOpcaoValor, o)->setItemIndex(choice(o, v, {"gerencial", "comercial"}));
       }},
      {"--quebra", "cliente|uf|cfop|agente", "analytic break (novo; default cliente)",
       [](Panel& w, const QString& o, const QString& v) {
         control(w.rdgFormatoQuebra, o)->setItemIndex(choice(o, v, {"cliente", "uf", "cfop", "agente"}));
       }},
      {"--agrupar-data", nullptr, "group by billing date (novo)",
       [](Panel& w, const QString& o, const QString&) {
         control(w.cbAgruparDataFaturramento, o)->setChecked(true);
       }},
      {"--recupera-icms", nullptr, "ICMS recovered, zero ICMS (novo)",
       [](Panel& w, const QString& o, const QString&) { control(w.CHK_RecuperaICMS, o)->setChecked(true); }},
      {"--moeda", "N", "keep only this currency's items (faturamento; default the national one)",
       [](Panel& w, const QString& o, const QString& v) {
         control(w.rgMoeda, o)->setItemIndex(0);
         setNumber(w.edtFiltrarMoeda, o, v);
       }},
      {"--converter", "N", "convert every item into this currency (faturamento)",
       [](Panel& w, const QString& o, const QString& v) {
         control(w.rgMoeda, o)->setItemIndex(1);
         setNumber(w.edtConverterPara, o, v);
       }},
      {"--cotacao", "V", "with this quote value instead of the day's quote (faturamento)",
       [](Panel& w, const QString& o, const QString& v) {
         control(w.rgConverterPara, o)->setItemIndex(1);
         setNumber(w.edtValorCotacao, o, v);
       }},
      {"--tabela-preco", "1,2", "price tables (faturamento)",
       [](Panel& w, const QString& o, const QString& v) { setList(control(w.dbeTabelaPreco, o), v); }},
      {"--sem-quebra-motivo", nullptr, "returns not broken by motive (faturamento)",
       [](Panel& w, const QString& o, const QString&) {
         control(w.ckbQuebraMotivoDevolucao, o)->setChecked(false);
       }},
  };
  return options;
}

QString usage() {
  QString text = QStringLiteral(
      "usage: demonstrativo render --db FILE --report novo|faturamento --out FILE.pdf [--rows FILE.csv] "
      "[--timings] [options]\n"
      "\n"
      "Prints a sales result statement over the ERP database FILE to a PDF, as Visualiza does.\n"
      "  --db FILE                           the ERP database (never created)\n"
      "  --report novo|faturamento           the statement: novo, the sales result statement; faturamento, "
      "the billing-based one\n"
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

// The queries of each statement, in the order their rows are written.
using NamedQueries = std::vector<std::pair<const char*, data::Query*>>;

NamedQueries queriesOf(TF_RDemonstrativoResultadoVendaNovo& w) {
  return {{"Q_Relatorio", &w.Q_Relatorio},
          {"Q_RelatorioSintetico", &w.Q_RelatorioSintetico},
          {"Q_RelatorioSinteticoCliente", &w.Q_RelatorioSinteticoCliente},
          {"Q_Devolucoes", &w.Q_Devolucoes},
          {"Q_DevolucaoSintetico", &w.Q_DevolucaoSintetico},
          {"Q_DevolucaoSinteticoCliente", &w.Q_DevolucaoSinteticoCliente},
          {"Q_Total", &w.Q_Total},
          {"Q_ResumoProduto", &w.Q_ResumoProduto}};
}

NamedQueries queriesOf(TF_RDemonstrativoResultadoVendaFaturamento& w) {
  return {{"Q_Relatorio", &w.Q_Relatorio},
          {"Q_RelatorioSintetico", &w.Q_RelatorioSintetico},
          {"Q_RelatorioSinteticoCliente", &w.Q_RelatorioSinteticoCliente},
          {"Q_RelatorioSomenteResumo", &w.Q_RelatorioSomenteResumo},
          {"Q_Devolucoes", &w.Q_Devolucoes},
          {"Q_DevolucaoSintetico", &w.Q_DevolucaoSintetico},
          {"Q_DevolucaoSinteticoCliente", &w.Q_DevolucaoSinteticoCliente},
          {"Q_Total", &w.Q_Total},
          {"Q_ResumoFaturamento", &w.Q_ResumoFaturamento}};
}

void writeRows(const NamedQueries& queries, const QString& path) {
  QString out;
  for (const auto& [name, query] : queries) {
    if (!query->active()) continue;
    // The whole result, not what the analytic layout left filtered to its last billing date.
    query->setFiltered(false);
    out += QString::fromLatin1(name) + QLatin1Char('\n') + queryRowsCsv(*query) + QLatin1Char('\n');
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.toUtf8()) < 0) {
    throw std::runtime_error("--rows: cannot write the rows: " + file.errorString().toStdString());
  }
}

using ChosenOptions = std::vector<std::pair<const Option*, QString>>;

// Fills the statement's window, prints it and writes its rows beside the targets; 1 when anything
// stopped it. The targets are replaced only by the caller, once both are complete.
template <typename Window, typename Run>
int renderStatement(const ChosenOptions& chosen, const QString& pdf, const QString& rows, bool timings,
                    const bool& failed, const ConsoleInteraction& console) {
  RenderWindow<Window, Run> window(pdf, timings);
  window.show();  // runs FormShow: today's dates and the current company, as a user sees them
  for (const auto& [option, value] : chosen) option->apply(window, QString::fromLatin1(option->name), value);
  window.run();
  const bool printed = !failed && !console.messageShown && QFileInfo(pdf).size() > 0;
  if (printed && !rows.isEmpty()) writeRows(queriesOf(window), rows);
  return printed ? 0 : 1;
}

}  // namespace

int runRender(const QStringList& args) {
  QString db, reportName, out, rows;
  bool timings = false;
  ChosenOptions chosen;
  command_options::GivenOptions given;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(qPrintable(usage()), stdout);
      return 0;
    }
    if (arg == QLatin1String("--timings")) {
      timings = true;
      given.emplace_back(arg, QString());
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
    given.emplace_back(arg, value);
    if (own != nullptr) {
      *own = value;
    } else {
      chosen.emplace_back(option, value);
    }
  }
  if (db.isEmpty()) return usageError("--db FILE is required");
  const bool billing = reportName == QLatin1String("faturamento");
  if (!billing && reportName != QLatin1String("novo"))
    return usageError("--report novo|faturamento is required");
  if (out.isEmpty()) return usageError("--out FILE.pdf is required");
  if (!QFileInfo(db).isFile()) return usageError("no database file " + db);
  // Every file is checked before anything is read or written: a mistyped path must not cost the
  // database, the other output or a device.
  OutputFile pdf(QStringLiteral("--out"), out);
  std::optional<OutputFile> csv;
  if (!rows.isEmpty()) csv.emplace(QStringLiteral("--rows"), rows);
  try {
    command_options::checkRenderOptions(given);
    pdf.check({{QStringLiteral("--db"), db}, {QStringLiteral("--rows"), rows}});
    if (csv) csv->check({{QStringLiteral("--db"), db}});
  } catch (const std::invalid_argument& error) {
    return usageError(QString::fromUtf8(error.what()) + QStringLiteral("; nothing was written"));
  }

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
  std::vector<OutputFile*> outputs{&pdf};
  if (csv) outputs.push_back(&*csv);
  int code = 1;
  try {
    command_options::checkRenderCodesExist(given);
    const QString pdfAside = pdf.beginWriting();
    const QString rowsAside = csv ? csv->beginWriting() : QString();
    code =
        billing
            ? renderStatement<TF_RDemonstrativoResultadoVendaFaturamento,
                              statements::billing::layouts::BillingRun>(chosen, pdfAside, rowsAside, timings,
                                                                        failed, console)
            : renderStatement<TF_RDemonstrativoResultadoVendaNovo, statements::sales::layouts::StatementRun>(
                  chosen, pdfAside, rowsAside, timings, failed, console);
    if (code == 0) commitAll(outputs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demonstrativo render: %s\n", error.what());
    code = 1;
  }
  if (code != 0) std::fprintf(stderr, "demonstrativo render: %s\n", qPrintable(whatWasWritten(outputs)));
  forms::setErrorHandler({});
  ui::setInteraction(nullptr);
  return code;
}
