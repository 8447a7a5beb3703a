/*
 * Connects the dialog model to a generic form view and runs the result modally. Clicks, text
 * changes, key presses and close requests go from the view through PersonsEvents to the model;
 * after each of them the events object looks at the model's closed flag and calls onClosed.
 * RunModal waits in a nested event loop that onClosed quits, so the caller gets control back only
 * when the model has closed.
 */
#include "users_view.h"

#include "qt_platform.h"

#include <QEventLoop>

namespace kalvenrum {

std::vector<Control*> ControlsOf(Uzytkownicy& form)
{
    std::vector<Control*> controls;
    for (const UzytkownicyEntry& entry : UzytkownicyControls())
        controls.push_back(&(form.*(entry.member)));
    return controls;
}

FormEvents::FocusState PersonsEvents::Focus() const
{
    // The name is selected whole, so that typing replaces it.
    const bool field = dialog_.focus == &dialog_.form.Text1;
    // With "Anna" in the field the selection is start 0, length 4; for any other focus the length
    // is 0.
    const int length = field ? int(dialog_.form.Text1.caption.size()) : 0;
    return {dialog_.focus, 0, length, dialog_.focusRequest};
}

// events_ is declared before view_, so it is built first and destroyed last: the view is given a
// reference to it.
PersonsView::PersonsView(PersonsDialog& dialog, QWidget* parent)
    : dialog_(dialog),
      events_(std::make_unique<PersonsEvents>(dialog)),
      view_(std::make_unique<FormView>(
          ControlsOf(dialog.form), *events_,
          QSize(TwipsToPixels(kUzytkownicyClientWidth), TwipsToPixels(kUzytkownicyClientHeight)),
          QString::fromUtf8(kUzytkownicyCaption), parent))
{
    // A dialog: a title and a close button, no minimising.
    view_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    // Tab goes the way Enter does.
    QWidget* previous = nullptr;
    // Links neighbours in pairs: for A, B, C the calls are (A, B) and (B, C), the first pass
    // having no predecessor.
    for (int i = 0; i < PersonsDialog::kFocusOrderSize; ++i) {
        QWidget* w = view_->WidgetOf(*dialog.FocusOrder(i));
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    view_->move(TwipsToPixels(dialog.position.x), TwipsToPixels(dialog.position.y));
    view_->Sync();
}

PersonsView::~PersonsView()
{
    // view_ is destroyed after this body while events_ still exists; an event forwarded during
    // that time finds no callback to run.
    events_->onClosed = nullptr;
}

void PersonsView::RunModal()
{
    view_->setWindowModality(Qt::ApplicationModal);
    view_->show();
    view_->raise();
    view_->activateWindow();
    // onClosed runs only after a forwarded event, so a dialog already closed in the model must
    // skip the loop, which nothing might quit.
    if (!dialog_.closed) {
        QEventLoop loop;
        events_->onClosed = [&loop] { loop.quit(); };
        loop.exec(QEventLoop::DialogExec);
        // The callback refers to the local loop and must be gone before the loop leaves its scope.
        events_->onClosed = nullptr;
    }
    view_->AllowClose();
    view_->hide();
}

// ===== The platform's dialog service ========================================

void QtPlatform::RunPersonsDialog(PersonsDialog& dialog)
{
    // A handler set in the options replaces the window entirely: no view is built.
    if (options_.personsDialog) {
        options_.personsDialog(dialog);
        return;
    }
    PersonsView view(dialog, window_);
    view.RunModal();
}

}  // namespace kalvenrum
