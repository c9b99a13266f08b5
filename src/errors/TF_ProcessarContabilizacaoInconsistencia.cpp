/*
 * Shows the recorded inconsistencies in a read-only grid and prints them from the same query. The
 * grid reads the query through a QueryModel and a proxy that puts captions in place of field
 * names; the report reads it through pipeline_. The constructor builds the widgets and the report,
 * then FormCreate loads the header texts and the rows. AbreInconsistencias can be called again
 * later to refresh the list.
 */
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "data/Formats.h"
#include "data/Helpers.h"
#include "errors/RelatorioInconsistencia.h"
#include "forms/Glyphs.h"
#include "forms/Guarded.h"
#include "forms/QueryModel.h"
#include "forms/TNumEdit.h"
#include "forms/TopToolbar.h"
#include "report/Render.h"
#include "ui/Interaction.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace errors {

// Created, deleted and reset to null by ProcessaInconsistenciaContabil.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

struct ColunaGrade {
  const char* titulo;
  const char* campo;
  int largura;  // px; 0: the rest of the grid
};

// The order here does not arrange the grid, which follows the select list. The computed descricao
// comes last there, so it is the column that takes the remaining width.
const ColunaGrade kColunasGrade[] = {
    {"Empresa", "CODIGO_EMPRESA", 76},
    {"Data", "DATA", 74},
    {"Chave", "CHAVE", 69},
    {"Espécie", "ESPECIE", 126},
    {"Documento", "DOCUMENTO", 146},
    {"Descrição", "DESCRICAO", 0},
};

// Ignoring case lets the query's lower-case alias descricao match its entry. The full
// DESCRICAO_ERRO, which i.* also brings, has no entry and gives null, so the grid hides it.
const ColunaGrade* colunaGrade(const QString& campo) {
  for (const ColunaGrade& coluna : kColunasGrade)
    if (campo.compare(QLatin1String(coluna.campo), Qt::CaseInsensitive) == 0) return &coluna;
  return nullptr;
}

// The query's columns under the grid's captions, centred; columns without a caption are hidden.
class TitulosGrade : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      // The field name has to come from the source model, because this proxy's own answer is
      // already the caption.
      const ColunaGrade* coluna =
          colunaGrade(sourceModel()->headerData(section, orientation, role).toString());
      return coluna != nullptr ? QString::fromUtf8(coluna->titulo) : QString();
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QIdentityProxyModel::headerData(section, orientation, role);
  }

  // Numbers line up on the right, as in the printed listing.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::TextAlignmentRole) {
      // The cast is unchecked and relies on the constructor giving this proxy a QueryModel as its
      // source. Row and column pass through unchanged because an identity proxy keeps positions.
      const auto& linhas = static_cast<const forms::QueryModel&>(*sourceModel());
      if (linhas.value(index.row(), index.column()).isNumeric())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The grid shows the first 250 characters as descricao, while the printed detail takes the whole
