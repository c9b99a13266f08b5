#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace report {

class Document;
class Report;

// Writes generated pages to a PDF file (text kept as text, fonts embedded); throws
// std::runtime_error naming the file when it cannot be written. `pageWritten`, when given, is told
// after each page (1-based) and the count; returning false stops the writing with Cancelled and
// leaves no file.
void writePdf(const Document& document, const QString& path,
              const std::function<bool(int page, int pageCount)>& pageWritten = {});
// Prints generated pages on a printer already set up (the page size follows the document), only
// those of the page range when one was chosen.
void print(const Document& document, QPrinter& printer);

// Generates the layout (running its handlers) and writes or prints it.
void renderToPdf(Report& report, const QString& path);
void renderToPrinter(Report& report, QPrinter& printer);

}  // namespace report
