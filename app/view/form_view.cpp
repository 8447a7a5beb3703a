#include "app/view/form_view.h"

#include "app/view/choice_buttons.h"
#include "app/view/control_accessible.h"
#include "app/view/control_widgets.h"
#include "app/view/input_map.h"
#include "app/view/label_text.h"
#include "app/view/pictures.h"
#include "app/view/text_box.h"
#include "shell/keys.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kalvenrum {

namespace {

const QColor kButtonFace(192, 192, 192);
// Window states that would give the window another size.
constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;

bool IsTransparentLabel(const Control& c) {
    return c.design->kind == ControlKind::Label && !c.design->background && !c.design->border;
}

// Geometry of a control's widget in its container, in logical pixels. A line
// is the one-pixel box from (x1, y1) to (x2, y2).
QRect PixelGeometry(const Control& c) {
    if (c.design->kind == ControlKind::Line) {
        const int x1 = TwipsToPixels(c.left), y1 = TwipsToPixels(c.top);
        const int x2 = TwipsToPixels(c.width), y2 = TwipsToPixels(c.height);
        return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    }
    return QRect(TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width), TwipsToPixels(c.height));
}

}  // namespace

int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

FormView::FormView(const std::vector<const Control*>& controls, FormEvents& events, QSize clientPixels,
                   const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      events_(events) {
    setWindowTitle(caption);
    InstallControlAccessibility();
    setWindowIcon(WindowIcon());
    setFixedSize(clientPixels);
    setFocusPolicy(Qt::NoFocus);
    // The form's own colours whatever the desktop's theme: the style's
    // standard palette (never a dark one of the desktop) on the silver face.
    QPalette pal = style()->standardPalette();
    pal.setColor(QPalette::Window, kButtonFace);
    if (HighContrast()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, Legible(QColor(128, 128, 128)));
    }
    setPalette(pal);
    setAutoFillBackground(true);

    QHash<QString, QWidget*> byName;
    entries_.reserve(controls.size());
    for (const Control* c : controls) {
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
    for (int i = 0; i < 4; ++i) {
        QWidget* announcer = MakeAnnouncer(this);
        announcer->hide();
        announcers_.push_back(announcer);
    }
    flush_ = new QTimer(this);
    flush_->setSingleShot(true);
    flush_->setInterval(0);
    connect(flush_, &QTimer::timeout, this, [this] { FlushAccessible(false); });
    Sync();
}

FormView::~FormView() {
    // The controls' widgets go while this view is still whole: a screen
    // reader may ask them what they say, and they ask the view, until the
    // last of them has gone.
    if (flush_) flush_->stop();
    announcements = nullptr;
    keyHook = nullptr;
    for (Entry& e : entries_) e.widget = nullptr;
    announcers_.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormView::CreateWidget(Entry& entry) {
    const Control& c = *entry.control;
    const ControlKind kind = c.design->kind;
    if (kind == ControlKind::TextBox)
        entry.widget = MakeTextBox(*this, c, entry.parent);
    else if (kind == ControlKind::OptionButton || kind == ControlKind::PushButton)
        entry.widget = MakeChoiceButton(*this, c, entry.parent);
    else
        entry.widget = MakeControlWidget(*this, c, entry.parent);
    entry.widget->setObjectName(c.name());
}

QWidget* FormView::WidgetOf(const Control& c) const {
    const auto it = index_.find(&c);
    return it == index_.end() ? nullptr : entries_[*it].widget;
}

QTimer* FormView::TimerOf(const Control& c) const {
    const auto it = index_.find(&c);
    return it == index_.end() ? nullptr : entries_[*it].timer;
}

void FormView::Sync() {
    for (Entry& e : entries_) SyncEntry(e);
    ApplyZOrder();
    ApplyFocus();
    if (flush_ && !flush_->isActive()) flush_->start();
}

void FormView::SyncChanged() {
    // A screen reader's texts may draw on other controls than the changed
    // ones: with one listening, they are all brought up to date.
    const bool listening = accessibleText && QAccessible::isActive();
    bool restack = false;
    for (Entry& e : entries_) {
        if (e.timer || !Changed(e)) {
            if (listening && e.widget) SyncAccessible(e);
            continue;
        }
        // A widget made now lies above its siblings until restacked.
        restack = restack || e.z != e.control->z || !e.widget;
        SyncEntry(e);
    }
    if (restack) ApplyZOrder();
    ApplyFocus();
    if (flush_ && !flush_->isActive()) flush_->start();
}

void FormView::SyncAndPaint() {
    Sync();
    FlushAccessible(true);
    PaintPending();
}

void FormView::SyncProgress() {
    SyncChanged();
    FlushAccessible(true);
    const double rate = progressRefreshRate > 0 ? progressRefreshRate : screen() ? screen()->refreshRate() : 60;
    const auto interval = static_cast<qint64>(1e9 / std::max(rate, 1e-9));
    if (progressPainted_.isValid() && progressPainted_.nsecsElapsed() < interval) return;
    progressPainted_.start();
    PaintPending();
}

void FormView::PaintPending() {
    // The changes wait as one update request of the window: handled now, it
    // paints the changed widgets without waiting for the event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

bool FormView::Changed(const Entry& e) const {
    const Control& c = *e.control;
    if (!e.widget) return c.visible;
    const QWidget* w = e.widget;
    return e.first || e.caption != c.caption || e.align != c.align || e.pressed != c.pressed ||
           e.enabled != c.enabled || w->isHidden() == c.visible || e.z != c.z ||
           e.twips != std::array<int, 4>{c.left, c.top, c.width, c.height} ||
           (c.design->kind == ControlKind::PictureBox && events_.DrawingRevision(c) != e.drawingRevision);
}

void FormView::SyncEntry(Entry& e) {
    if (e.timer) {
        SyncTimer(e);
        return;
    }
    const Control& c = *e.control;
    if (!e.widget) {
        if (!c.visible) return;
        CreateWidget(e);
    }
    SyncGeometry(e);
    SyncContent(e);
    if (accessibleText) SyncAccessible(e);
    SyncVisibility(e);
    e.caption = c.caption;
    e.align = c.align;
    e.pressed = c.pressed;
    e.enabled = c.enabled;
    e.z = c.z;
    e.twips = {c.left, c.top, c.width, c.height};
    e.first = false;
}

void FormView::SyncTimer(Entry& e) {
    const Control& c = *e.control;
    if (e.timer->interval() != c.interval) e.timer->setInterval(c.interval);
    const bool running = c.enabled && c.interval > 0;
    if (running && !e.timer->isActive())
        e.timer->start();
    else if (!running && e.timer->isActive())
        e.timer->stop();
}

void FormView::SyncGeometry(Entry& e) {
    QWidget* w = e.widget;
    const Control& c = *e.control;
    const QRect geometry = PixelGeometry(c);
    if (w->geometry() != geometry) w->setGeometry(geometry);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
}

void FormView::SyncContent(Entry& e) {
    QWidget* w = e.widget;
    const Control& c = *e.control;
    if (auto* box = dynamic_cast<QLineEdit*>(w)) {
        if (box->text() != c.caption) box->setText(c.caption);
    } else if (e.first || e.caption != c.caption || e.align != c.align || e.pressed != c.pressed ||
               e.enabled != c.enabled) {
        w->update();
    }
    if (c.design->kind == ControlKind::PictureBox) {
        const int revision = events_.DrawingRevision(c);
        if (revision != e.drawingRevision) w->update();
        e.drawingRevision = revision;
    }
    // An empty transparent label is not there for the mouse either: what
    // lies below it (the logo) gets the presses.
    const bool seeThrough = IsTransparentLabel(c) && c.caption.isEmpty();
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) != seeThrough)
        w->setAttribute(Qt::WA_TransparentForMouseEvents, seeThrough);
}

void FormView::SyncVisibility(Entry& e) {
    QWidget* w = e.widget;
    const Control& c = *e.control;
    if (w->isHidden() == c.visible) {
        w->setVisible(c.visible);
        // Back on the screen: a reader that marked it hidden learns it is
        // visible and showing again.
        if (c.visible && !e.first && QAccessible::isActive()) {
            QAccessible::State changed;
            changed.invisible = true;
            changed.offscreen = true;
            QAccessibleStateChangeEvent event(w, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Qt leaves the focus on a widget that is hidden or disabled when no
    // other one takes it from the keyboard: the keys go to the window then.
    if ((!c.visible || !c.enabled) && w->hasFocus()) w->clearFocus();
}

void FormView::ApplyZOrder() {
    // Siblings in the order of their z value, the layout order among equals;
    // raised bottom to top.
    QHash<QWidget*, std::vector<std::pair<int, QWidget*>>> siblings;
    for (const Entry& e : entries_) {
        if (e.widget) siblings[e.parent].emplace_back(e.control->z, e.widget);
    }
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        auto& list = it.value();
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Only restack when the children are not in this order already.
        const QObjectList& children = it.key()->children();
        std::vector<QWidget*> current;
        for (QObject* o : children) {
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) current.push_back(w);
        }
        std::vector<QWidget*> wanted;
        wanted.reserve(list.size());
        for (const auto& [z, w] : list) wanted.push_back(w);
        std::vector<QWidget*> present;
        for (QWidget* w : current) {
            if (std::find(wanted.begin(), wanted.end(), w) != wanted.end()) present.push_back(w);
        }
        if (present == wanted) continue;
        for (QWidget* w : wanted) w->raise();
    }
}

void FormView::ApplyFocus() {
    const FormEvents::FocusState state = events_.Focus();
    if (state.request == focusRequest_) return;
    focusRequest_ = state.request;
    QWidget* target = state.focus ? WidgetOf(*state.focus) : nullptr;
    // A hidden control never has the focus: the window keeps it then.
    if (target && target->focusPolicy() != Qt::NoFocus && target->isVisibleTo(this)) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto* box = dynamic_cast<QLineEdit*>(target)) {
            box->setCursorPosition(state.selectionStart);
            if (state.selectionLength > 0) box->setSelection(state.selectionStart, state.selectionLength);
        }
    } else if (QWidget* f = focusWidget()) {
        f->clearFocus();
    }
}

