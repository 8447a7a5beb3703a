#include "form_view.h"

#include "chart_painter.h"
#include "choice_buttons.h"
#include "fonts.h"
#include "input_map.h"
#include "keys.h"
#include "pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kalvenrum {

namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kButtonFace(192, 192, 192);
// Window states that would give the window another size.
constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;

QColor ToColor(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

int ToTwips(qreal pixels)
{
    return qRound(pixels * kTwipsPerPixel);
}

Qt::Alignment HorizontalOf(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QString Displayed(const QString& caption)
{
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool IsTransparentLabel(const Control& c)
{
    return c.design->kind == ControlKind::Label && !c.design->background && !c.design->border;
}

// Geometry of a control's widget in its container, in logical pixels. A line
// is the one-pixel box from (x1, y1) to (x2, y2).
QRect PixelGeometry(const Control& c)
{
    if (c.design->kind == ControlKind::Line) {
        const int x1 = TwipsToPixels(c.left), y1 = TwipsToPixels(c.top);
        const int x2 = TwipsToPixels(c.width), y2 = TwipsToPixels(c.height);
        return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    }
    return QRect(TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width),
                 TwipsToPixels(c.height));
}

// Every painted kind: panel, picture button, label, picture box, image, line.
class ControlWidget : public QWidget {
public:
    ControlWidget(FormView& view, Control& c, QWidget* parent) : QWidget(parent), view_(view), c_(c)
    {
        setMouseTracking(true);
        setFocusPolicy(c.design->kind == ControlKind::PictureBox ? Qt::ClickFocus : Qt::NoFocus);
        setFont(MakeFont(c.design->font));
    }

    const Control& control() const { return c_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const ControlDesign& design = *c_.design;
        switch (design.kind) {
        case ControlKind::Panel:
            PaintPanel(p);
            break;
        case ControlKind::PictureButton:
            PaintPicture(p, design.picture, rect(), c_.pressed || HeldInside(), isEnabled());
            break;
        case ControlKind::Image:
            PaintPicture(p, design.picture, rect());
            break;
        case ControlKind::Label:
            PaintLabel(p);
            break;
        case ControlKind::PictureBox:
            p.fillRect(rect(), design.background ? ToColor(*design.background) : kButtonFace);
            // The drawing is kept as data and painted anew every time.
            if (const chart::StrokeList* strokes = view_.events().Drawing(c_))
                PaintChartStrokes(p, *strokes, 1.0 / kTwipsPerPixel);
            break;
        case ControlKind::Line: {
            const QColor colour = design.foreground ? ToColor(*design.foreground) : QColor(Qt::black);
            p.fillRect(rect(), colour);
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::Timer:
        case ControlKind::OptionButton:  // widgets of their own
        case ControlKind::PushButton:
            break;
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (c_.design->kind == ControlKind::PictureButton) {
            PressButton(e);
            return;
        }
        clickPending_ = e->button() == Qt::LeftButton;
        view_.events().MouseDown(c_, ButtonMask(e->button()), ShiftMask(e->modifiers()),
                                 ToTwips(e->position().x()), ToTwips(e->position().y()));
        view_.Sync();
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (c_.design->kind == ControlKind::PictureButton) {
            // A quick second click on a button is a second press.
            PressButton(e);
            return;
        }
        clickPending_ = false;
        view_.events().DoubleClick(c_);
        view_.Sync();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (c_.design->kind == ControlKind::PictureButton) {
            if (e->button() == Qt::LeftButton) {
                held_ = false;
                update();
            }
            return;
        }
        const bool click = clickPending_ && e->button() == Qt::LeftButton &&
                           rect().contains(e->position().toPoint());
        clickPending_ = false;
        view_.events().MouseUp(c_, ButtonMask(e->button()), ShiftMask(e->modifiers()),
                               ToTwips(e->position().x()), ToTwips(e->position().y()));
        if (click)
            view_.events().Click(c_);
        view_.Sync();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (c_.design->kind == ControlKind::PictureButton) {
            const bool inside = rect().contains(e->position().toPoint());
            if (held_ && inside != inside_) {
                inside_ = inside;
                update();
            }
            return;
        }
        view_.events().MouseMove(c_, ButtonMask(e->buttons()), ShiftMask(e->modifiers()),
                                 ToTwips(e->position().x()), ToTwips(e->position().y()));
        view_.Sync();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        int ch = 0;
        view_.ForwardKeyPress(&c_, e, ch);
        e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        view_.ForwardKeyRelease(&c_, e);
        e->accept();
    }

    // A button is drawn pressed only while the mouse holds it down on it. A
    // command that disables or hides the button (a question opens) ends the
    // hold: the button never sees the release then.
    void hideEvent(QHideEvent*) override { held_ = false; }
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::EnabledChange && !isEnabled() && held_) {
            held_ = false;
            update();
        }
    }

private:
    bool HeldInside() const { return held_ && inside_; }

    void PressButton(QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton)
            return;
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

    QColor TextColour() const
    {
        if (!isEnabled())
            return QColor(128, 128, 128);
        return c_.design->foreground ? ToColor(*c_.design->foreground) : QColor(Qt::black);
    }

    void PaintPanel(QPainter& p)
    {
        const ControlDesign& design = *c_.design;
        p.fillRect(rect(), design.background ? ToColor(*design.background) : kButtonFace);
        // A raised bevel, one pixel wide.
        const int r = width() - 1, b = height() - 1;
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
        if (c_.caption.isEmpty())
            return;
        p.setPen(TextColour());
        p.setFont(font());
        p.drawText(rect().adjusted(2, 1, -2, -1), HorizontalOf(c_.align) | Qt::AlignVCenter,
                   Displayed(c_.caption));
    }

    void PaintLabel(QPainter& p)
    {
        const ControlDesign& design = *c_.design;
        if (design.background)
            p.fillRect(rect(), ToColor(*design.background));
        if (design.border) {
            p.setPen(QColor(Qt::black));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (c_.caption.isEmpty())
            return;
        p.setPen(TextColour());
        p.setFont(font());
        const QRect box = design.border ? rect().adjusted(1, 1, -1, -1) : rect();
        // A label that sizes itself to its text breaks only at line breaks.
        const QFontMetrics fm(font());
        const QStringList lines = design.autoSize ? Displayed(c_.caption).split(QLatin1Char('\n'))
                                                : WrapText(fm, Displayed(c_.caption), box.width());
        int y = box.top();
        for (const QString& line : lines) {
            const int advance = fm.horizontalAdvance(line);
            if (advance > box.width() && box.width() > 0) {
                // A word wider than the label (a four-digit year under the
                // chart) is narrowed to fit rather than cut off.
                const qreal factor = box.width() / qreal(advance);
                p.save();
                p.translate(box.left(), 0);
                p.scale(factor, 1.0);
                p.drawText(QRectF(0, y, advance, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           line);
                p.restore();
            } else {
                p.drawText(QRect(box.left(), y, box.width(), fm.height()),
                           HorizontalOf(c_.align) | Qt::AlignTop | Qt::TextSingleLine, line);
            }
            y += fm.height();
            if (y >= box.bottom())
                break;
        }
    }

    FormView& view_;
    Control& c_;
    bool held_ = false;    // the left button went down on this picture button
    bool inside_ = false;  // ... and the pointer is still on it
    bool clickPending_ = false;
};

// The one-line answer box, without a frame.
// A control as a screen reader sees it: the role of its kind, the name and
// the value the model gives it (kept in the widget's accessible name and
// description by FormView::Sync).
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(ControlWidget* w) : QAccessibleWidget(w, RoleOf(w->control())) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

private:
    static QAccessible::Role RoleOf(const Control& c)
    {
        switch (c.design->kind) {
        case ControlKind::PictureButton: return QAccessible::Button;
        case ControlKind::PictureBox: return QAccessible::Chart;
        case ControlKind::Image: return QAccessible::Graphic;
        case ControlKind::Line: return QAccessible::Separator;
        default: return QAccessible::StaticText;
        }
    }
};

QAccessibleInterface* MakeControlAccessible(const QString&, QObject* object)
{
    // ControlWidget has no meta-object of its own: its class name is QWidget's.
    if (auto* w = dynamic_cast<ControlWidget*>(object))
        return new ControlAccessible(w);
    return nullptr;
}

class TextBoxWidget : public QLineEdit {
public:
    TextBoxWidget(FormView& view, Control& c, QWidget* parent) : QLineEdit(parent), view_(view), c_(c)
    {
        setFrame(false);
        setFocusPolicy(Qt::ClickFocus);
        setFont(MakeFont(c.design->font));
        setText(c.caption);
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            view_.events().TextChanged(c_, text);
            view_.Sync();
        });
    }

protected:
    bool event(QEvent* e) override
    {
        // The window's commands (F keys, Alt letters) come to us as key
        // presses, never as shortcuts.
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->modifiers() & Qt::AltModifier) || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12)) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        int ch = 0;
        const int typed = e->text().size() == 1 ? e->text().at(0).unicode() : 0;
        if (view_.ForwardKeyPress(&c_, e, ch)) {
            if (ch == typed || ch == 0) {
                QLineEdit::keyPressEvent(e);
            } else {
                // The handler changed the character: type its one instead.
                QKeyEvent changed(QEvent::KeyPress, e->key(), e->modifiers(), QString(QChar(ch)));
                QLineEdit::keyPressEvent(&changed);
            }
        }
        e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        view_.ForwardKeyRelease(&c_, e);
        e->accept();
    }

