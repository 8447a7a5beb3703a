#include "choice_buttons.h"

#include "fonts.h"
#include "form_view.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kalvenrum {

namespace {

class ChoiceButton : public QAbstractButton {
public:
    ChoiceButton(FormView& view, Control& c, QWidget* parent) : QAbstractButton(parent), view_(view), c_(c)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFont(MakeFont(c.design->font));
        // The control's value is the model's: the widget never toggles itself.
        setCheckable(false);
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            view_.events().Click(c_);
            view_.Sync();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = c_.caption;
        if (c_.design->kind == ControlKind::OptionButton) {
            option.state |= c_.pressed ? QStyle::State_On : QStyle::State_Off;
            if (isDown())
                option.state |= QStyle::State_Sunken;
            p.drawControl(QStyle::CE_RadioButton, option);
        } else {
            option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
            p.drawControl(QStyle::CE_PushButton, option);
        }
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        int ch = 0;
        if (view_.ForwardKeyPress(&c_, e, ch))
            QAbstractButton::keyPressEvent(e);  // the space bar clicks
        else
            e->accept();
        view_.Sync();
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        view_.ForwardKeyRelease(&c_, e);
        QAbstractButton::keyReleaseEvent(e);
    }

private:
    FormView& view_;
    Control& c_;
};

}  // namespace

QWidget* MakeChoiceButton(FormView& view, Control& c, QWidget* parent)
{
    return new ChoiceButton(view, c, parent);
}

}  // namespace kalvenrum
