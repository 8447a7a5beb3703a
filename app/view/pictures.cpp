/*
 * Draws the pictures of the buttons, arrows, triangle marks, logo and window icon with QPainter
 * calls. PaintPicture scales the painter so that a picture's natural size fills the target and
 * passes on to the painter of its kind, which works in natural pixels. A button is painted as a
 * frame, then either an arrow or the glyph and words that FaceOf gives. Logo and icon are filled
 * from traced outlines fitted into boxes. The icon goes its own way: WindowIcon hands Qt an engine
 * that draws it at the size asked for and keeps each result.
 */
#include "app/view/pictures.h"

#include "app/view/text_outlines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <map>
#include <utility>
#include <vector>

namespace kalvenrum {

namespace {

// The silver ground: buttons, triangles, logo and icon all fill their area with it first, so a
// picture covers what lay under it.
const QColor kFace(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kShade(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kRed(200, 0, 0);
const QColor kGreen(0, 140, 0);
const QColor kBlue(0, 0, 200);

// One line of a button's caption and the index of its underlined letter
// (-1: none).
struct Word {
    // UTF-8, converted before use. The index below therefore counts characters of the converted
    // text, not bytes: after the "ś" of "Wyjście" the two would differ by one.
    const char* text;
    int underline;
};

enum class Glyph { None, Sheet, RedTick, Diskette, Question, Door, GreenTick, NoEntry, Cross, Axes };

struct ButtonFace {
    Glyph glyph;
    std::vector<Word> words;
    bool glyphLeft = false;  // glyph beside the words instead of above them
};

// A picture without a case gets no glyph and no words, so PaintButton would show its bare frame.
// The underline index counts from 0: 3 in "Podsumuj" marks the "s".
ButtonFace FaceOf(Picture picture) {
    switch (picture) {
    case Picture::D1Btn: return {Glyph::None, {{"Data", -1}, {"urodzenia", 0}}};
    case Picture::D2Btn: return {Glyph::None, {{"Data", -1}, {"biorytmu", 0}}};
    case Picture::DzisBtn: return {Glyph::Sheet, {{"Dzisiaj", 1}}};
    case Picture::PodsumujBtn: return {Glyph::RedTick, {{"Podsumuj", 3}}};
    // With the glyph at the left the two lines have the full inner height of 34 px, instead of the
    // 17 px that remain under a glyph.
    case Picture::DoPlikuBtn: return {Glyph::Diskette, {{"Do", -1}, {"pliku", 1}}, true};
    case Picture::PomocBtn: return {Glyph::Question, {{"Pomoc", 0}}};
    case Picture::WyjscieBtn: return {Glyph::Door, {{"Wyjście", 0}}};
    case Picture::TakBtn: return {Glyph::GreenTick, {{"Tak", -1}}};
    case Picture::NieBtn: return {Glyph::NoEntry, {{"Nie", -1}}};
    case Picture::OKBtn: return {Glyph::GreenTick, {{"OK", -1}}};
    case Picture::AnulujBtn: return {Glyph::Cross, {{"Anuluj", -1}}};
    case Picture::WykresBtn: return {Glyph::Axes, {{"Wykres", 2}}};
    default: return {Glyph::None, {}};
    }
}

// Arrows are buttons too, with the same frame, but they are narrower (see PictureSize) and have no
// entry in FaceOf.
bool IsArrow(Picture picture) {
    return picture == Picture::ArrowLeft || picture == Picture::ArrowRight || picture == Picture::ArrowDown ||
           picture == Picture::ArrowUp;
}

// A picture added to the enumeration counts as a button unless it is listed here.
bool IsButton(Picture picture) {
    switch (picture) {
    case Picture::None:
    case Picture::TriangleUp:
    case Picture::TriangleDown:
    case Picture::Logo: return false;
    default: return true;
    }
}

// A raised frame (light top and left, dark bottom and right) or a sunken
// one, two pixels wide, around the face.
void PaintFrame(QPainter& p, const QRectF& r, bool sunken) {
    p.fillRect(r, kFace);
    const qreal l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // Draws a ring one pixel wide, inset pixels from the rim. The bottom and right strips come
    // last, so the two corners they share with the light sides take the bottomRight colour.
    auto edge = [&](qreal inset, const QColor& topLeft, const QColor& bottomRight) {
        const qreal x0 = l + inset, y0 = t + inset, x1 = l + w - inset - 1, y1 = t + h - inset - 1;
        p.fillRect(QRectF(x0, y0, x1 - x0 + 1, 1), topLeft);
        p.fillRect(QRectF(x0, y0, 1, y1 - y0 + 1), topLeft);
        p.fillRect(QRectF(x0, y1, x1 - x0 + 1, 1), bottomRight);
        p.fillRect(QRectF(x1, y0, 1, y1 - y0 + 1), bottomRight);
    };
    // The side of the inner ring painted in kFace does not show. A raised frame thus has one light
    // pixel at the top left and two darker ones at the bottom right; a sunken one has the two dark
    // pixels at the top left.
    if (sunken) {
        edge(0, kDark, kLight);
        edge(1, kShade, kFace);
    } else {
        edge(0, kLight, kDark);
        edge(1, kFace, kShade);
    }
}

// The same font as a sans-serif label's (app/view/fonts.cpp), style hint
// included, so that both share one font engine.
QFont CaptionFont(qreal pixels) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Qt takes only pixel sizes above 0, hence the lower bound of 1.
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// The words of a button, each line centred in box, the Alt letter underlined.
void PaintWords(QPainter& p, const std::vector<Word>& words, const QRectF& box, const QColor& ink) {
    if (words.empty()) return;
    // The largest size up to 11 px at which every line fits the box.
    qreal pixels = 11;
    QFont font = CaptionFont(pixels);
    // Tries 11, 10, 9, 8 and 7 px. If none fits, the font of the last try, 7 px, stays in use.
    for (; pixels > 6; pixels -= 1) {
        font = CaptionFont(pixels);
        const QFontMetricsF fm(font);
        // Two pixels of extra height are allowed, because a font's line height includes room above
        // and below the letters. Under a glyph the box is 17 px high, so one line of up to 19 px
        // passes.
        bool fits = fm.height() * words.size() <= box.height() + 2;
        for (const Word& w : words) fits = fits && fm.horizontalAdvance(QString::fromUtf8(w.text)) <= box.width();
        if (fits) break;
    }
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(ink);
    const qreal lineHeight = fm.height();
    // Centres the block of lines as a whole; a 19 px line in a 17 px box starts 1 px above it.
    qreal y = box.top() + (box.height() - lineHeight * words.size()) / 2;
    for (const Word& w : words) {
        const QString text = QString::fromUtf8(w.text);
        const qreal x = box.left() + (box.width() - fm.horizontalAdvance(text)) / 2;
        const qreal baseline = y + fm.ascent();
        p.drawText(QPointF(x, baseline), text);
        if (w.underline >= 0) {
            // The underline starts where the text before the letter ends: for "Podsumuj" and 3 it
            // is moved by the width of "Pod" and is as wide as "s".
            const qreal ux = x + fm.horizontalAdvance(text.left(w.underline));
            const qreal uw = fm.horizontalAdvance(text.mid(w.underline, 1));
            p.fillRect(QRectF(ux, baseline + 1, uw, 1), ink);
        }
        y += lineHeight;
    }
}

// The three points are fractions of the box b, and the pen is a fifth of its height, so the tick
// keeps its shape at other sizes. In the 18 x 15 box of a button the stroke is 3 px wide.
void Tick(QPainter& p, const QRectF& b, const QColor& colour) {
    QPen pen(colour, b.height() / 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF pts[] = {
        {b.left() + b.width() * 0.12, b.top() + b.height() * 0.55},
        {b.left() + b.width() * 0.40, b.top() + b.height() * 0.85},
        {b.left() + b.width() * 0.90, b.top() + b.height() * 0.12},
    };
    p.drawPolyline(pts, 3);
}

// The glyph of a button in the box b (about 18 x 15 px).
void PaintGlyph(QPainter& p, Glyph glyph, const QRectF& b) {
    // The glyphs set pens, brushes and a font of their own; the restore at the end keeps these and
    // the antialiasing from the words painted next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = b.center();
    // The unit of most measures below, 15 for the usual 18 x 15 box and 16 for the diskette's 20 x
    // 16.
    const qreal s = qMin(b.width(), b.height());
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Sheet: {
        // A sheet of paper with a folded corner and a few lines of writing.
        const qreal w = s * 0.75, h = s;
        const qreal x = c.x() - w / 2, y = c.y() - h / 2, fold = w * 0.35;
        // Five corners: the upper right one is cut off by fold, and the polyline after it draws
        // the turned-down flap there.
        QPolygonF sheet({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}});
        p.setPen(QPen(kDark, 1));
        p.setBrush(kLight);
        p.drawPolygon(sheet);
        p.drawPolyline(QPolygonF({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}));
        p.setPen(QPen(kBlue, 1));
        for (int i = 0; i < 3; ++i) {
            // The lines lie at 45, 63 and 81 percent of the height, below the fold, which ends at
            // about 26 percent (0.35 x 0.75).
            const qreal ly = y + h * (0.45 + 0.18 * i);
            p.drawLine(QPointF(x + w * 0.2, ly), QPointF(x + w * 0.8, ly));
        }
        break;
    }
    case Glyph::RedTick: Tick(p, QRectF(c.x() - s * 0.6, c.y() - s / 2, s * 1.2, s), kRed); break;
    case Glyph::GreenTick: Tick(p, QRectF(c.x() - s * 0.6, c.y() - s / 2, s * 1.2, s), kGreen); break;
    case Glyph::Diskette: {
        // A blue diskette, and a black arrow pointing down into it.
        const qreal d = s * 0.8;
        // Moved left by a quarter of s to make room for the arrow. With s = 16 the disk reaches
        // from 10.4 px left of the centre to 2.4 px right of it.
        const QRectF disk(c.x() - d / 2 - s * 0.25, c.y() - d / 2 + s * 0.1, d, d);
        p.setPen(QPen(kDark, 0.8));
        p.setBrush(kBlue);
        p.drawRect(disk);
        p.setBrush(kLight);
        p.drawRect(QRectF(disk.left() + d * 0.2, disk.top(), d * 0.6, d * 0.35));  // shutter
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(disk.left() + d * 0.15, disk.top() + d * 0.55, d * 0.7, d * 0.45));  // label
        // With s = 16 the arrow stands 7.2 px right of the centre and its head ends at 10.7 px. On
        // the button that is x = 25.7, just before the words, which start at 27.
        const qreal ax = disk.right() + s * 0.3;
        p.setPen(QPen(kDark, s * 0.12));
        // The shaft ends inside the head, which begins at 0.05 s below the centre, so that no gap
        // shows between them.
        p.drawLine(QPointF(ax, b.top() + s * 0.05), QPointF(ax, c.y() + s * 0.15));
        p.setPen(Qt::NoPen);
        p.setBrush(kDark);
        p.drawPolygon(
            QPolygonF({{ax - s * 0.22, c.y() + s * 0.05}, {ax + s * 0.22, c.y() + s * 0.05}, {ax, c.y() + s * 0.45}}));
        break;
    }
    case Glyph::Question: {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setBold(true);
        f.setPixelSize(qRound(s * 1.25));
        p.setFont(f);
        p.setPen(kBlue);
        // The font is 19 px for a box 15 px high. drawText clips to its rectangle, so the box is
        // widened by 4 px on each side to hold the whole mark.
        p.drawText(b.adjusted(-4, -4, 4, 4), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Door: {
        // An open door in its frame, and a green arrow leaving through it.
        const qreal w = s * 0.65, h = s;
        const qreal x = c.x() - w / 2 - s * 0.2, y = c.y() - h / 2;
        p.setPen(QPen(kDark, 1));
        p.setBrush(kDark);
        // The black rectangle is the dark opening; the door leaf painted over it covers the left
        // 60 percent, and the rest stays visible.
        p.drawRect(QRectF(x, y, w, h));
        p.setBrush(QColor(150, 90, 30));
        p.drawPolygon(QPolygonF({{x, y}, {x + w * 0.6, y + h * 0.12}, {x + w * 0.6, y + h * 0.95}, {x, y + h}}));
        p.setBrush(QColor(240, 200, 0));
        p.drawEllipse(QPointF(x + w * 0.45, y + h * 0.55), 0.9, 0.9);
        const qreal ay = c.y();
        // The arrow starts within the opening, right of the leaf (0.7 of the width against 0.6),
        // and ends outside the frame. Its shaft runs 0.05 s into the head to close the joint.
        const qreal ax0 = x + w * 0.7, ax1 = x + w + s * 0.55;
        p.setPen(QPen(kGreen, s * 0.16));
        p.drawLine(QPointF(ax0, ay), QPointF(ax1 - s * 0.25, ay));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{ax1 - s * 0.3, ay - s * 0.25}, {ax1, ay}, {ax1 - s * 0.3, ay + s * 0.25}}));
        break;
    }
    case Glyph::NoEntry: {
        const qreal r = s * 0.5;
        p.setPen(QPen(kDark, 0.6));
        p.setBrush(kRed);
        p.drawEllipse(c, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(kLight);
        p.drawRect(QRectF(c.x() - r * 0.7, c.y() - r * 0.2, r * 1.4, r * 0.4));
        break;
    }
    case Glyph::Cross: {
        // Less than half of s, because the round pen ends add another 0.1 s to each arm.
        const qreal r = s * 0.42;
        p.setPen(QPen(kRed, s * 0.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        p.drawLine(QPointF(c.x() + r, c.y() - r), QPointF(c.x() - r, c.y() + r));
        break;
    }
    case Glyph::Axes: {
        // Two axes with arrow heads and a wave between them.
        const qreal w = s * 1.3, h = s;
        const qreal x = c.x() - w / 2, y = c.y() - h / 2;
        p.setPen(QPen(kDark, 1));
        p.drawLine(QPointF(x + 1, y), QPointF(x + 1, y + h));
        p.drawLine(QPointF(x, y + h / 2), QPointF(x + w, y + h / 2));
        p.setPen(Qt::NoPen);
        p.setBrush(kDark);
        p.drawPolygon(QPolygonF({{x + 1, y - 1}, {x - 1.5, y + 3}, {x + 3.5, y + 3}}));
        p.drawPolygon(QPolygonF({{x + w + 1, y + h / 2}, {x + w - 3, y + h / 2 - 2.5}, {x + w - 3, y + h / 2 + 2.5}}));
        QPainterPath wave;
        // Each half is a Bezier curve whose two control points lie 0.6 h from the axis. Such a
        // curve reaches three quarters of that, 0.45 h, so the wave stays inside the height: 6.75
        // px of 7.5 for h = 15.
        wave.moveTo(x + 1, y + h / 2);
        wave.cubicTo(x + w * 0.25, y - h * 0.1, x + w * 0.45, y - h * 0.1, x + w * 0.5, y + h / 2);
        wave.cubicTo(x + w * 0.55, y + h * 1.1, x + w * 0.75, y + h * 1.1, x + w * 0.95, y + h / 2);
        // Without this the open path would be filled with the black brush of the arrow heads.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1.2));
        p.drawPath(wave);
        break;
    }
    }
    p.restore();
}

// The size is fixed in natural pixels; b gives only the centre. The tip lies 7 px from it and the
// base 3.5 px on the other side, so a head is 10.5 px long and 14 px wide. ArrowDown is the
// default case, which relies on the caller's IsArrow check.
void PaintArrow(QPainter& p, Picture picture, const QRectF& b) {
    const QPointF c = b.center();
    const qreal r = 7;
    QPolygonF head;
    switch (picture) {
    case Picture::ArrowLeft:
        head = QPolygonF({{c.x() - r, c.y()}, {c.x() + r * 0.5, c.y() - r}, {c.x() + r * 0.5, c.y() + r}});
        break;
    case Picture::ArrowRight:
        head = QPolygonF({{c.x() + r, c.y()}, {c.x() - r * 0.5, c.y() - r}, {c.x() - r * 0.5, c.y() + r}});
        break;
    case Picture::ArrowUp:
        head = QPolygonF({{c.x(), c.y() - r}, {c.x() - r, c.y() + r * 0.5}, {c.x() + r, c.y() + r * 0.5}});
        break;
    default: head = QPolygonF({{c.x(), c.y() + r}, {c.x() - r, c.y() - r * 0.5}, {c.x() + r, c.y() - r * 0.5}}); break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawPolygon(head);
    p.restore();
}

void PaintButton(QPainter& p, Picture picture, QSizeF size, bool pressed, bool enabled) {
    const QRectF all(QPointF(0, 0), size);
    PaintFrame(p, all, pressed);
    p.save();
    // Only the contents move and fade, since the frame is already painted. A pressed button seems
    // to sink by one pixel, and a disabled one keeps its frame at full strength.
    if (pressed) p.translate(1, 1);
    if (!enabled) p.setOpacity(0.45);
    // The right and bottom margins leave room for that shift: on a 63 x 39 button the edges 60 and
    // 36 become 61 and 37, still clear of the two frame pixels.
    const QRectF inner = all.adjusted(3, 2, -3, -3);
    const QColor ink = enabled ? kDark : kShade;
    if (IsArrow(picture)) {
        PaintArrow(p, picture, inner);
    } else {
        const ButtonFace face = FaceOf(picture);
        if (face.glyph == Glyph::None) {
            PaintWords(p, face.words, inner, ink);
        } else if (face.glyphLeft) {
            // 16 px high from 9 px down, which centres the glyph in the inner height of 34.
            PaintGlyph(p, face.glyph, QRectF(inner.left() + 2, inner.top() + 9, 20, 16));
            PaintWords(p, face.words, QRectF(inner.left() + 24, inner.top(), inner.width() - 24, inner.height()), ink);
        } else {
            // The glyph takes y = 3 to 18, and the words get the 17 px from 19 down.
            PaintGlyph(p, face.glyph, QRectF(inner.center().x() - 9, inner.top() + 1, 18, 15));
            PaintWords(p, face.words, QRectF(inner.left(), inner.top() + 17, inner.width(), inner.height() - 17), ink);
        }
    }
    p.restore();
}

// Has neither frame nor pressed look. The two shapes mirror each other in the 15 px square: tips
// at 3.5 and 11.5, bases at 11 and 4.
void PaintTriangle(QPainter& p, bool up) {
    p.fillRect(QRectF(0, 0, 15, 15), kFace);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    if (up)
        p.drawPolygon(QPolygonF({{7.5, 3.5}, {12, 11}, {3, 11}}));
    else
        p.drawPolygon(QPolygonF({{7.5, 11.5}, {12, 4}, {3, 4}}));
    p.restore();
}

// The traced text scaled to fill box (aspect kept unless stretch).
QPainterPath FittedText(OutlineText text, const QRectF& box, bool stretch) {
    const QPainterPath path = TracedOutline(text);
    const QRectF r = path.boundingRect();
    // Also keeps the divisions below from a width or height of zero.
    if (r.isEmpty()) return path;
    qreal sx = box.width() / r.width(), sy = box.height() / r.height();
    // The smaller factor wins, so the text stays inside the box: an outline of 372 x 40 in a box
    // of 186 x 32 gives 0.5 and 0.8, and is drawn 186 x 20.
    if (!stretch) sx = sy = qMin(sx, sy);
    // QTransform applies the last call first: a point is moved so that the outline's centre is the
    // origin, then scaled, then moved to the centre of the box. In another order the scaling would
    // shift the text.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-r.center().x(), -r.center().y());
    return t.map(path);
}

void PaintLogo(QPainter& p) {
    p.fillRect(QRectF(0, 0, 200, 42), kFace);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The box leaves room for the shadow, which is painted first and 3 px further right and down:
    // it ends at most at 195 x 39 of 200 x 42.
    const QPainterPath word = FittedText(OutlineText::Logo, QRectF(6, 4, 186, 32), false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(word.translated(3, 3));
    // Runs over the height of the word's box, 4 to 36, from light red at the top to dark red at
    // the bottom.
    QLinearGradient fill(0, 4, 0, 36);
    fill.setColorAt(0, QColor(255, 90, 70));
    fill.setColorAt(0.5, QColor(220, 0, 0));
    fill.setColorAt(1, QColor(140, 0, 0));
    p.setBrush(fill);
    p.setPen(QPen(QColor(100, 0, 0), 0.7));
    p.drawPath(word);
    // A thin highlight through the upper half of the letters.
    p.setPen(QPen(QColor(255, 200, 190, 160), 0.6));
    p.setBrush(Qt::NoBrush);
    // Keeps the highlight to the part above y = 17; the restore below lifts the clip again.
    p.setClipRect(QRectF(0, 0, 200, 17));
    p.drawPath(word.translated(-0.6, -0.6));
    p.restore();
}

}  // namespace

// These sizes are the coordinate systems of the painters above. The logo and the triangles have
// them written into their numbers, so a change here needs one there. The empty size of None makes
// PaintPicture draw nothing.
QSize PictureSize(Picture picture) {
    switch (picture) {
    case Picture::None: return {};
    case Picture::TriangleUp:
    case Picture::TriangleDown: return {15, 15};
    case Picture::Logo: return {200, 42};
    default: return IsArrow(picture) ? QSize(31, 39) : QSize(63, 39);
    }
}

void PaintPicture(QPainter& painter, Picture picture, const QRectF& target, bool pressed, bool enabled) {
    const QSize natural = PictureSize(picture);
    if (natural.isEmpty() || target.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    // A 63 x 39 button in a target of 126 x 78 is drawn at scale 2. The two factors are
    // independent, so a target of other proportions stretches the picture.
    painter.scale(target.width() / natural.width(), target.height() / natural.height());
    if (picture == Picture::Logo)
        PaintLogo(painter);
    else if (picture == Picture::TriangleUp || picture == Picture::TriangleDown)
        PaintTriangle(painter, picture == Picture::TriangleUp);
    else if (IsButton(picture))
        PaintButton(painter, picture, natural, pressed, enabled);
    painter.restore();
}

// Has no natural size: the measures are fractions of size, so the icon is drawn anew for each size
// instead of being scaled.
void PaintWindowIcon(QPainter& p, int size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal s = size;
    p.fillRect(QRectF(0, 0, s, s), kFace);
    // At least one pixel wide, and wider from sizes above 32: 2 px at 64.
    p.setPen(QPen(kShade, qMax<qreal>(1, s / 32)));
    p.setBrush(Qt::NoBrush);
    // The half pixel puts a 1 px pen on the middle of the pixels; on whole coordinates
    // antialiasing would smear it over two rows.
    p.drawRect(QRectF(0.5, 0.5, s - 1, s - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // Stretched, so both texts fill their boxes in width and height, whatever their proportions.
    // The boxes take 10 to 44 and 56 to 90 percent of the height and do not touch.
    p.drawPath(FittedText(OutlineText::IconName, QRectF(s * 0.06, s * 0.1, s * 0.88, s * 0.34), true));
    p.setBrush(kRed);
    p.drawPath(FittedText(OutlineText::IconVersion, QRectF(s * 0.2, s * 0.56, s * 0.6, s * 0.34), true));
    p.restore();
}

namespace {

// The window icon, drawn at the size asked for. The window hands the window
// manager only the small sizes (X copies every size it is given into the
// window's property at creation); a taskbar or dock that wants a larger one
// takes the installed theme icon of the desktop file (data/CMakeLists.txt).
class WindowIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The icon is square: in an oblong rect it takes the shorter side and sits at the top
        // left.
        const int size = qMin(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.topLeft());
        PaintWindowIcon(*painter, size);
        painter->restore();
    }
    // Drawn once for each size (the icon is the same in every mode and
    // state): each window of the program, the dialogs too, takes the same.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Shared by all engines, clones included, and kept until the program ends. It holds images
        // because a QPixmap must not outlive the application object, which a static one would.
        static std::map<std::pair<int, int>, QImage> drawn;
        // The first request for a size inserts a null image here, and the reference lets the
        // drawing below fill that entry in place.
        QImage& image = drawn[{size.width(), size.height()}];
        if (image.isNull()) {
            QPixmap pixmap(size);
            // A new pixmap has undefined contents, and in an oblong one the square icon leaves a
            // part uncovered.
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
            // The painter must let go of the pixmap before its contents are read.
            p.end();
            image = pixmap.toImage();
        }
        return QPixmap::fromImage(image);
    }
    // The title bar's and the window list's sizes at scale 1 and 2.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}}; }
    // The engine has no state of its own, so a new one equals a copy; the caller owns it.
    QIconEngine* clone() const override { return new WindowIconEngine; }
};

}  // namespace

// QIcon takes ownership of the engine and deletes it.
QIcon WindowIcon() { return QIcon(new WindowIconEngine); }

}  // namespace kalvenrum