private:
    FormView& view_;
    Control& c_;
};

}  // namespace

QStringList WrapText(const QFontMetrics& fm, const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const int n = int(paragraph.size());
        int i = 0;
        while (i < n && paragraph.at(i) == QLatin1Char(' '))
            ++i;
        QString line = paragraph.left(i);
        while (i < n) {
            int j = i;
            while (j < n && paragraph.at(j) == QLatin1Char(' '))
                ++j;
            int k = j;
            while (k < n && paragraph.at(k) != QLatin1Char(' '))
                ++k;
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
        lines.push_back(line);
    }
    // Trailing blanks take no room in a centred or right-aligned line.
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines;
}

int TwipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}

FormView::FormView(std::vector<Control*> controls, FormEvents& events, QSize clientPixels,
                   const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      events_(events)
{
    setWindowTitle(caption);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(MakeControlAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    setWindowIcon(WindowIcon());
    setFixedSize(clientPixels);
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kButtonFace);
    setPalette(pal);
    setAutoFillBackground(true);

    QHash<QString, QWidget*> byName;
    entries_.reserve(controls.size());
    for (Control* c : controls) {
        Entry entry;
        entry.control = c;
        const ControlDesign& design = *c->design;
        QWidget* parentWidget = this;
        if (design.container && byName.contains(QString::fromUtf8(design.container)))
            parentWidget = byName.value(QString::fromUtf8(design.container));
        entry.parent = parentWidget;
        if (design.kind == ControlKind::Timer) {
            entry.timer = new QTimer(this);
            entry.timer->setObjectName(c->name());
            connect(entry.timer, &QTimer::timeout, this, [this, c] {
                events_.Timer(*c);
                Sync();
            });
        } else if (design.kind == ControlKind::TextBox && !c->visible) {
            // A hidden answer box is made when it is first shown: an edit box
            // costs the start-up its own font and text layout.
        } else {
            CreateWidget(entry);
            byName.insert(c->name(), entry.widget);
        }
        index_.insert(c, entries_.size());
        entries_.push_back(entry);
    }
    Sync();
}

FormView::~FormView() = default;

void FormView::CreateWidget(Entry& entry)
{
    Control& c = *entry.control;
    const ControlKind kind = c.design->kind;
    if (kind == ControlKind::TextBox)
        entry.widget = new TextBoxWidget(*this, c, entry.parent);
    else if (kind == ControlKind::OptionButton || kind == ControlKind::PushButton)
        entry.widget = MakeChoiceButton(*this, c, entry.parent);
    else
        entry.widget = new ControlWidget(*this, c, entry.parent);
    entry.widget->setObjectName(c.name());
}

QWidget* FormView::WidgetOf(const Control& c) const
{
    const auto it = index_.find(&c);
    return it == index_.end() ? nullptr : entries_[*it].widget;
}

QTimer* FormView::TimerOf(const Control& c) const
{
    const auto it = index_.find(&c);
    return it == index_.end() ? nullptr : entries_[*it].timer;
}

void FormView::Sync()
{
    for (Entry& e : entries_) {
        const Control& c = *e.control;
        if (e.timer) {
            if (e.timer->interval() != c.interval)
                e.timer->setInterval(c.interval);
            const bool running = c.enabled && c.interval > 0;
            if (running && !e.timer->isActive())
                e.timer->start();
            else if (!running && e.timer->isActive())
                e.timer->stop();
            continue;
        }
        if (!e.widget) {
            if (!c.visible)
                continue;
            CreateWidget(e);
        }
        QWidget* w = e.widget;
        const QRect geometry = PixelGeometry(c);
        if (w->geometry() != geometry)
            w->setGeometry(geometry);
        if (w->isEnabled() != c.enabled)
            w->setEnabled(c.enabled);
        if (auto* box = dynamic_cast<QLineEdit*>(w)) {
            if (box->text() != c.caption)
                box->setText(c.caption);
        } else if (e.first || e.caption != c.caption || e.align != c.align || e.pressed != c.pressed ||
                   e.enabled != c.enabled) {
            w->update();
        }
        if (c.design->kind == ControlKind::PictureBox) {
            const int revision = events_.DrawingRevision(c);
            if (revision != e.drawingRevision)
                w->update();
            e.drawingRevision = revision;
        }
        // An empty transparent label is not there for the mouse either: what
        // lies below it (the logo) gets the presses.
        const bool seeThrough = IsTransparentLabel(c) && c.caption.isEmpty();
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents) != seeThrough)
            w->setAttribute(Qt::WA_TransparentForMouseEvents, seeThrough);
        if (accessibleText) {
            const AccessibleText said = accessibleText(c);
            if (w->accessibleName() != said.name)
                w->setAccessibleName(said.name);
            if (w->accessibleDescription() != said.value)
                w->setAccessibleDescription(said.value);
        }
        if (w->isHidden() == c.visible)
            w->setVisible(c.visible);
        // Qt leaves the focus on a widget that is hidden or disabled when no
        // other one takes it from the keyboard: the keys go to the window then.
        if ((!c.visible || !c.enabled) && w->hasFocus())
            w->clearFocus();
        e.caption = c.caption;
        e.align = c.align;
        e.pressed = c.pressed;
        e.enabled = c.enabled;
        e.first = false;
    }
    ApplyZOrder();
    ApplyFocus();
}

