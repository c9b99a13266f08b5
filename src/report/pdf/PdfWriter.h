#pragma once

#include <QString>

namespace report {
class Document;
}

namespace report::pdf {

// Writes generated pages as a PDF: text as glyphs of subset-embedded TrueType faces with their
// Unicode values (searchable, copyable), lines, frames, images and check marks, all at the
// positions the viewer and the printer use. Throws std::runtime_error naming the file when it
// cannot be written; an earlier file of that name is then left untouched.
void writeDocument(const Document& document, const QString& path);

}  // namespace report::pdf