bool FormView::ForwardKeyPress(const Control* target, QKeyEvent* e, int& ch) {
    ch = 0;
    if (keyHook && keyHook(e)) return false;
    const int vk = VirtualKey(e->key());
    if (vk != 0) events_.KeyDown(target, vk, ShiftMask(e->modifiers()));
    ch = 0;
    if (vk == keys::kEnter)
        ch = keys::kEnter;
    else if (vk == keys::kEscape)
        ch = keys::kEscape;
    else
        ch = TypedCharacter(*e);
    if (ch == 0) return true;
    events_.KeyPress(target, ch);
    return ch != 0;
}

void FormView::ForwardKeyRelease(const Control* target, QKeyEvent* e) {
    // Holding a key repeats its press, not its release.
    if (e->isAutoRepeat()) return;
    const int vk = VirtualKey(e->key());
    if (vk != 0) {
        events_.KeyUp(target, vk, ShiftMask(e->modifiers()));
        Sync();
    }
}

bool FormView::event(QEvent* e) {
    if (TakeWindowKey(e)) return true;
    return QWidget::event(e);
}

void FormView::SyncAccessible(Entry& e) {
    QWidget* w = e.widget;
    const Control& c = *e.control;
    AccessibleText said = accessibleText(c);
    if (w->accessibleName() != said.name) w->setAccessibleName(said.name);
    if (w->accessibleDescription() != said.description) w->setAccessibleDescription(said.description);
    const bool checkedChanged = !e.first && e.pressed != c.pressed && c.design->kind == ControlKind::OptionButton;
    e.said = std::move(said);
    if (e.first) e.sentText = e.said.text;
    if (!QAccessible::isActive() || e.first) return;
    if (checkedChanged) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(w, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void FormView::FlushAccessible(bool painting) {
    if (!painting && flush_) flush_->stop();
    // The announcements are kept also while no reader listens: one that
    // starts later hears the next change, and Alt+R the last one. They wait
    // for the end of the event, after the focus has moved: a reader that
    // falls behind drops the showing of what came before a focus change.
    // Only the progress of a report, which keeps the program busy until it
    // is written, is announced at once.
    if (announcements) {
        std::vector<QString> now = announcements();
        announced_.resize(now.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (painting && i != kProgressAnnouncement) continue;
            if (!now[i].isEmpty() && now[i] != announced_[i]) Announce(now[i]);
            announced_[i] = now[i];
        }
    }
    if (!QAccessible::isActive()) return;
    // Texts as they stand now: a text changed and changed back within the
    // events since the last flush (a held key) is no change. Readers ignore
    // the text changes of what has no focus (the announcements say them),
    // and a flood of them makes a reader drop events: only a control with
    // the focus tells them; a reader reads the others' texts when it visits.
    for (Entry& e : entries_) {
        if (!e.widget || e.said.text == e.sentText) continue;
        if (e.widget->hasFocus()) {
            QAccessibleTextUpdateEvent update(e.widget, 0, e.sentText, e.said.text);
            QAccessible::updateAccessibility(&update);
        }
        if (e.said.progress) {
            QAccessibleValueChangeEvent value(e.widget,
                                              e.control->caption.left(e.control->caption.indexOf(u'%')).toInt());
            QAccessible::updateAccessibility(&value);
        }
        e.sentText = e.said.text;
    }
    // No control has the focus: the window itself has it.
    const bool windowFocused = isActiveWindow() && !QApplication::focusWidget();
    if (windowFocused && !windowFocused_) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    windowFocused_ = windowFocused;
}

void FormView::Announce(const QString& text) {
    lastAnnouncement_ = text;
    if (announcers_.empty()) return;
    QWidget* announcer = announcers_[nextAnnouncer_];
    nextAnnouncer_ = (nextAnnouncer_ + 1) % announcers_.size();
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

const AccessibleText& FormView::AccessibleOf(const Control& c) const {
    static const AccessibleText kNothing;
    const auto it = index_.find(&c);
    return it == index_.end() ? kNothing : entries_[*it].said;
}

std::vector<const Control*> FormView::LabelledBy(const Control& label) const {
    std::vector<const Control*> labelled;
    for (const Entry& e : entries_) {
        if (e.said.labelledBy == &label && e.widget) labelled.push_back(e.control);
    }
    return labelled;
}

void FormView::SetTabOrder(std::vector<const Control*> order) {
    tabOrder_ = std::move(order);
    for (const Control* c : tabOrder_) {
        if (QWidget* w = WidgetOf(*c)) w->setFocusPolicy(Qt::StrongFocus);
    }
}

bool FormView::focusNextPrevChild(bool next) {
    if (tabOrder_.empty()) return QWidget::focusNextPrevChild(next);
    // From the control that has the focus to the next one in the order that
    // can take it, round the end; from none to the first or the last.
    const int n = int(tabOrder_.size());
    int at = next ? -1 : n;
    for (int i = 0; i < n; ++i) {
        const QWidget* w = WidgetOf(*tabOrder_[std::size_t(i)]);
        if (w && w->hasFocus()) at = i;
    }
    // The option buttons of one container are one stop, as a group of radio
    // buttons is on the desktop: Tab enters at the set one and leaves the
    // group; the arrow keys move within it.
    const Control* from = at >= 0 && at < n ? tabOrder_[std::size_t(at)] : nullptr;
    for (int step = 1; step <= n; ++step) {
        const int i = ((at + (next ? step : -step)) % n + n) % n;
        const Control* candidate = tabOrder_[std::size_t(i)];
        QWidget* w = WidgetOf(*candidate);
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        if (IsOption(*candidate)) {
            if (from && IsOption(*from) && SameGroup(*from, *candidate)) continue;
            if (const Control* set = SetOptionOf(*candidate)) w = WidgetOf(*set);
        }
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void FormView::SetMnemonic(const Control& button, int index) {
    if (index < 0)
        mnemonics_.remove(&button);
    else
        mnemonics_.insert(&button, index);
    if (QWidget* w = WidgetOf(button)) w->update();
}

bool FormView::PressMnemonic(QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (m != Qt::AltModifier || e->key() < Qt::Key_A || e->key() > Qt::Key_Z) return false;
    const QChar letter = QChar(u'a' + (e->key() - Qt::Key_A));
    for (auto it = mnemonics_.cbegin(); it != mnemonics_.cend(); ++it) {
        const Control& c = *it.key();
        const QString caption = c.caption;
        if (it.value() >= caption.size() || caption.at(it.value()).toLower() != letter) continue;
        QWidget* w = WidgetOf(c);
        if (!w || !w->isVisible() || !w->isEnabled()) return true;
        w->setFocus(Qt::ShortcutFocusReason);
        events_.Click(*entries_[index_.value(&c)].control);
        Sync();
        return true;
    }
    return false;
}

bool FormView::IsOption(const Control& c) { return c.design && c.design->kind == ControlKind::OptionButton; }

bool FormView::SameGroup(const Control& a, const Control& b) {
    return a.design->container && b.design->container && QByteArray(a.design->container) == b.design->container;
}

std::vector<const Control*> FormView::GroupOf(const Control& option) const {
    std::vector<const Control*> group;
    for (const Entry& e : entries_) {
        if (e.widget && IsOption(*e.control) && SameGroup(*e.control, option) && e.control->visible &&
            e.control->enabled)
            group.push_back(e.control);
    }
    return group;
}

const Control* FormView::SetOptionOf(const Control& option) const {
    for (const Control* c : GroupOf(option)) {
        if (c->pressed) return c;
    }
    return nullptr;
}

bool FormView::StepOption(const Control& option, int step) {
    const std::vector<const Control*> group = GroupOf(option);
    const auto it = std::find(group.begin(), group.end(), &option);
    if (it == group.end() || group.size() < 2) return false;
    const int n = int(group.size());
    const int i = ((int(it - group.begin()) + step) % n + n) % n;
    const Control* to = group[std::size_t(i)];
    if (QWidget* w = WidgetOf(*to)) w->setFocus(Qt::OtherFocusReason);
    events_.Click(*to);
    Sync();
    return true;
}

void FormView::keyPressEvent(QKeyEvent* e) {
    int ch = 0;
    ForwardKeyPress(nullptr, e, ch);
    e->accept();
    Sync();
}

void FormView::keyReleaseEvent(QKeyEvent* e) {
    ForwardKeyRelease(nullptr, e);
    e->accept();
}

void FormView::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        windowFocused_ = false;
        if (flush_) flush_->start();
    }
    if (e->type() != QEvent::WindowStateChange) return;
    // The window has one size: a window manager that makes it full screen or
    // maximised anyway (its fixed size notwithstanding) is overruled.
    if (windowState() & kSized) {
        QTimer::singleShot(0, this, [this] {
            if (windowState() & kSized) setWindowState(windowState() & ~kSized);
        });
    }
}

void FormView::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (onMoved) onMoved();
}

void FormView::closeEvent(QCloseEvent* e) {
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
