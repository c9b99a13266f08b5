#pragma once

#include <QString>

class QPrinter;

namespace report {

class Document;
class Report;

// Writes generated pages to a PDF file (text kept as text, fonts embedded); throws
// std::runtime_error naming the file when it cannot be written.
void writePdf(const Document& document, const QString& path);
// Prints generated pages on a printer already set up (the page size follows the document), only
// those of the page range when one was chosen.
void print(const Document& document, QPrinter& printer);

// Generates the layout (running its handlers) and writes or prints it.
void renderToPdf(Report& report, const QString& path);
void renderToPrinter(Report& report, QPrinter& printer);

}  // namespace report
