// The pictures of the window, drawn by our own QPainter code every time they
// are painted, so they stay sharp at any device pixel ratio.
#pragma once

#include "shell/control.h"

#include <QIcon>
#include <QRectF>
#include <QSize>

class QPainter;

namespace kalvenrum {

// The picture's own size in logical pixels (63 x 39 for the command buttons,
// 31 x 39 for the arrows, 15 x 15 for the tendency triangles, 200 x 42 for the
// logo); an empty size for Picture::None.
QSize PictureSize(Picture picture);

// Paints the picture scaled into target. Picture buttons show their up face,
// or the pressed face (moved one pixel right and down in a sunken frame);
// a disabled button shows its drawing faded.
void PaintPicture(QPainter& painter, Picture picture, const QRectF& target, bool pressed = false, bool enabled = true);

// The window icon: "KALVO" above "1.6" on grey, drawn at 16, 32 and 64 pixels.
void PaintWindowIcon(QPainter& painter, int size);
QIcon WindowIcon();

}  // namespace kalvenrum