void FormView::SyncAndPaint()
{
    Sync();
    // The changes wait as one update request of the window: handled now, it
    // paints the changed widgets without waiting for the event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void FormView::ApplyZOrder()
{
    // Siblings in the order of their z value, the layout order among equals;
    // raised bottom to top.
    QHash<QWidget*, std::vector<std::pair<int, QWidget*>>> siblings;
    for (const Entry& e : entries_) {
        if (e.widget)
            siblings[e.parent].emplace_back(e.control->z, e.widget);
    }
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        auto& list = it.value();
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Only restack when the children are not in this order already.
        const QObjectList& children = it.key()->children();
        std::vector<QWidget*> current;
        for (QObject* o : children) {
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
                current.push_back(w);
        }
        std::vector<QWidget*> wanted;
        for (const auto& [z, w] : list)
            wanted.push_back(w);
        std::vector<QWidget*> present;
        for (QWidget* w : current) {
            if (std::find(wanted.begin(), wanted.end(), w) != wanted.end())
                present.push_back(w);
        }
        if (present == wanted)
            continue;
        for (QWidget* w : wanted)
            w->raise();
    }
}

void FormView::ApplyFocus()
{
    const FormEvents::FocusState state = events_.Focus();
    if (state.request == focusRequest_)
        return;
    focusRequest_ = state.request;
    QWidget* target = state.focus ? WidgetOf(*state.focus) : nullptr;
    if (target && target->focusPolicy() != Qt::NoFocus) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto* box = dynamic_cast<QLineEdit*>(target)) {
            box->setCursorPosition(state.selectionStart);
            if (state.selectionLength > 0)
                box->setSelection(state.selectionStart, state.selectionLength);
        }
    } else if (QWidget* f = focusWidget()) {
        f->clearFocus();
    }
}

