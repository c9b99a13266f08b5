#include "i18n/TranslationTables.h"

#include <initializer_list>
#include <span>

namespace i18n {

namespace {

// Only rows with a Spanish or English text are kept: a row with nothing but its Portuguese text
// (window titles, field captions, report texts, fonts, character sets) repeats the design text,
// so applying it changes nothing. The Portuguese text of every row is the design text.

using Rows = std::span<const TranslationRow>;

// Only a window whose class is exactly the report-filter base form shows this title.
const TranslationRow kBaseFormTitle[] = {
    {Section::Captions, "TF_Print_Form5", {"Relatorio", "Reporte", "Report"}},
};

const TranslationRow kToolbarCaptions[] = {
    {Section::Captions, "B_Visualiza", {"&Visualiza", "&Ver", "&View"}},
    {Section::Captions, "B_Imprime", {"&Imprime", "&Imprime", "&Print"}},
    {Section::Captions, "B_Envia", {"&Envia", "&Envia", "&Send"}},
    {Section::Captions, "B_Sair", {"&Sair", "&Salir", "E&xit"}},
};

// The tax label of the billing layouts: "IVA" in Spanish; no English text, so it keeps the one it shows.
const TranslationRow kBillingTaxLabels[] = {
    {Section::Captions, "ppLabel17", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel62", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel155", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel180", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel489", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel552", {"ICMS", "IVA", ""}},
    {Section::Captions, "ppLabel625", {"ICMS", "IVA", ""}},
};

const TranslationRow kToolbarHints[] = {
    {Section::Hints,
     "B_Visualiza",
     {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
    {Section::Hints, "B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
    {Section::Hints, "B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
    {Section::Hints, "B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"}},
};

// The preview's export command and the names of the workbook's sheets.
const TranslationRow kPreviewExport[] = {
    {Section::Captions, "B_Exporta", {"E&xporta", "E&xporta", "E&xport"}},
    {Section::Hints, "B_Exporta", {"Exportar para Excel", "Exportar a Excel", "Export to Excel"}},
    {Section::Captions, "PlanilhaDemonstrativo", {"Demonstrativo", "Estado de Resultados", "Statement"}},
    {Section::Captions, "PlanilhaDados", {"Dados", "Datos", "Data"}},
};

// The standard dialog captions and buttons; their Portuguese cells hold the English texts.
const TranslationRow kDialogCaptions[] = {
    {Section::DialogCaptions, "Warning", {"Warning", "Advertencia", "Warning"}},
    {Section::DialogCaptions, "Error", {"Error", "Error", "Error"}},
    {Section::DialogCaptions, "Information", {"Information", "Información", "Information"}},
    {Section::DialogCaptions, "Confirm", {"Confirm", "Confirmar", "Confirm"}},
    {Section::DialogCaptions, "Yes", {"&Yes", "&Sí", "&Yes"}},
    {Section::DialogCaptions, "No", {"&No", "&No", "&No"}},
    {Section::DialogCaptions, "OK", {"OK", "OK", "OK"}},
    {Section::DialogCaptions, "Cancel", {"Cancel", "Cancelar", "Cancel"}},
    {Section::DialogCaptions, "Abort", {"&Abort", "&Abortar", "&Abort"}},
    {Section::DialogCaptions, "Retry", {"&Retry", "&Reintente", "&Retry"}},
    {Section::DialogCaptions, "Ignore", {"&Ignore", "&Pasar por alto", "&Ignore"}},
    {Section::DialogCaptions, "All", {"&All", "&Todo", "&All"}},
    {Section::DialogCaptions, "NoToAll", {"N&o to All", "N&o a todo", "N&o to All"}},
    {Section::DialogCaptions, "YesToAll", {"Yes to &All", "Sí &a todo", "Yes to &All"}},
    {Section::DialogCaptions, "Help", {"&Help", "&Ayudar", "&Help"}},
};

TranslationTable join(std::initializer_list<Rows> parts) {
  TranslationTable table;
  for (const Rows part : parts) table.insert(table.end(), part.begin(), part.end());
  return table;
}

// The base form's table; the sales result statement adds no rows of its own.
const TranslationTable kReportFilterTable =
    join({kBaseFormTitle, kToolbarCaptions, kToolbarHints, kDialogCaptions});

// The two billing windows differ only in rows that hold nothing but Portuguese.
const TranslationTable kBillingTable =
    join({kToolbarCaptions, kBillingTaxLabels, kToolbarHints, kDialogCaptions});

const TranslationTable kPreviewTable = join({kPreviewExport});

struct WindowTable {
  const char* className;
  const TranslationTable* table;
};

const WindowTable kWindowTables[] = {
    {"TF_Print_Form5", &kReportFilterTable},
    {"TF_RDemonstrativoResultadoVendaNovo", &kReportFilterTable},
    {"TF_RDemonstrativoResultadoVendaFaturamento", &kBillingTable},
    {"TF_RDemonstrativoResultadoVendaFaturamentoTessal", &kBillingTable},
    {"TF_Preview", &kPreviewTable},
};

}  // namespace

const TranslationTable* translationTableOf(const QString& className) {
  for (const WindowTable& entry : kWindowTables) {
    if (className == QLatin1String(entry.className)) return entry.table;
  }
  return nullptr;
}

}  // namespace i18n
