// The instructions (PomocBtn), the help text file opened from them in the
// desktop's editor, and the notices of Freeware, WersjaLabel and Logo.
#include "shell/window_model.h"

#include "core/text/text.h"
#include "shell/help_texts.h"
#include "shell/keys.h"

#include <QFileInfo>

namespace kalvenrum {
namespace {

// The help file's name without its folder and without ".TXT": the program's
// own file name without its extension.
QString ProgramBaseName(const QString& helpFilePath) {
    QString name = helpFilePath.mid(helpFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    name.chop(4);  // ".TXT"
    return name;
}

}  // namespace

void WindowModel::ShowInstructions() {
    // Help mode first: the instructions are shown left-aligned.
    screen_.helpMode = true;
    ShowHelp(InstructionText());
}

void WindowModel::OpenHelpFile(int button) {
    if (!screen_.helpMode) {
        // An ordinary help text: a press on it only takes it down.
        HideHelpIfShowing();
        screen_.helpMode = false;
        return;
    }
    // A help file the editor could not read is as good as none.
    if (const QFileInfo help(paths_.helpFile); !help.isFile() || !help.isReadable()) {
        HideHelpIfShowing();
        ShowMessage(LineBreak + QStringLiteral("BRAK ") + ProgramBaseName(paths_.helpFile) +
                    QStringLiteral(".TXT !!!") + LineBreak + LineBreak +
                    QString::fromUtf8("Nie mogę znaleźć pliku Pomocy."));
        return;
    }
    if (button == keys::kRightButton) {
        // The instructions stay while the editor comes up.
        switch (platform_.StartEditor(paths_.helpFile)) {
        case Platform::EditorStart::Started:
        case Platform::EditorStart::Failed: break;
        case Platform::EditorStart::NotFound: EditorFailed(); break;
        case Platform::EditorStart::NoMemory:
            HideHelpIfShowing();
            ShowMessage(LineBreak + QString::fromUtf8("BRAK PAMIĘCI !!!") + LineBreak +
                        QString::fromUtf8("Za mało wolnej pamięci") + LineBreak +
                        QString::fromUtf8("do załadowania pliku pomocy !"));
            break;
        }
    } else if (button == keys::kLeftButton) {
        HideHelpIfShowing();
        screen_.helpMode = false;
    }
}

void WindowModel::EditorFailed() {
    if (ended_) return;
    HideHelpIfShowing();
    ShowMessage(LineBreak + QStringLiteral("BRAK NOTEPAD.EXE !!!") + LineBreak + LineBreak +
                QString::fromUtf8("Nie mogę znaleźć pliku Notatnika"));
}

void WindowModel::FreewarePress(int button) {
    if (button == keys::kRightButton || screen_.helpMode) return;
    screen_.freewareShown = true;
    ShowHelp(FreewareNotice());
}

void WindowModel::AboutPress(int button) {
    if (button == keys::kRightButton || screen_.helpMode) return;
    screen_.aboutShown = true;
    ShowHelp(AboutText());
}

void WindowModel::LogoPress(int button, int shift) {
    if (button == keys::kRightButton || screen_.helpMode) return;
    // Shift alone gives the greeting.
    ShowHelp(shift == keys::kShift ? GreetingText() : DedicationText());
}

}  // namespace kalvenrum
