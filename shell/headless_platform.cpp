/*
 * Answers the platform's text and dialog calls without a screen. Message boxes go to an optional
 * sink, dialogs and questions to optional callbacks. Where a callback is unset, the dialog is
 * cancelled or the question answered no, so an unscripted run goes on without a user.
 */
#include "shell/headless_platform.h"

#include "core/text/text.h"
#include "shell/export/standard_dialog.h"
#include "shell/persons/persons_dialog.h"

#include <QStringList>

#include <algorithm>

namespace kalvenrum {

HeadlessPlatform::HeadlessPlatform(const Clock& clock, QString programPath, BoxSink boxSink)
    : clock_(clock), programPath_(std::move(programPath)), boxSink_(std::move(boxSink)) {}

// The font is ignored: two lines of 2 and 4 characters measure 4 * 90 = 360 by 2 * 195 = 390
// twips.
SizeTwips HeadlessPlatform::TextSize(const QString& text, const FontSpec&) const {
    const QStringList lines = text.split(LineBreak);
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    return {static_cast<int>(longest) * 90, static_cast<int>(lines.size()) * 195};
}

void HeadlessPlatform::MessageBox(const QString& text, const QString& title, BoxIcon) {
    if (boxSink_) boxSink_(text, title);
}

void HeadlessPlatform::RunStandardDialog(StandardDialog& dialog) {
    if (dialogScript) {
        dialogScript(dialog);
    } else {
        dialog.Escape();
    }
}

void HeadlessPlatform::RunPersonsDialog(PersonsDialog& dialog) {
    if (personsScript) {
        personsScript(dialog);
    } else {
        dialog.Anuluj();
    }
}

bool HeadlessPlatform::AskYesNo(const QString& text, const QString& title) {
    return yesNoAnswer ? yesNoAnswer(text, title) : false;
}

}  // namespace kalvenrum
