#pragma once

#include <QByteArray>
#include <QRawFont>

#include <vector>

namespace report::pdf {

// A TrueType font program holding only the outlines of `glyphs` (and of the parts composite glyphs
// are built from), glyph numbers unchanged, so a PDF can embed a few kilobytes of a face instead of
// all of it. Empty when the face has no TrueType outlines to subset.
QByteArray trueTypeSubset(const QRawFont& face, const std::vector<quint32>& glyphs);

}  // namespace report::pdf
