#pragma once

#include <QPixmap>
#include <QSize>

namespace errors {

// The error dialog's pictures, drawn so they need no image files: the background of the whole
// borderless window (with its own frame) and the icon at the top.
QPixmap fundoErro(QSize size);
QPixmap iconeErro(QSize size);

}  // namespace errors
