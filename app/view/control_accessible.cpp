/*
 * Answers assistive technology's questions about the form's widgets, message boxes and windows
 * through Qt's accessibility interfaces. A factory registered with Qt looks at the object it is
 * offered and picks the interface class by its run-time type. The control interfaces keep no copy
 * of any text: they ask the form view or the edit box at the moment of the question, so the
 * answers follow the model. What a reader does goes the other way, a press through the control's
 * AccessiblePress and an edit through the form's TextChanged handler followed by Sync.
 */
#include "app/view/control_accessible.h"

#include "app/view/form_view.h"
#include "app/view/label_text.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

namespace kalvenrum {

namespace {

// A text as the text interface reads it: no selection, no caret.
QString Slice(const QString& text, int start, int end) {
    const int n = int(text.size());
    // A negative end, or one past the text, means up to the end. The end is settled first because
    // the start is clamped against it: for a text of 7 characters, start 9 and end -1 become 7 and
    // 7, an empty slice.
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, end);
    return text.mid(start, end - start);
}

// Where the characters of a control's text are on the screen. The text is
// laid out as the control paints its caption; a text that a voice reads in
// other words than the screen shows ("minus" for "-") spreads over the
// characters shown.
class TextPlaces {
public:
    // Lays the caption out once and records the top-left corner of each line in widget
    // coordinates. The object is a snapshot: it does not follow later changes of the caption, font
    // or size.
    TextPlaces(const QWidget* w, const Control& c, const QString& said) : w_(w), fm_(w->font()), said_(said) {
        const QString shown = Displayed(c.caption);
        const bool panel = c.design->kind == ControlKind::Panel;
        const QRect box = panel ? w->rect().adjusted(2, 1, -2, -1) : w->rect();
        // An auto-sized caption breaks only at its own line breaks; any other is wrapped to the
        // width of the box, as it is when painted.
        lines_ = c.design->autoSize ? shown.split(QLatin1Char('\n')) : WrapText(fm_, shown, box.width());
        const int height = int(lines_.size()) * fm_.height();
        // A panel centres its block of lines in its height, while other controls start at the top.
        int y = panel ? box.top() + (box.height() - height) / 2 : box.top();
        for (const QString& line : lines_) {
            const int advance = fm_.horizontalAdvance(line);
            int x = box.left();
            if (c.align == Align::Center) x += (box.width() - advance) / 2;
            if (c.align == Align::Right) x += box.width() - advance;
            origins_.emplace_back(x, y);
            y += fm_.height();
            // The extra one stands for the break after the line. Rect takes the same amount off
            // for each line it passes, so the two must stay in step.
            shownCount_ += int(line.size()) + 1;
        }
    }

    // In screen coordinates; empty outside the text.
    QRect Rect(int offset) const {
        if (offset < 0 || offset >= int(said_.size()) || shownCount_ == 0) return {};
        // Scales an offset in the spoken text to one in the shown text. With "-5" shown and "minus
        // 5" said, shownCount_ is 3 and the said length 7: offsets 0 to 3 give 0, the minus sign,
        // and 4 to 6 give 1, the digit. When a single line is said just as it is shown, the offset
        // comes out unchanged. The product is taken in 64 bits so that it cannot overflow.
        int at = said_.size() <= 1 ? 0 : int(qint64(offset) * (shownCount_ - 1) / qMax<qint64>(1, said_.size()));
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QString& line = lines_[i];
            if (at <= int(line.size())) {
                const QPoint origin = origins_[std::size_t(i)];
                const int x = origin.x() + fm_.horizontalAdvance(line.left(at));
                // A position just past the line's last character is its break, which has no glyph
                // of its own and gets an average character's width.
                const int width = at < int(line.size()) ? fm_.horizontalAdvance(line.at(at)) : fm_.averageCharWidth();
                return QRect(w_->mapToGlobal(QPoint(x, origin.y())), QSize(qMax(1, width), fm_.height()));
            }
            at -= int(line.size()) + 1;
        }
        return {};
    }

    int OffsetAt(const QPoint& screen) const {
        // Several spoken characters can share one shown character, and then the first of them is
        // the answer. A point outside the text gives -1.
        for (int i = 0; i < int(said_.size()); ++i) {
            if (Rect(i).contains(screen)) return i;
        }
        return -1;
    }

private:
    const QWidget* w_;
    QFontMetrics fm_;
    QString said_;
    QStringList lines_;
    std::vector<QPoint> origins_;
    int shownCount_ = 0;
};

// A control's text is one line (a caption's line breaks become blanks): a
// line, a paragraph or the whole text at any offset is all of it.
bool WholeText(QAccessible::TextBoundaryType type) {
    return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
           type == QAccessible::NoBoundary;
}

