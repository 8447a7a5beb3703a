/*
 * Shows a StandardDialog in a modal window and gives the model its yes/no question and beep.
 * StandardView joins the dialog's controls and a StandardEvents in a FormView, and RunModal blocks
 * in a nested event loop until onClosed ends it. The hooks in the platform's options, when set,
 * are used instead of a window.
 */
#include "standard_view.h"

#include "qt_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

namespace kalvenrum {

// The pointers lead into form itself, so they hold only while that form exists, and they keep the
// order of StandardControls().
std::vector<Control*> ControlsOf(Standard& form)
{
    std::vector<Control*> controls;
    for (const StandardEntry& entry : StandardControls())
        controls.push_back(&(form.*(entry.member)));
    return controls;
}

FormEvents::FocusState StandardEvents::Focus() const
{
    // The destination box gets the cursor after its text.
    const int end = dialog_.focus == &dialog_.form.Text2 ? int(dialog_.form.Text2.caption.size()) : 0;
    return {dialog_.focus, end, 0, dialog_.focusRequest};
}

// The initialiser of view_ dereferences events_, so events_ has to be declared before view_ in the
// class.
StandardView::StandardView(StandardDialog& dialog, QWidget* parent)
    : dialog_(dialog),
      events_(std::make_unique<StandardEvents>(dialog)),
      view_(std::make_unique<FormView>(ControlsOf(dialog.form), *events_,
                                       QSize(TwipsToPixels(kStandardClientWidth), TwipsToPixels(kStandardClientHeight)),
                                       QString::fromUtf8(kStandardCaption), parent))
{
    // A dialog: a title and a close button, no minimising.
    view_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    // Tab goes the way Enter does.
    QWidget* previous = nullptr;
    // Each widget is chained to the one before it, so the order is built in pairs and the first
    // has nothing to follow.
    for (int i = 0; i < StandardDialog::kFocusOrderSize; ++i) {
        QWidget* w = view_->WidgetOf(*dialog.FocusOrder(i));
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    view_->move(TwipsToPixels(dialog.position.x), TwipsToPixels(dialog.position.y));
    view_->Sync();
}

StandardView::~StandardView()
{
    events_->onClosed = nullptr;
}

void StandardView::RunModal()
{
    // Set before the window is shown, as Qt does not apply a change of modality to a visible
    // window.
    view_->setWindowModality(Qt::ApplicationModal);
    view_->show();
    view_->raise();
    view_->activateWindow();
    // A dialog that is already closed would have nothing left to end the loop, and the call would
    // never return.
    if (!dialog_.closed) {
        QEventLoop loop;
        events_->onClosed = [&loop] { loop.quit(); };
        loop.exec(QEventLoop::DialogExec);
        // The callback refers to the local loop and must not outlive it.
        events_->onClosed = nullptr;
    }
    view_->AllowClose();
    view_->hide();
}

// ===== The platform's dialog services =======================================

void QtPlatform::RunStandardDialog(StandardDialog& dialog)
{
    if (options_.standardDialog) {
        options_.standardDialog(dialog);
        return;
    }
    // The view lives only for this call, which returns when the dialog is done.
    StandardView view(dialog, window_);
    view.RunModal();
}

bool QtPlatform::AskYesNo(const QString& text, const QString& title)
{
    if (options_.yesNo)
        return options_.yesNo(text, title);
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Question, title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, over ? over : window_.data());
    QPushButton* yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the box counts as Nie and gives false, while Enter takes the default, Tak.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtPlatform::Beep()
{
    QApplication::beep();
}

}  // namespace kalvenrum
