/*
 * Answers Qt's accessibility queries for the form's control widgets and for message boxes. A
 * factory installed once looks at each object Qt asks about and picks the interface: editable text
 * for line edits, read-only text for other controls, an alert for message boxes. The control
 * interfaces keep no copy of names or texts but ask the form view or the edit box at each query.
 * Presses and edits from a screen reader take the way back through the form's event handlers, so
 * the model sees them like the user's own.
 */
#include "app/view/control_accessible.h"

#include "app/view/form_view.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

namespace kalvenrum {

namespace {

// A text as the text interface reads it: no selection, no caret.
QString Slice(const QString& text, int start, int end) {
    // A negative or too large end means the end of the text, and start is then held between 0 and
    // end. On "Anna", (1, 3) gives "nn", (2, -1) gives "na" and (3, 1) gives an empty text.
    const int n = int(text.size());
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, end);
    return text.mid(start, end - start);
}

// What every control shares: its role, its name and meaning from the form's
// accessible texts, the labelled-by relations, the press action.
class ControlAccessibleBase : public QAccessibleWidget {
public:
    ControlAccessibleBase(QWidget* w, AccessibleControl& control)
        : QAccessibleWidget(w, control.AccessibleRole()), control_(control) {}

    QAccessible::Role role() const override {
        // The alert flag wins over the widget's own role and is read at each query, so the role
        // can change while the interface lives.
        return Said().alert ? QAccessible::AlertMessage : control_.AccessibleRole();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        control_.AddAccessibleStates(s);
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // Only the value is answered here; for the name and description Qt reads the widget's
        // accessible properties.
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        FormView& view = control_.formView();
        // match is a set of flags, so one call may ask for both directions. Label finds the single
        // control that labels this one, Labelled the controls that this one labels. Those without
        // an accessible interface are left out.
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
        // A disabled button does not offer the press, while Qt's own actions stay in the list.
        if (Pressable()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        // Pressable is asked again because the button may have been disabled since its actions
        // were listed. A press that is refused here, like any other action name, goes on to Qt.
        if (name == pressAction() && Pressable()) {
            control_.AccessiblePress();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

protected:
    // Looked up at every call instead of stored, so that answers follow the form view's current
    // texts.
    const AccessibleText& Said() const { return control_.formView().AccessibleOf(control_.control()); }
    QString Shown() const { return Said().text; }

private:
    bool Pressable() const {
        // Takes the widget's own role, not role(): an alert flag must not change whether a control
        // can be pressed.
        const QAccessible::Role r = control_.AccessibleRole();
        return (r == QAccessible::Button || r == QAccessible::RadioButton) && widget()->isEnabled();
    }

    AccessibleControl& control_;
};

// A control that shows a text the user cannot edit.
class ControlAccessible : public ControlAccessibleBase, public QAccessibleTextInterface {
public:
    using ControlAccessibleBase::ControlAccessibleBase;

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The text interface is offered only while there is text to read; an empty label or panel
        // answers as a plain widget.
        if (t == QAccessible::TextInterface && !Shown().isEmpty()) return static_cast<QAccessibleTextInterface*>(this);
        return ControlAccessibleBase::interface_cast(t);
    }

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
    QRect characterRect(int) const override { return {}; }
    // -1 says that no character is at the point; characterRect likewise gives an empty rectangle,
    // as text positions are not worked out.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports an empty run at the offset, with no attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
};

// A text box: the text interface over the edit box, its editing through the
// form's handlers as typing would.
class TextBoxAccessible : public ControlAccessibleBase,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    // box_ is the same widget the base class holds, kept with its type; control_ is stored again
    // because the base's reference is private.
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
        // Read from the edit box, not from the form's accessible texts, so that the value agrees
        // with the offsets and selection below, which also come from the box.
        if (t == QAccessible::Value) return box_->text();
        return ControlAccessibleBase::text(t);
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // An edit box has at most one selection, so only index 0 can have one; otherwise both
        // offsets stay 0. In "abcdef" with "cd" selected the result is 2 and 4, the end being one
        // past the last character.
        if (index == 0 && box_->hasSelectedText()) {
            *startOffset = box_->selectionStart();
            *endOffset = *startOffset + int(box_->selectedText().size());
        }
    }
    int selectionCount() const override { return box_->hasSelectedText() ? 1 : 0; }
    // With one selection at most, adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box_->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        // Qt's edit box takes a start and a length: offsets 2 and 5 become start 2, length 3.
        box_->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box_->cursorPosition(); }
    void setCursorPosition(int position) override { box_->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override { return Slice(box_->text(), startOffset, endOffset); }
    int characterCount() const override { return int(box_->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Deleting is replacing with an empty text and inserting is replacing an empty range, so all
    // edits share the clamping and the event below.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString edited = box_->text();
        const int n = int(edited.size());
        // Start is clamped first because it is the lower bound for end: an end before start makes
        // an empty range, and the text is inserted without removing anything. On "abcdef", (2, 4,
        // "X") gives "abXef".
        startOffset = std::clamp(startOffset, 0, n);
        endOffset = std::clamp(endOffset, startOffset, n);
        edited.replace(startOffset, endOffset - startOffset, text);
        FormView& view = control_.formView();
        // The edit is made on a copy and handed to the handler instead of being set in the box, so
        // the model can react to it; Sync then follows as it does after the buttons' clicks. The
        // cast is needed because the interface gives the control as const while the handler takes
        // it as mutable.
        view.events().TextChanged(const_cast<Control&>(control_.control()), edited);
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
        // Description and value share the message, so a reader that asks for either one gets it.
        case QAccessible::Description:
        case QAccessible::Value: return box_->text();
        default: return QAccessibleWidget::text(t);
        }
    }

private:
    QMessageBox* box_;
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    // The control widgets have no meta-object of their own: their class
    // names are those of the Qt classes they derive from.
    auto* control = dynamic_cast<AccessibleControl*>(object);
    if (control) {
        // Tested before the general case, since a line edit is a control too and would otherwise
        // lose its editing interface.
        if (auto* box = qobject_cast<QLineEdit*>(object)) return new TextBoxAccessible(box, *control);
        // The static cast relies on every AccessibleControl object being a QWidget as well.
        return new ControlAccessible(static_cast<QWidget*>(object), *control);
    }
    if (auto* box = qobject_cast<QMessageBox*>(object)) return new MessageBoxAccessible(box);
    // Null tells Qt that this factory does not know the object, and Qt goes on to its other
    // interfaces.
    return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
    // A local static is initialised on the first call only, so later calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace kalvenrum
