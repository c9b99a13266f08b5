#pragma once

#include <QString>

#include <functional>

namespace report {
class Document;
}

namespace report::pdf {

// Writes generated pages as a PDF: text as glyphs of subset-embedded TrueType faces with their
// Unicode values (searchable, copyable), lines, frames, images and check marks, all at the
// positions the viewer and the printer use. Throws std::runtime_error naming the file when it
// cannot be written; an earlier file of that name is then left untouched. `pageWritten`, when
// given, is told after each page (1-based) and the count; returning false stops the writing with
// Cancelled, nothing written.
void writeDocument(const Document& document, const QString& path,
                   const std::function<bool(int page, int pageCount)>& pageWritten = {});

}  // namespace report::pdf
