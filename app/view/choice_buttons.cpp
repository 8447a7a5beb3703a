/*
 * Builds a form's buttons as Qt widgets that paint themselves from their control and keep no
 * choice of their own. A click, whether from the mouse, the space bar or an accessibility action,
 * ends in the clicked signal, which calls the form's Click handler and then Sync to bring the
 * widgets into line with the model. Key presses are offered to the form first and reach Qt's
 * button handling only if it lets them through. View and control are held by reference, so both
 * must outlive the widget.
 */
#include "app/view/choice_buttons.h"

#include "app/view/control_accessible.h"
#include "app/view/fonts.h"
#include "app/view/form_view.h"
#include "app/view/label_text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kalvenrum {

namespace {

// A button of a dialog drawn in the desktop's style. The control's value is
// the model's: the widget never toggles itself.
class ChoiceButton : public QAbstractButton, public AccessibleControl {
public:
    ChoiceButton(FormView& view, const Control& c, QWidget* parent) : QAbstractButton(parent), view_(view), c_(c) {
        setFocusPolicy(Qt::StrongFocus);
        setFont(MakeFont(c.design->font));
        setCheckable(false);
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            view_.events().Click(c_);
            view_.Sync();
        });
    }

    const Control& control() const override { return c_; }
    FormView& formView() const override { return view_; }
    // Goes through click(), so a reader's press emits the same clicked signal as the mouse and
    // runs the same handler.
    bool AccessiblePress() override {
        click();
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        int ch = 0;
        // True means the form leaves the key to the button. Otherwise the key is accepted here, so
        // that it does not travel on to the parent widget.
        if (view_.ForwardKeyPress(&c_, e, ch))
            QAbstractButton::keyPressEvent(e);  // the space bar clicks
        else
            e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        view_.ForwardKeyRelease(&c_, e);
        QAbstractButton::keyReleaseEvent(e);
    }

    // The caption, its mnemonic's letter underlined (a literal & doubled).
    QStyleOptionButton Option() const {
        QStyleOptionButton option;
        option.initFrom(this);
        QString text = c_.caption;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The mnemonic is an index into the caption, but the ampersands are already doubled in the
        // text, so each one before it counts as two. Caption "A&B" with mnemonic 2: the position
        // is 1 + 2 = 3, and "A&&B" becomes "A&&&B", shown as A&B with the B underlined.
        const int mnemonic = view_.MnemonicOf(c_);
        if (mnemonic >= 0 && mnemonic < c_.caption.size()) {
            int at = 0;
            for (int i = 0; i < mnemonic; ++i) at += c_.caption.at(i) == QLatin1Char('&') ? 2 : 1;
            text.insert(at, QLatin1Char('&'));
        }
        option.text = text;
        return option;
    }

    // Around the caption of an option button, within the widget.
    QRect FocusRect(QStyle::SubElement element) const {
        QStyleOptionButton option = Option();
        const QRect contents = style()->subElementRect(element, &option, this);
        const QRect text = fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, c_.caption);
        return text.adjusted(-2, -1, 2, 1).intersected(rect());
    }

    FormView& view_;
    const Control& c_;
};

// An option button of a group: set when its control's value is.
class OptionButtonWidget : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QAccessible::Role AccessibleRole() const override { return QAccessible::RadioButton; }
    void AddAccessibleStates(QAccessible::State& state) const override {
        state.checkable = true;
        state.checked = c_.pressed;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Arrows with Ctrl or Alt are not steps within the group. They take the ordinary key path
        // below, as does an arrow for which StepOption returns false.
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        int step = 0;
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) step = 1;
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) step = -1;
        if (plain && step != 0 && view_.StepOption(c_, step)) {
            e->accept();
            return;
        }
        ChoiceButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option = Option();
        option.state |= c_.pressed ? QStyle::State_On : QStyle::State_Off;
        if (isDown()) option.state |= QStyle::State_Sunken;
        // The style must not draw its own focus frame, since PaintFocusMark draws the mark around
        // the caption afterwards.
        option.state &= ~QStyle::State_HasFocus;
        p.drawControl(QStyle::CE_RadioButton, option);
        if (hasFocus()) PaintFocusMark(p, FocusRect(QStyle::SE_RadioButtonContents));
    }
};

class PushButtonWidget : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Button; }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option = Option();
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        option.state &= ~QStyle::State_HasFocus;
        p.drawControl(QStyle::CE_PushButton, option);
        if (hasFocus()) PaintFocusMark(p, rect().adjusted(3, 3, -3, -3));
    }
};

}  // namespace

QWidget* MakeChoiceButton(FormView& view, const Control& c, QWidget* parent) {
    if (c.design->kind == ControlKind::OptionButton) return new OptionButtonWidget(view, c, parent);
    return new PushButtonWidget(view, c, parent);
}

}  // namespace kalvenrum