// What every control shares: its role, its name and meaning from the form's
// accessible texts, the labelled-by relations, the press action.
class ControlAccessibleBase : public QAccessibleWidget {
public:
    ControlAccessibleBase(QWidget* w, AccessibleControl& control)
        : QAccessibleWidget(w, control.AccessibleRole()), control_(control) {}

    QAccessible::Role role() const override {
        // The form's accessible text may change the role while the program runs, so it is worked
        // out anew for each question. An alert outranks a group, and a group a progress display;
        // without any of these flags the widget's own role stands.
        if (Said().alert) return QAccessible::AlertMessage;
        if (Said().group) return QAccessible::Grouping;
        if (Said().progress) return QAccessible::ProgressBar;
        return control_.AccessibleRole();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        control_.AddAccessibleStates(s);
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        FormView& view = control_.formView();
        // Label leads from this control to the one that names it, Labelled from a label back to
        // the controls it names. Both directions come from the form view, and a widget for which
        // Qt has no interface is left out.
        if (match & QAccessible::Label) {
            if (const Control* label = Said().labelledBy) {
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view.WidgetOf(*label)))
                    found.append({a, QAccessible::Label});
            }
        }
        if (match & QAccessible::Labelled) {
            for (const Control* labelled : view.LabelledBy(control_.control())) {
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view.WidgetOf(*labelled)))
                    found.append({a, QAccessible::Labelled});
            }
        }
        return found;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        // Checked again here, not only when the names are listed, because the button may have been
        // disabled in between.
        if (name == pressAction() && Pressable()) {
            control_.AccessiblePress();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

protected:
    const AccessibleText& Said() const { return control_.formView().AccessibleOf(control_.control()); }
    QString Shown() const { return Said().text; }

private:
    bool Pressable() const {
        // Asks the widget's own role, not role(), so a button that the form marks as an alert or a
        // group can still be pressed.
        const QAccessible::Role r = control_.AccessibleRole();
        return (r == QAccessible::Button || r == QAccessible::RadioButton) && widget()->isEnabled();
    }

    AccessibleControl& control_;
};

