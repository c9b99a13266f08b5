#pragma once

#include <QString>
#include <QStringList>

namespace report {

class Face;

// Splits `text` at its line breaks and, with `wrap`, at spaces so every line fits `widthMm`
// (a word wider than the box is broken between characters). `emMm` is the font size in mm.
QStringList textLines(const QString& text, const Face& face, double emMm, double widthMm, bool wrap);

}  // namespace report
