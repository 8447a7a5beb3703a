// A label as it is painted: its background, its border and its text, broken
// into lines to fit. The label widgets of the window and the chart picture
// draw the date label under the chart with the same code.
#pragma once

#include "shell/control.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QFont;
class QFontMetrics;
class QPainter;
class QRect;

namespace kalvenrum {

// The lines of a label's text: broken at line breaks, and at blanks where a
// line would be wider than width. Leading blanks stay (the signature starts
// with a run of them); the blanks at a break are dropped, and so are the
// blanks at the end of a line.
QStringList WrapText(const QFontMetrics& fm, const QString& text, int width);

// A caption as shown: CR LF as one line break.
QString Displayed(const QString& caption);

// The high-contrast mode: the same layout with colours that stand out on
// the silver face (texts at least 4.5:1, lines and marks at least 3:1).
// Chosen by the environment variable KALVENRUM_HIGH_CONTRAST (any value but
// empty and 0).
bool HighContrast();
// A colour of the layout as the window paints it: itself, or in the
// high-contrast mode its darker counterpart where it is too light.
QColor Legible(const QColor& c);

QColor ToColor(const Rgb& c);
Qt::Alignment HorizontalOf(Align a);

// The colour of a control's text: grey while disabled.
QColor TextColour(const Control& c, bool enabled);

// Paints the label c into rect: a word wider than the label (a four-digit
// year under the chart) is narrowed to fit rather than cut off; a label that
// elides its text (a path) shows its start and its end around an ellipsis.
void PaintLabel(QPainter& p, const Control& c, const QRect& rect, const QFont& font, bool enabled);

// The mark of the control with the keyboard focus: a dotted rectangle along
// rect's inside, dark enough to stand out on the silver face.
void PaintFocusMark(QPainter& p, const QRect& rect);

}  // namespace kalvenrum