// A control that shows a text the user cannot edit.
// The text interface is there from the start, empty while the control
// shows nothing: a reader keeps the interfaces it saw first. A progress
// display offers its percentage as a value too.
class ControlAccessible : public ControlAccessibleBase,
                          public QAccessibleTextInterface,
                          public QAccessibleValueInterface {
public:
    ControlAccessible(QWidget* w, AccessibleControl& control) : ControlAccessibleBase(w, control), control_(control) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast to the exact interface is needed: with several base classes each one lies at
        // its own address in the object, and the caller turns the bare pointer back into the
        // interface it asked for.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::ValueInterface && Said().progress) return static_cast<QAccessibleValueInterface*>(this);
        return ControlAccessibleBase::interface_cast(t);
    }

    QVariant currentValue() const override {
        const QString t = control_.control().caption;
        // Reads the number before the percent sign: "42 %" gives 42. Without a sign indexOf
        // returns -1, for which left() keeps the whole text, and a text that is not a number gives
        // 0.
        return t.left(t.indexOf(QLatin1Char('%'))).trimmed().toInt();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override { return Slice(Shown(), startOffset, endOffset); }
    using ControlAccessibleBase::text;
    int characterCount() const override { return int(Shown().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        // Characters, words and sentences are left to Qt's general implementation, which works on
        // this class's text() and characterCount().
        if (!WholeText(type)) return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return Shown();
    }
    QRect characterRect(int offset) const override { return Places().Rect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Places().OffsetAt(point); }
    void scrollToSubstring(int, int) override {}
    // One run of the same (no) attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // Laid out afresh for each question, so the places match the present caption and widget size.
    TextPlaces Places() const { return TextPlaces(widget(), control_.control(), Shown()); }
    AccessibleControl& control_;
};

// A text box: the text interface over the edit box, its editing through the
// form's handlers as typing would.
class TextBoxAccessible : public ControlAccessibleBase,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    TextBoxAccessible(QLineEdit* box, AccessibleControl& control)
        : ControlAccessibleBase(box, control), box_(box), control_(control) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessibleBase::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ControlAccessibleBase::state();
        s.editable = true;
        s.focusable = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // The value is what the edit box holds now, not the text the form gives for the control.
        if (t == QAccessible::Value) return box_->text();
        return ControlAccessibleBase::text(t);
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so any other index gets the empty range set
        // above.
        if (index == 0 && box_->hasSelectedText()) {
            *startOffset = box_->selectionStart();
            *endOffset = *startOffset + int(box_->selectedText().size());
        }
    }
    int selectionCount() const override { return box_->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box_->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        // Qt's accessibility speaks of start and end, the line edit of start and length: 2 to 5
        // becomes start 2, length 3, and selection() turns it back into 2 to 5.
        box_->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box_->cursorPosition(); }
    void setCursorPosition(int position) override { box_->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override { return Slice(box_->text(), startOffset, endOffset); }
    int characterCount() const override { return int(box_->text().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (!WholeText(type)) return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return box_->text();
    }
    QRect characterRect(int offset) const override {
        const QString t = box_->text();
        if (offset < 0 || offset >= int(t.size())) return {};
        // The edit box's text starts two pixels inside its contents, centred
        // in its height; the answers are short enough never to scroll.
        const QFontMetrics fm(box_->font());
        const QRect inside = box_->contentsRect().marginsRemoved(box_->textMargins());
        const int x = inside.left() + 2 + fm.horizontalAdvance(t.left(offset));
        const int y = inside.top() + (inside.height() - fm.height()) / 2;
        return QRect(box_->mapToGlobal(QPoint(x, y)), QSize(qMax(1, fm.horizontalAdvance(t.at(offset))), fm.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        // Tries the rectangle of each character in turn; a point beyond the last character, or in
        // an empty box, gives -1.
        for (int i = 0; i < characterCount(); ++i) {
            if (characterRect(i).contains(point)) return i;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // One run of the same (no) attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Deleting is replacing with nothing, and inserting is replacing an empty range, so every edit
    // passes through replaceText.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString edited = box_->text();
        const int n = int(edited.size());
        // The start has to be clamped first, as it is the lower bound for the end, and std::clamp
        // needs bounds in order. In "1990", replacing 2 to 9 with "85" pulls the end back to 4 and
        // gives "1985".
        startOffset = std::clamp(startOffset, 0, n);
        endOffset = std::clamp(endOffset, startOffset, n);
        edited.replace(startOffset, endOffset - startOffset, text);
        FormView& view = control_.formView();
        // The new text goes to the form's handler, not straight into the box, so the model sees
        // the edit; Sync then brings the widgets up to date with it.
        view.events().TextChanged(control_.control(), edited);
        view.Sync();
    }

private:
    QLineEdit* box_;
    AccessibleControl& control_;
};

// The program's message boxes (stop, information, the yes/no question): an
// alert, named by its title, its text the message.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage), box_(box) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return box_->windowTitle();
        case QAccessible::Description:
        case QAccessible::Value: return box_->text();
        default: return QAccessibleWidget::text(t);
        }
    }

private:
    QMessageBox* box_;
};

// A widget that exists only to carry a notification interface. It paints nothing, lets the mouse
// through and never takes the keyboard focus, so its one pixel in the parent's corner does not
// disturb the window.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Readers should not offer the announcer as a place to move the focus to.
        s.focusable = false;
        return s;
    }
};

// A window of the program: a frame, its dialogs dialogs. While no control
// has the keyboard focus, the window itself is the focused object, so a
// reader never stays on a control that has gone.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormView* view)
        : QAccessibleWidget(view, view->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window),
          view_(view) {}

    // Derived from the window type at each call rather than kept from construction, so it stays
    // right if the window's flags are set later.
    QAccessible::Role role() const override {
        return view_->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        // An inactive window does not claim the focus even when none of its controls has it;
        // otherwise two windows could both report it.
        if (view_->isActiveWindow() && !view_->focusWidget()) s.focused = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return view_->windowTitle();
        if (t == QAccessible::Description) return view_->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

private:
    FormView* view_;
};

// The factory Qt calls when it needs an interface for an object. The class name it passes is
// ignored, and the dynamic type decides. A null result leaves the object to Qt's other factories
// and its built-in interfaces.
QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    // The control widgets have no meta-object of their own: their class
    // names are those of the Qt classes they derive from.
    auto* control = dynamic_cast<AccessibleControl*>(object);
    if (control) {
        // The edit box is tested first because it is an AccessibleControl too and would otherwise
        // get the read-only text interface. The cast below relies on every AccessibleControl being
        // a widget.
        if (auto* box = qobject_cast<QLineEdit*>(object)) return new TextBoxAccessible(box, *control);
        return new ControlAccessible(static_cast<QWidget*>(object), *control);
    }
    if (auto* box = qobject_cast<QMessageBox*>(object)) return new MessageBoxAccessible(box);
    if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
    if (auto* view = dynamic_cast<FormView*>(object)) return new FormAccessible(view);
    return nullptr;
}

}  // namespace

QWidget* MakeAnnouncer(QWidget* parent) { return new Announcer(parent); }

// The initialiser of the local static runs once, however often this is called. Call it before the
// first interface is asked for, since Qt keeps the interface it has made for an object and would
// not consult the factory again.
void InstallControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace kalvenrum