// descricao_erro from i.*.
const QStringList kConsulta = {
    QStringLiteral("select i.*,"),
    QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
    QStringLiteral("from nalvo_fis.inconsistencia_contabilizacao i"),
    QStringLiteral("order by i.data,"),
    QStringLiteral("i.especie"),
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : forms::TF_Single_Form5(parent), pipeline_(Q_Inconsistencia) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  // The toolbar's height is added on top, leaving about 560 px for the grid and its footer.
  resize(885, 560 + Panel_ToolBar->sizeHint().height());

  ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
  B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir o relatório"), forms::Glyph::Print);
  // The guard keeps an exception raised while printing from crossing Qt's signal delivery.
  connect(B_Imprime, &QToolButton::clicked, this,
          [this] { forms::runGuarded([this] { B_ImprimeClick(); }); });

  Q_Inconsistencia.setSql(kConsulta);
  linhas_ = new forms::QueryModel(Q_Inconsistencia, this);
  auto* titulos = new TitulosGrade(this);
  titulos->setSourceModel(linhas_);

  auto* column = new QVBoxLayout(clientArea());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  cxGrid1 = new QTableView(clientArea());
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setModel(titulos);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->setAlternatingRowColors(true);
  cxGrid1->verticalHeader()->hide();
  cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 4);
  cxGrid1->horizontalHeader()->setStretchLastSection(true);
  cxGrid1->setStyleSheet(QStringLiteral(
      "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3efff, stop:1 "
      "#afd2ff);"
      " border: 0; border-right: 1px solid #6593cf; border-bottom: 1px solid #6593cf; padding: 2px; }"
      "QTableView { gridline-color: #d8e4f8; alternate-background-color: #f3f8ff; }"));
  column->addWidget(cxGrid1, 1);

  auto* rodape = new QWidget(clientArea());
  rodape->setObjectName(QStringLiteral("cxGrid1Footer"));
  rodape->setAutoFillBackground(true);
  QPalette azul = rodape->palette();
  azul.setColor(QPalette::Window, QColor(0xd6, 0xe6, 0xfc));
  rodape->setPalette(azul);
  auto* rodapeLinha = new QHBoxLayout(rodape);
  rodapeLinha->setContentsMargins(2, 2, 2, 2);
  cxGrid1Total = new QLabel(rodape);
  cxGrid1Total->setObjectName(QStringLiteral("cxGrid1Total"));
  cxGrid1Total->setFrameShape(QFrame::StyledPanel);
  rodapeLinha->addWidget(cxGrid1Total);
  rodapeLinha->addStretch(1);
  column->addWidget(rodape);

  declaraRelatorioInconsistencia(Relatorio, pipeline_);
  // Filled through a callback because the company and period texts do not exist yet: FormCreate
  // sets them below.
  Relatorio.beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };

  // This comes last, as loading the rows uses the model, the grid and the total label made above.
  FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  sEmpresaContabil = data::NomeEmpresa(data::EmpresaAtual().toDouble());
  // Both ends of the period come from DataServidor, not from the dates of the listed rows.
  sPeriodoContabil = data::Formats::formatDate(data::DataServidor()) + QStringLiteral(" a ") +
                     data::Formats::formatDate(data::DataServidor());
  AbreInconsistencias();
}

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias() {
  // Closing first lets a repeated call start the query anew: the constructor gets here through
  // FormCreate, and ProcessaInconsistenciaContabil calls again before it tests for rows.
  Q_Inconsistencia.close();
  Q_Inconsistencia.open();
  // The model must be reloaded after the open and before the loop, which reads the column count
  // and field names from it.
  linhas_->reload();
  for (int section = 0; section < linhas_->columnCount(); ++section) {
    const ColunaGrade* coluna =
        colunaGrade(linhas_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    // Set for shown and hidden columns alike, so a reload also brings back a column hidden
    // earlier.
    cxGrid1->setColumnHidden(section, coluna == nullptr);
    // A width of 0 is skipped, leaving Descrição to the header's stretching of the last section.
    if (coluna != nullptr && coluna->largura > 0) cxGrid1->setColumnWidth(section, coluna->largura);
  }
  // Keeps the total under the first column: 76 - 4 = 72 px, which with the footer's left margin of
  // 2 ends at 74, just inside the column's 76.
  cxGrid1Total->setFixedWidth(kColunasGrade[0].largura - 4);
  cxGrid1Total->setText(QStringLiteral("Total:") +
                        forms::TNumEdit::groupedText(Q_Inconsistencia.recordCount(), 0));
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  // Both names must match those given to the labels in declaraRelatorioInconsistencia, where the
  // labels are declared with empty text.
  Relatorio.element(QStringLiteral("pplbEmpresa")).text = sEmpresaContabil;
  Relatorio.element(QStringLiteral("pplbPeriodo")).text = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  // Straight to the printer, without a preview or a print dialog.
  report::renderToPrinter(Relatorio, Impressora);
}

}  // namespace errors
