// A dialog of the window on the screen: its model's form drawn by the generic
// form view, shown modally over the main window. The conversion dialog and
// the list of persons are both such a dialog; DialogFace says what differs.
#pragma once

#include "app/view/form_view.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kalvenrum {

// What a dialog type gives its view: its controls, its client size and
// caption, and where the focus puts the text cursor. Specialised per dialog.
template <typename Dialog>
struct DialogFace;

// The dialog model's events as the form view calls them. onClosed runs once
// a forwarded event has closed the dialog.
template <typename Dialog>
class DialogEvents : public FormEvents {
public:
    explicit DialogEvents(Dialog& dialog) : dialog_(dialog) {}

    void MouseDown(const Control&, int, int, int, int) override {}
    void MouseUp(const Control&, int, int, int, int) override {}
    void MouseMove(const Control&, int, int, int, int) override {}
    void DoubleClick(const Control&) override {}
    void Click(const Control& c) override {
        dialog_.Click(c);
        After();
    }
    void SetButtonValue(const Control&, bool) override {}
    void TextChanged(const Control& box, const QString& text) override {
        dialog_.TextChanged(box, text);
        After();
    }
    void KeyDown(const Control*, int, int) override {}
    void KeyPress(const Control* target, int& ch) override {
        dialog_.KeyPress(target, ch);
        After();
    }
    void KeyUp(const Control*, int, int) override {}
    void CloseRequest(bool) override {
        dialog_.CloseRequest();
        After();
    }
    void Timer(const Control&) override {}
    FocusState Focus() const override { return DialogFace<Dialog>::Focus(dialog_); }

    std::function<void()> onClosed;

private:
    void After() {
        if (dialog_.closed && onClosed) onClosed();
    }
    Dialog& dialog_;
};

template <typename Dialog>
class DialogView {
public:
    // parent: the main window the dialog belongs to (may be nullptr).
    DialogView(Dialog& dialog, QWidget* parent)
        : dialog_(dialog),
          events_(std::make_unique<DialogEvents<Dialog>>(dialog)),
          view_(std::make_unique<FormView>(
              DialogFace<Dialog>::Controls(dialog.form()), *events_,
              QSize(TwipsToPixels(DialogFace<Dialog>::kClientWidth), TwipsToPixels(DialogFace<Dialog>::kClientHeight)),
              QString::fromUtf8(DialogFace<Dialog>::kCaption), parent)) {
        // A dialog: a title and a close button, no minimising.
        view_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint);
        // Tab goes the way Enter does, Shift+Tab back.
        std::vector<const Control*> order;
        order.reserve(Dialog::kFocusOrderSize);
        for (int i = 0; i < Dialog::kFocusOrderSize; ++i) order.push_back(dialog.FocusOrder(i));
        view_->SetTabOrder(order);
        view_->accessibleText = [&form = dialog.form()](const Control& c) { return AccessibleTextOf(form, c); };
        // Mnemonics: the first letter of each button's caption not taken by
        // a button before it (captions that change, the persons' names, get
        // none).
        QString taken;
        for (const Control* c : order) {
            if (!DialogFace<Dialog>::HasMnemonic(*c)) continue;
            for (int i = 0; i < c->caption.size(); ++i) {
                const QChar letter = c->caption.at(i).toLower();
                if (letter.isLetter() && letter.unicode() < 128 && !taken.contains(letter)) {
                    taken += letter;
                    view_->SetMnemonic(*c, i);
                    break;
                }
            }
        }
        view_->keyHook = [this](QKeyEvent* e) { return view_->PressMnemonic(e); };
        view_->move(TwipsToPixels(dialog.position.x), TwipsToPixels(dialog.position.y));
        view_->Sync();
    }
    ~DialogView() {
        events_->onClosed = nullptr;
        view_->keyHook = nullptr;
    }

    FormView& view() { return *view_; }
    QWidget* WidgetOf(const Control& c) const { return view_->WidgetOf(c); }

    // Shows the dialog at the model's position, modal for the whole program,
    // and returns once the dialog has closed.
    void RunModal() {
        view_->setWindowModality(Qt::ApplicationModal);
        view_->show();
        view_->raise();
        view_->activateWindow();
        if (!dialog_.closed) {
            QEventLoop loop;
            events_->onClosed = [&loop] { loop.quit(); };
            loop.exec(QEventLoop::DialogExec);
            events_->onClosed = nullptr;
        }
        view_->AllowClose();
        view_->hide();
    }

private:
    Dialog& dialog_;
    std::unique_ptr<DialogEvents<Dialog>> events_;
    std::unique_ptr<FormView> view_;
};

}  // namespace kalvenrum
