#pragma once

#include <QIcon>

namespace forms {

// The toolbar artwork, drawn rather than shipped as bitmaps so it scales with the screen.
enum class Glyph { Preview, Print, Export, Mail, Exit, Find, Ok, Cancel, Details, Chart };

QIcon glyphIcon(Glyph glyph);

}  // namespace forms
