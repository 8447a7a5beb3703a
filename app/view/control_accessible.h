// The controls as a screen reader reaches them (through AT-SPI on Linux):
// each control widget says its role and states; the names, texts, meanings
// and labelled-by relations come from the form's accessible texts, which the
// form view keeps up to date.
#pragma once

#include <QAccessible>

class QWidget;

namespace kalvenrum {

struct Control;
class FormView;

// What every control widget tells its accessible interface.
class AccessibleControl {
public:
    virtual ~AccessibleControl() = default;
    virtual const Control& control() const = 0;
    virtual FormView& formView() const = 0;
    virtual QAccessible::Role AccessibleRole() const = 0;
    // States beyond those of any widget (an option button's checked state).
    virtual void AddAccessibleStates(QAccessible::State& state) const { (void)state; }
    // The press action of buttons: what a click does. False for a control
    // that cannot be pressed.
    virtual bool AccessiblePress() { return false; }
};

// A widget of one logical pixel that paints nothing: a screen reader speaks
// its name each time it is shown (a notification). A form's view announces
// through a few of them in turn, so one announcement never renames another
// before the reader has read it.
QWidget* MakeAnnouncer(QWidget* parent);

// Installs the interfaces of the control widgets with Qt, once.
void InstallControlAccessibility();

}  // namespace kalvenrum
