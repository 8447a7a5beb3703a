#include "app/view/text_box.h"

#include "app/view/control_accessible.h"
#include "app/view/fonts.h"
#include "app/view/form_view.h"
#include "app/view/input_map.h"
#include "app/view/label_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace kalvenrum {

namespace {

// Without a frame: the panel around it is the frame.
class TextBoxWidget : public QLineEdit, public AccessibleControl {
public:
    TextBoxWidget(FormView& view, const Control& c, QWidget* parent) : QLineEdit(parent), view_(view), c_(c) {
        setFrame(false);
        setFocusPolicy(Qt::ClickFocus);
        setFont(MakeFont(c.design->font));
        setText(c.caption);
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            view_.events().TextChanged(c_, text);
            view_.Sync();
        });
    }

    const Control& control() const override { return c_; }
    FormView& formView() const override { return view_; }
    QAccessible::Role AccessibleRole() const override { return QAccessible::EditableText; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QLineEdit::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        PaintFocusMark(p, rect());
    }

    bool event(QEvent* e) override {
        if (TakeWindowKey(e)) return true;
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override {
        int ch = 0;
        const int typed = TypedCharacter(*e);
        const Qt::KeyboardModifiers m = e->modifiers();
        // Alt with a key is a command of the form, or nothing: never typed.
        const bool alt = (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
        // AltGr reported as Ctrl+Alt: a letter to type, not a shortcut.
        const bool altGr = (m & Qt::AltModifier) && (m & Qt::ControlModifier) && typed != 0;
        if (view_.ForwardKeyPress(&c_, e, ch) && !alt) {
            if (ch == 0 || (ch == typed && !altGr)) {
                QLineEdit::keyPressEvent(e);
            } else {
                // The letter of AltGr, or the character the handler typed
                // in place of the key's own.
                QKeyEvent letter(QEvent::KeyPress, e->key(), m & ~(Qt::ControlModifier | Qt::AltModifier),
                                 QString(QChar(ch)));
                QLineEdit::keyPressEvent(&letter);
            }
        }
        e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        view_.ForwardKeyRelease(&c_, e);
        e->accept();
    }

private:
    FormView& view_;
    const Control& c_;
};

}  // namespace

QWidget* MakeTextBox(FormView& view, const Control& c, QWidget* parent) { return new TextBoxWidget(view, c, parent); }

}  // namespace kalvenrum