bool FormView::ForwardKeyPress(Control* target, QKeyEvent* e, int& ch)
{
    const int vk = VirtualKey(e->key());
    if (vk != 0)
        events_.KeyDown(target, vk, ShiftMask(e->modifiers()));
    ch = 0;
    if (vk == keys::kEnter)
        ch = keys::kEnter;
    else if (vk == keys::kEscape)
        ch = keys::kEscape;
    else if (e->text().size() == 1 && !(e->modifiers() & Qt::AltModifier))
        ch = e->text().at(0).unicode();
    if (ch == 0)
        return true;
    events_.KeyPress(target, ch);
    return ch != 0;
}

void FormView::ForwardKeyRelease(Control* target, QKeyEvent* e)
{
    // Holding a key repeats its press, not its release.
    if (e->isAutoRepeat())
        return;
    const int vk = VirtualKey(e->key());
    if (vk != 0) {
        events_.KeyUp(target, vk, ShiftMask(e->modifiers()));
        Sync();
    }
}

bool FormView::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::AltModifier) || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12)) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void FormView::keyPressEvent(QKeyEvent* e)
{
    int ch = 0;
    ForwardKeyPress(nullptr, e, ch);
    e->accept();
    Sync();
}

void FormView::keyReleaseEvent(QKeyEvent* e)
{
    ForwardKeyRelease(nullptr, e);
    e->accept();
}

void FormView::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // The window has one size: a window manager that makes it full screen or
    // maximised anyway (its fixed size notwithstanding) is overruled.
    if (windowState() & kSized) {
        QTimer::singleShot(0, this, [this] {
            if (windowState() & kSized)
                setWindowState(windowState() & ~kSized);
        });
    }
}

void FormView::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (onMoved)
        onMoved();
}

void FormView::closeEvent(QCloseEvent* e)
{
    if (closeAllowed_) {
        e->accept();
        return;
    }
    // The close is always refused; the handlers turn it into the exit question.
    e->ignore();
    events_.CloseRequest(e->spontaneous());
    Sync();
}

}  // namespace kalvenrum
