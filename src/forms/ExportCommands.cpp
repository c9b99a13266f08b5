// The export commands of the report-filter windows: query rows to a spreadsheet, a report to PDF,
// and the export dialog that asks which of the two.
#include "data/Formats.h"
#include "data/Query.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_RelatorioExportar.h"
#include "forms/WaitCursor.h"
#include "report/Render.h"
#include "ui/Interaction.h"

#include <QFileInfo>

#include <stdexcept>

namespace forms {
namespace {

const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// False when the user would rather keep the existing file (only No says so); nothing is asked when
// there is no file to lose.
bool mayWrite(QWidget* window, const QString& caminho) {
  if (!QFileInfo::exists(caminho)) return true;
  const int answer = ui::messageBox(window, ui::Icon::Warning, window->windowTitle(),
                                    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o "
                                                   "arquivo existente?"),
                                    ui::Yes | ui::No);
  return answer != ui::No;
}

// The query has no display labels: a column is headed by its field name.
QString displayName(const data::Query& query, int field) { return query.fieldNames().at(field); }

int exportedFieldCount(const data::Query& query, int NumeroTotalColunas) {
  const int fields = static_cast<int>(query.fieldNames().size());
  if (NumeroTotalColunas == 0) return fields;
  if (NumeroTotalColunas < 0 || NumeroTotalColunas > fields) {
    throw std::invalid_argument(
        QStringLiteral("Não é possível exportar %1 colunas de uma consulta com %2 campos")
            .arg(NumeroTotalColunas)
            .arg(fields)
            .toStdString());
  }
  return NumeroTotalColunas;
}

// exportar_excel's rule: whatever reads as a number is a number, else whatever reads as a date is
// a date, else the text.
void writeGuessingType(Worksheet& sheet, int row, int column, const data::Variant& value) {
  const QString text = value.toString();
  if (data::Formats::parseNumber(text)) {
    sheet.setNumber(row, column, value.toDouble());
  } else if (const auto days = data::Formats::parseDate(text)) {
    sheet.setDateTime(row, column, value.isDate() ? value.toDouble() : *days);
  } else {
    sheet.setText(row, column, text);
  }
}

// exportar_excel2's rule: by the value's type; everything but floating point, 32-bit integers and
// dates goes as the text the field displays. A null leaves the cell empty.
void writeByType(Worksheet& sheet, int row, int column, const data::Variant& value) {
  using Type = data::Variant::Type;
  switch (value.type()) {
    case Type::Empty:
    case Type::Null:
      return;
    case Type::Single:
    case Type::Double:
    case Type::Int32:
      sheet.setNumber(row, column, value.toDouble());
      return;
    case Type::Date:
      sheet.setDateTime(row, column, value.toDouble());
      return;
    default:
      sheet.setText(row, column, value.toString());
      return;
  }
}

void widenTo(Worksheet& sheet, int column, qsizetype length, int margin) {
  if (sheet.columnWidth(column) < static_cast<double>(length)) sheet.setColumnWidth(column, length + margin);
}

}  // namespace

void TF_Print_Form5::exportar_excel(data::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
  const int columns = exportedFieldCount(Q_Registro, NumeroTotalColunas);
  if (!mayWrite(this, caminho)) return;

  Workbook book;
  Worksheet& sheet = book.sheet(0);
  {
    WaitCursor wait;
    Q_Registro.first();
    // Rows and columns from 1 as the spreadsheet counts them; the header goes with the first record,
    // so an empty query leaves the sheet empty.
    for (int r = 1; !Q_Registro.eof(); ++r, Q_Registro.next()) {
      for (int c = 1; c <= columns; ++c) {
        if (r == 1) {
          const QString name = displayName(Q_Registro, c - 1);
          widenTo(sheet, c - 1, name.size(), 3);
          sheet.setText(0, c - 1, name);
        }
        const data::Variant value = Q_Registro.field(c - 1);
        if (!value.isNull()) widenTo(sheet, c - 1, value.toString().size(), 10);
        writeGuessingType(sheet, r, c - 1, value);
      }
    }
  }
  book.save(caminho);
  ui::messageBox(this, ui::Icon::Information, windowTitle(), kExportado);
}

void TF_Print_Form5::exportar_excel2(data::Query& Q_Registro, const QString& caminho) {
  try {
    XLS.sheet(0).clear();
    XLS.addSheet();
    Worksheet& sheet = XLS.sheet(0);
    sheet.name = QStringLiteral("Relatório");

    const int columns = static_cast<int>(Q_Registro.fieldNames().size());
    Q_Registro.first();
    for (int c = 0; c < columns; ++c) sheet.setText(0, c, displayName(Q_Registro, c));
    for (int r = 1; !Q_Registro.eof(); ++r, Q_Registro.next()) {
      for (int c = 0; c < columns; ++c) writeByType(sheet, r, c, Q_Registro.field(c));
    }
    XLS.save(caminho);

    const int answer = ui::messageBox(this, ui::Icon::Question, QStringLiteral(".:: Processo Concluído ::."),
                                      QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                                      ui::Yes | ui::No);
    if (answer == ui::Yes) abrir_planilha(caminho);
  } catch (...) {
    // Whatever went wrong, the user gets this one message and the caller carries on.
    ui::messageBox(this, ui::Icon::Information, windowTitle(),
                   QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                  "Office ou OpenOffice."));
  }
}

void TF_Print_Form5::abrir_planilha(const QString& caminho) {
  // The path is the local file just written; a backslash is a valid character of a file name here.
  if (ui::interaction().openWithDesktop(caminho)) return;
  ui::messageBox(this, ui::Icon::Warning, QStringLiteral(".:: Advertência ::."),
                 QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                "Verifique se algum destes softwares estão instalado!"));
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
  if (!mayWrite(this, caminho)) return;
  report::renderToPdf(ppRelatorio, caminho);
  ui::messageBox(this, ui::Icon::Information, windowTitle(), kExportado);
}

void TF_Print_Form5::exportar_relatorio(data::Query& Q_Registro, report::Report& ppRelatorio,
                                        int NumeroTotalColunas) {
  F_RelatorioExportar = new TF_RelatorioExportar(this);
  struct Release {
    ~Release() {
      delete F_RelatorioExportar;
      F_RelatorioExportar = nullptr;
    }
  } release;
  F_RelatorioExportar->Q_Registro = &Q_Registro;
  F_RelatorioExportar->ppRelatorio = &ppRelatorio;
  F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
  ui::interaction().execDialog(F_RelatorioExportar);
}

}  // namespace forms
