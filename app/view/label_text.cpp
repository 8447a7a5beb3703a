/*
 * Draws a form's labels and supplies the text and colour rules they are painted with. PaintLabel
 * fills the background, draws the border, then turns the caption into lines by eliding, splitting
 * or wrapping it, and draws these downwards, squeezing a line that is too wide. Colours taken from
 * a control's design pass through Legible, which swaps a few of them for darker ones in high
 * contrast. The only state kept between calls is that switch, read once from the environment.
 */
#include "app/view/label_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace kalvenrum {

bool HighContrast() {
    // Evaluated on the first call only, so a later change of the variable has no effect; unset,
    // empty and "0" all mean off.
    static const bool on = [] {
        const QByteArray v = qgetenv("KALVENRUM_HIGH_CONTRAST");
        return !v.isEmpty() && v != "0";
    }();
    return on;
}

QColor Legible(const QColor& c) {
    if (!HighContrast()) return c;
    // The layout's colours that fall short on silver (192, 192, 192), and
    // darker ones of the same hue.
    static const struct {
        QRgb from, to;
    } kDarker[] = {
        {qRgb(0, 128, 0), qRgb(0, 90, 0)},        // green titles: 2.8:1 -> 4.7:1
        {qRgb(255, 0, 0), qRgb(170, 0, 0)},       // red curve and bar: 2.2:1 -> 4.3:1
        {qRgb(128, 64, 64), qRgb(96, 32, 32)},    // brown forecast: 4.2:1 -> 6.7:1
        {qRgb(128, 128, 128), qRgb(64, 64, 64)},  // greyed text: 2.3:1 -> 5.7:1
    };
    for (const auto& d : kDarker) {
        // rgb() leaves out the alpha, so a translucent colour matches too and comes back opaque.
        if (c.rgb() == d.from) return QColor(d.to);
    }
    return c;
}

QColor ToColor(const Rgb& c) { return Legible(QColor(c.r, c.g, c.b)); }

Qt::Alignment HorizontalOf(Align a) {
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QString Displayed(const QString& caption) {
    QString text = caption;
    // Callers split at "\n" alone; a "\r" left in would stay at the end of a line and be measured
    // with it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QColor TextColour(const Control& c, bool enabled) {
    if (!enabled) return Legible(QColor(128, 128, 128));
    return c.design->foreground ? ToColor(*c.design->foreground) : QColor(Qt::black);
}

// Greedy wrap: where "aa bb" fits but "aa bb cc" does not, the lines are "aa bb" and "cc", the
// blank between them dropped. A word wider than width gets a line of its own, unbroken.
QStringList WrapText(const QFontMetrics& fm, const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const int n = int(paragraph.size());
        int i = 0;
        while (i < n && paragraph.at(i) == QLatin1Char(' ')) ++i;
        QString line = paragraph.left(i);
        while (i < n) {
            int j = i;
            while (j < n && paragraph.at(j) == QLatin1Char(' ')) ++j;
            int k = j;
            while (k < n && paragraph.at(k) != QLatin1Char(' ')) ++k;
            const QString blanks = paragraph.mid(i, j - i);
            const QString word = paragraph.mid(j, k - j);
            const QString candidate = line + blanks + word;
            if (!word.isEmpty() && !line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = k;
        }
        // Also runs for an empty paragraph, which keeps blank lines in the caption.
        lines.push_back(line);
    }
    // Trailing blanks take no room in a centred or right-aligned line.
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    }
    return lines;
}

void PaintLabel(QPainter& p, const Control& c, const QRect& rect, const QFont& font, bool enabled) {
    const ControlDesign& design = *c.design;
    if (design.background) p.fillRect(rect, ToColor(*design.background));
    if (design.border) {
        p.setPen(QColor(Qt::black));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (c.caption.isEmpty()) return;
    p.setPen(TextColour(c, enabled));
    p.setFont(font);
    const QRect box = design.border ? rect.adjusted(1, 1, -1, -1) : rect;
    // A label that sizes itself to its text breaks only at line breaks.
    const QFontMetrics fm(font);
    // Eliding wins over autoSize; simplified() first turns line breaks into blanks, as the result
    // is a single line.
    const QStringList lines =
        design.elideMiddle ? QStringList{fm.elidedText(Displayed(c.caption).simplified(), Qt::ElideMiddle, box.width())}
        : design.autoSize  ? Displayed(c.caption).split(QLatin1Char('\n'))
                           : WrapText(fm, Displayed(c.caption), box.width());
    int y = box.top();
    for (const QString& line : lines) {
        const int advance = fm.horizontalAdvance(line);
        if (advance > box.width() && box.width() > 0) {
            // An advance of 120 in a box of 100 gives 0.83. Translating before scaling keeps the
            // left edge in place.
            const qreal factor = box.width() / qreal(advance);
            p.save();
            p.translate(box.left(), 0);
            p.scale(factor, 1.0);
            p.drawText(QRectF(0, y, advance, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
            p.restore();
        } else {
            p.drawText(QRect(box.left(), y, box.width(), fm.height()),
                       HorizontalOf(c.align) | Qt::AlignTop | Qt::TextSingleLine, line);
        }
        y += fm.height();
        // Tested after drawing, so the first line always appears and the last may overhang the
        // box.
        if (y >= box.bottom()) break;
    }
}

void PaintFocusMark(QPainter& p, const QRect& rect) {
    p.save();
    QPen pen(QColor(Qt::black), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace kalvenrum
