#include "app/view/control_widgets.h"

#include "app/view/chart_painter.h"
#include "app/view/control_accessible.h"
#include "app/view/fonts.h"
#include "app/view/form_view.h"
#include "app/view/input_map.h"
#include "app/view/label_text.h"
#include "app/view/pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kalvenrum {

namespace {

const QColor kButtonFace(192, 192, 192);

int ToTwips(qreal pixels) { return qRound(pixels * kTwipsPerPixel); }

// What every painted control shares: its control, its font, and the mouse
// and keys forwarded as the readouts take them (a press, a release, a click,
// a double click, the moves).
class ControlWidget : public QWidget, public AccessibleControl {
public:
    ControlWidget(FormView& view, const Control& c, QWidget* parent) : QWidget(parent), view_(view), c_(c) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setFont(MakeFont(c.design->font));
    }

    const Control& control() const override { return c_; }
    FormView& formView() const override { return view_; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        clickPending_ = e->button() == Qt::LeftButton;
        view_.events().MouseDown(c_, ButtonMask(e->button()), ShiftMask(e->modifiers()), ToTwips(e->position().x()),
                                 ToTwips(e->position().y()));
        view_.Sync();
    }

    void mouseDoubleClickEvent(QMouseEvent*) override {
        clickPending_ = false;
        view_.events().DoubleClick(c_);
        view_.Sync();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click = clickPending_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        clickPending_ = false;
        view_.events().MouseUp(c_, ButtonMask(e->button()), ShiftMask(e->modifiers()), ToTwips(e->position().x()),
                               ToTwips(e->position().y()));
        if (click) view_.events().Click(c_);
        view_.Sync();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        view_.events().MouseMove(c_, ButtonMask(e->buttons()), ShiftMask(e->modifiers()), ToTwips(e->position().x()),
                                 ToTwips(e->position().y()));
        view_.Sync();
    }

    void keyPressEvent(QKeyEvent* e) override {
        int ch = 0;
        view_.ForwardKeyPress(&c_, e, ch);
        e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        view_.ForwardKeyRelease(&c_, e);
        e->accept();
    }

    QColor Background() const { return c_.design->background ? ToColor(*c_.design->background) : kButtonFace; }

    FormView& view_;
    const Control& c_;

private:
    bool clickPending_ = false;
};

// A bevelled panel, its caption centred: a readout shows its value so, a
// container holds other controls.
class PanelWidget : public ControlWidget {
public:
    using ControlWidget::ControlWidget;

    // A named panel (a readout, the message panel) reads as its text; the
    // others only hold controls.
    QAccessible::Role AccessibleRole() const override {
        return view_.AccessibleOf(c_).name.isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Background());
        // A raised bevel, one pixel wide.
        const int r = width() - 1, b = height() - 1;
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
        if (c_.caption.isEmpty()) return;
        p.setPen(TextColour(c_, isEnabled()));
        p.setFont(font());
        p.drawText(rect().adjusted(2, 1, -2, -1), static_cast<int>(HorizontalOf(c_.align) | Qt::AlignVCenter),
                   Displayed(c_.caption));
    }
};

class LabelWidget : public ControlWidget {
public:
    using ControlWidget::ControlWidget;
    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    // An empty label shows nothing, to the eye or to a reader.
    void AddAccessibleStates(QAccessible::State& state) const override {
        if (c_.caption.isEmpty()) state.invisible = true;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintLabel(p, c_, rect(), font(), isEnabled());
    }
};

// The chart surface: the drawing is kept as data and painted anew every time.
class PictureBoxWidget : public ControlWidget {
public:
    PictureBoxWidget(FormView& view, const Control& c, QWidget* parent) : ControlWidget(view, c, parent) {
        setFocusPolicy(Qt::ClickFocus);
    }
    QAccessible::Role AccessibleRole() const override { return QAccessible::Chart; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Background());
        if (const chart::StrokeList* strokes = view_.events().Drawing(c_))
            PaintChartStrokes(p, *strokes, 1.0 / kTwipsPerPixel, QRectF(rect()));
        if (hasFocus()) PaintFocusMark(p, rect());
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
};

class ImageWidget : public ControlWidget {
public:
    using ControlWidget::ControlWidget;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintPicture(p, c_.design->picture, rect());
    }
};

// One logical pixel wide: the widget is the line.
class LineWidget : public ControlWidget {
public:
    using ControlWidget::ControlWidget;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Separator; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), c_.design->foreground ? ToColor(*c_.design->foreground) : QColor(Qt::black));
    }
};

// A picture button: pressed by the left button (its value set, as a key
// press sets it), drawn pressed only while the mouse holds it down on it.
class PictureButtonWidget : public ControlWidget {
public:
    using ControlWidget::ControlWidget;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Button; }
    bool AccessiblePress() override {
        view_.events().SetButtonValue(c_, true);
        view_.Sync();
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintPicture(p, c_.design->picture, rect(), c_.pressed || HeldInside(), isEnabled());
    }

    void mousePressEvent(QMouseEvent* e) override { Press(e); }
    // A quick second click on a button is a second press.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e); }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            held_ = false;
            update();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        const bool inside = rect().contains(e->position().toPoint());
        if (held_ && inside != inside_) {
            inside_ = inside;
            update();
        }
    }

    // A command that disables or hides the button (a question opens) ends
    // the hold: the button never sees the release then.
    void hideEvent(QHideEvent*) override { held_ = false; }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::EnabledChange && !isEnabled() && held_) {
            held_ = false;
            update();
        }
    }

private:
    bool HeldInside() const { return held_ && inside_; }

    void Press(QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        held_ = inside_ = true;
        update();
        view_.events().SetButtonValue(c_, true);
        view_.Sync();
        // A modal box opened by the command may have taken the release.
        if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
            held_ = false;
            update();
        }
    }

    bool held_ = false;    // the left button went down on this button
    bool inside_ = false;  // ... and the pointer is still on it
};

}  // namespace

QWidget* MakeControlWidget(FormView& view, const Control& c, QWidget* parent) {
    switch (c.design->kind) {
    case ControlKind::Panel: return new PanelWidget(view, c, parent);
    case ControlKind::PictureButton: return new PictureButtonWidget(view, c, parent);
    case ControlKind::PictureBox: return new PictureBoxWidget(view, c, parent);
    case ControlKind::Image: return new ImageWidget(view, c, parent);
    case ControlKind::Line: return new LineWidget(view, c, parent);
    case ControlKind::Label:
    default: return new LabelWidget(view, c, parent);
    }
}

}  // namespace kalvenrum
