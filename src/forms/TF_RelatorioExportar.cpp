/*
 * Lets the user export a query or a report by choosing a format and a path. The opener fills
 * Q_Registro and ppRelatorio first, FormShow then preselects Excel, and b_arquivoClick can fill
 * the path from a file dialog. B_LocalizaClick checks the path and hands the work to a hidden
 * TF_Print_Form5, which owns the export commands.
 */
#include "forms/TF_RelatorioExportar.h"

#include "forms/Guarded.h"
#include "forms/TF_Print_Form5.h"
#include "ui/Interaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <stdexcept>

namespace forms {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
  setObjectName(QStringLiteral("F_RelatorioExportar"));
  setWindowTitle(QStringLiteral("Exportar"));
  resize(489, 168);

  // The inherited B_Localiza serves as the save button, so saving lives in the B_LocalizaClick
  // override.
  B_Localiza->setText(QStringLiteral("&Salvar"));
  B_Localiza->setToolTip(QStringLiteral("Salvar"));
  b_detalhe->hide();
  b_imprime->hide();
  b_grafico->hide();

  auto* layout = new QGridLayout(clientArea());
  Label1 = new QLabel(QStringLiteral("Formato"), clientArea());
  cxComboFormaExportar = new QComboBox(clientArea());
  cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
  // FormShow and B_LocalizaClick compare these texts literally. Change one here without changing
  // it there and Salvar finds no matching branch and writes nothing.
  cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
  Label2 = new QLabel(QStringLiteral("Caminho"), clientArea());
  caminho = new QLineEdit(clientArea());
  caminho->setObjectName(QStringLiteral("caminho"));
  caminho->setFixedWidth(331);
  b_arquivo = new QToolButton(clientArea());
  b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
  b_arquivo->setFixedSize(20, 22);
  b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
  layout->addWidget(Label2, 1, 0);
  layout->addWidget(caminho, 1, 1);
  layout->addWidget(b_arquivo, 1, 2);
  layout->setColumnStretch(3, 1);
  layout->setRowStretch(2, 1);
  connect(b_arquivo, &QToolButton::clicked, this, [this] { runGuarded([this] { b_arquivoClick(); }); });

  // Parented to this dialog, so Qt deletes it along with the dialog.
  F_Print_Form5 = new TF_Print_Form5(this);
}

void TF_RelatorioExportar::FormShow() {
  TF_Consult_Form5::FormShow();
  // Runs at each FormShow, so the format goes back to Excel while the path keeps its last text.
  cxComboFormaExportar->setCurrentIndex(cxComboFormaExportar->findText(QStringLiteral("Excel")));
}

void TF_RelatorioExportar::b_arquivoClick() {
  if (SaveDialog1.Execute(this)) caminho->setText(SaveDialog1.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick() {
  TF_Consult_Form5::B_LocalizaClick();
  if (caminho->text().trimmed().isEmpty()) {
    ui::messageBox(
        this, ui::Icon::Information, windowTitle(),
        QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
    caminho->setFocus();
    return;
  }
  const QString format = cxComboFormaExportar->currentText();
  if (format == QLatin1String("PDF")) {
    // Just the pointer for the chosen format is checked: an opener that sets only Q_Registro gets
    // this exception once the user picks PDF.
    if (ppRelatorio == nullptr) throw std::logic_error("the export dialog was given no report");
    // The extension is added here for PDF, so "vendas" is saved as "vendas.pdf"; the Excel branch
    // passes the path on as typed.
    F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
  } else if (format == QLatin1String("Excel")) {
    if (Q_Registro == nullptr) throw std::logic_error("the export dialog was given no query");
    F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
  }
}

}  // namespace forms
