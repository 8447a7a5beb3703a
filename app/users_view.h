// The dialog Użytkownicy on the screen: the dialog model's form drawn by the
// generic form view, shown modally over the main window.
#pragma once

#include "form_view.h"
#include "persons/users_dialog.h"

#include <functional>
#include <memory>
#include <vector>

namespace kalvenrum {

// The dialog model's events as the form view calls them. onClosed runs once
// a forwarded event has closed the dialog.
class PersonsEvents : public FormEvents {
public:
    explicit PersonsEvents(PersonsDialog& dialog) : dialog_(dialog) {}

    void MouseDown(Control&, int, int, int, int) override {}
    void MouseUp(Control&, int, int, int, int) override {}
    void MouseMove(Control&, int, int, int, int) override {}
    void DoubleClick(Control&) override {}
    void Click(Control& c) override
    {
        dialog_.Click(c);
        After();
    }
    void SetButtonValue(Control&, bool) override {}
    void TextChanged(Control& box, const QString& text) override
    {
        dialog_.TextChanged(box, text);
        After();
    }
    void KeyDown(Control*, int, int) override {}
    void KeyPress(Control* target, int& ch) override
    {
        dialog_.KeyPress(target, ch);
        After();
    }
    void KeyUp(Control*, int, int) override {}
    void CloseRequest(bool) override
    {
        dialog_.CloseRequest();
        After();
    }
    void Timer(Control&) override {}
    FocusState Focus() const override;

    std::function<void()> onClosed;

private:
    void After()
    {
        if (dialog_.closed && onClosed)
            onClosed();
    }
    PersonsDialog& dialog_;
};

class PersonsView {
public:
    // parent: the main window the dialog belongs to (may be nullptr).
    PersonsView(PersonsDialog& dialog, QWidget* parent);
    ~PersonsView();

    FormView& view() { return *view_; }
    QWidget* WidgetOf(const Control& c) const { return view_->WidgetOf(c); }
    // Shows the dialog at the model's position, modal for the whole program,
    // and returns once the dialog has closed.
    void RunModal();

private:
    PersonsDialog& dialog_;
    std::unique_ptr<PersonsEvents> events_;
    std::unique_ptr<FormView> view_;
};

// Every control of the dialog in the layout's order.
std::vector<Control*> ControlsOf(Uzytkownicy& form);

}  // namespace kalvenrum
