/*
 * Shows the platform's dialogs, each as a modal call that returns once the user is done. A handler
 * set in options_ takes the place of the window, so the same calls can be answered without a
 * screen.
 */
#include "app/view/standard_view.h"

#include "app/platform/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kalvenrum {

std::vector<const Control*> ControlsOf(const Standard& form) { return ControlsOfForm<Standard>(form, StandardControls()); }

// ===== The platform's dialog services =======================================

void QtPlatform::RunStandardDialog(StandardDialog& dialog) {
    if (options_.standardDialog) {
        options_.standardDialog(dialog);
        return;
    }
    StandardView view(dialog, window_);
    view.RunModal();
}

bool QtPlatform::AskYesNo(const QString& text, const QString& title) {
    if (options_.yesNo) return options_.yesNo(text, title);
    // An open modal dialog becomes the parent, so the question appears above it and not behind.
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Question, title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, over ? over : window_.data());
    QPushButton* yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the box counts as "Nie", so the result is false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtPlatform::Beep() { QApplication::beep(); }

}  // namespace kalvenrum
