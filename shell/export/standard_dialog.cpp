/*
 * Runs the dialog that rewrites a finished report in another character standard. The constructor
 * fills the form from the report's path and standard; clicks, keys and edits then change the
 * form's own controls, and a conversion reads its destination and standard back from them.
 * DestinationName and SelectedStandard are the result, which the report copies once the run is
 * over. A successful conversion or an escape sets closed, and after that events and commands do
 * nothing. A failed conversion leaves the dialog open for another try.
 */
#include "shell/export/standard_dialog.h"

#include "core/export/conversion_file.h"
#include "core/export/home_folder.h"
#include "core/text/text.h"
#include "shell/keys.h"
#include "shell/okienko.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace kalvenrum {

namespace {

const char* const kPrinterFile = "KALVO.PRN";

QString IoErrorText() {
    return JoinLines({QString::fromUtf8("Wystąpił błąd wejścia/wyjścia."), QStringLiteral("Może to być na przykład:"),
                      QString::fromUtf8("- odłączona drukarka"), QString::fromUtf8("- brak urządzenia wyjściowego"),
                      QString::fromUtf8("- inna możliwość")});
}

// The target standards' option buttons and the standard each stands for.
struct StandardOption {
    StandardMember option;
    std::int16_t standard;
};
// Read in both directions: the constructor finds the button to press for a standard, SetOption the
// standard for a pressed button.
constexpr StandardOption kOptions[] = {
    {&Standard::Option3D5, kStandardLatin2},
    {&Standard::Option3D6, kStandardMazovia},
    {&Standard::Option3D7, kStandardPlain},
};

// The controls Tab and Enter go through, in order; the keys typed in any
// other control are not the dialog's.
constexpr StandardMember kFocusOrder[] = {&Standard::Text2, &Standard::Command3D1, &Standard::Option3D5,
                                          &Standard::Option3D6, &Standard::Option3D7};
// FocusOrder wraps its index by kFocusOrderSize, so a size that differs from the table would skip
// controls or read past its end.
static_assert(std::size(kFocusOrder) == StandardDialog::kFocusOrderSize);

// What a click on a command button runs.
struct StandardCommand {
    StandardMember button;
    void (StandardDialog::*run)();
};
constexpr StandardCommand kCommands[] = {
    {&Standard::Command3D1, &StandardDialog::Konwersja},
};

}  // namespace

StandardDialog::StandardDialog(Platform& platform, const QString& reportFile, const QString& reportDirectory,
                               int standard)
    : form_(MakeStandard()), platform_(platform) {
    SourceName = reportFile;
    // No separator is put in between, so the directory has to end with one.
    DestinationName = reportDirectory + QLatin1String(kPrinterFile);
    // A report left in Windows text before proposes Mazovia again.
    SelectedStandard = static_cast<std::int16_t>(
        (standard >= kStandardLatin2 && standard <= kStandardPlain) ? standard : kStandardMazovia);
    form_.Text1.caption = SourceName;
    form_.Text2.caption = DestinationName;
    // Reads SelectedStandard, so it has to come after the range check above.
    for (const StandardOption& o : kOptions) (form_.*o.option).pressed = SelectedStandard == o.standard;
    tables = LoadConversionTables();

    // Centred on the main window. The dialog's frame is taken to be as wide
    // as the main window's.
    const PointTwips main = platform_.WindowPosition();
    const SizeTwips mainOuter = platform_.WindowOuterSize();
    // The frame is what the outer size has beyond the client area, never below zero. With a frame
    // 120 twips wide the dialog counts as 6240 + 120 = 6360 wide.
    const int frameWidth = std::max(0, mainOuter.width - kOkienkoClientWidth);
    const int frameHeight = std::max(0, mainOuter.height - kOkienkoClientHeight);
    const int width = kStandardClientWidth + frameWidth;
    const int height = kStandardClientHeight + frameHeight;
    position = {main.x + (mainOuter.width - width) / 2, main.y + (mainOuter.height - height) / 2};

    focus = &form_.Text2;
    ++focusRequest;
}

const Control* StandardDialog::FocusOrder(int index) const {
    // The double remainder wraps negative indexes too: with five controls, 5 gives 0, and -1 gives
    // (-1 + 5) % 5 = 4, the last one.
    return &(form_.*kFocusOrder[((index % kFocusOrderSize) + kFocusOrderSize) % kFocusOrderSize]);
}

// Expanded anew at each call, so the text box keeps what the user typed.
QString StandardDialog::Destination() const { return ExpandHomeFolder(form_.Text2.caption, platform_.HomeFolder()); }

// Taken from the buttons because SelectedStandard holds kStandardFailed after a failed conversion.
// Mazovia is also the answer when no button is pressed.
int StandardDialog::ShownStandard() const {
    if (form_.Option3D5.pressed) return kStandardLatin2;
    if (form_.Option3D7.pressed) return kStandardPlain;
    return kStandardMazovia;
}

// ===== Events ===============================================================

void StandardDialog::Click(const Control& c) {
    // Controls are told apart by address from here on, so c has to be a member of this dialog's
    // form_, not a copy.
    if (closed || !c.visible || !c.enabled || c.design == nullptr) return;
    if (c.design->kind == ControlKind::OptionButton) {
        SetOption(c);
        focus = &c;
        return;
    }
    for (const StandardCommand& command : kCommands) {
        if (&c != &(form_.*command.button)) continue;
        focus = &c;
        (this->*command.run)();
        return;
    }
}

// Pressing one button releases the others in the same pass, which keeps the group to a single
// choice and SelectedStandard in step with it.
void StandardDialog::SetOption(const Control& option) {
    for (const StandardOption& o : kOptions) {
        Control& c = form_.*o.option;
        c.pressed = &c == &option;
        if (c.pressed) SelectedStandard = o.standard;
    }
}

void StandardDialog::KeyPress(const Control* focusTarget, int& ch) {
    if (closed) return;
    const bool ours = std::any_of(std::begin(kFocusOrder), std::end(kFocusOrder),
                                  [&](StandardMember m) { return focusTarget == &(form_.*m); });
    if (!ours) return;
    if (ch == keys::kEscape) {
        // A zeroed character tells the caller that the key was used up; other keys keep their
        // value.
        ch = 0;
        Escape();
    } else if (ch == keys::kEnter) {
        ch = 0;
        // Enter only moves the focus, even on the Command3D1 button; the conversion runs from a
        // click.
        MoveFocusOn(focusTarget);
    }
}

void StandardDialog::MoveFocusOn(const Control* from) {
    for (int i = 0; i < kFocusOrderSize; ++i) {
        if (FocusOrder(i) == from) {
            // From the last option, index 4, this asks for 5, which wraps to the destination box.
            focus = FocusOrder(i + 1);
            ++focusRequest;
            return;
        }
    }
}

void StandardDialog::TextChanged(const Control& box, const QString& text) {
    if (closed) return;
    // Text1 keeps showing the source whatever is reported for it.
    if (&box == &form_.Text2) form_.Text2.caption = text;
}

void StandardDialog::CloseRequest() { Escape(); }

// ===== Commands =============================================================

void StandardDialog::Escape() {
    if (closed) return;
    // The report then counts as left where it was written, in Windows text. This also replaces the
    // name and the failed standard that an unsuccessful conversion left behind.
    DestinationName = SourceName;
    SelectedStandard = kStandardWindows;
    closed = true;
}

void StandardDialog::Konwersja() {
    if (closed) return;
    const QString destination = Destination();
    // Compared after the home folder is expanded, so a source path typed in its short form is
    // recognised too. Answering no returns with the dialog still open.
    if (destination == SourceName) {
        platform_.Beep();
        if (!platform_.AskYesNo(QString::fromUtf8("Chcesz nagrać plik docelowy na pliku źródłowym?"),
                                QString::fromUtf8("Nagranie na pliku źródłowym"))) {
            return;
        }
    }
    if (destination.trimmed().isEmpty()) {
        platform_.MessageBox(QString::fromUtf8("Nie podałeś nazwy pliku docelowego! "),
                             QString::fromUtf8(kOkienkoCaption), BoxIcon::Stop);
        return;
    }
    Convert();
}

void StandardDialog::Convert() {
    // After a failure the standard reads 5; the option button still shows
    // the one the user chose.
    const int standard = ShownStandard();
    // Set before the write and kept if it fails; only a later success or Escape replaces it.
    DestinationName = Destination();
    const FileErrorKind failure = WriteConvertedCopy(SourceName, DestinationName, standard, platform_.Printing());
    if (failure == FileErrorKind::None) {
        SelectedStandard = static_cast<std::int16_t>(standard);
        // Set on success only, since each failure below has to leave the dialog usable.
        closed = true;
        return;
    }
    // A device that does not answer (a FIFO nobody reads) is an output
    // device missing, as the input/output box says.
    if (failure == FileErrorKind::DeviceIoError || failure == FileErrorKind::DeviceUnavailable) {
        platform_.MessageBox(IoErrorText(), QStringLiteral("I/O ERROR w Kalvenrumie"), BoxIcon::Stop);
        // This failure beeps twice, here and again after the branches.
        platform_.Beep();
    } else if (failure == FileErrorKind::DiskFull) {
        // The destination's disk, not the source: the report's words for it.
        platform_.MessageBox(QString::fromUtf8("Pełny dysk !!!"), QString::fromUtf8("--- Przepełnienie ---"),
                             BoxIcon::Stop);
    } else if (failure == FileErrorKind::Busy) {
        platform_.MessageBox(QString::fromUtf8("Inny program właśnie zapisuje ten plik."),
                             QString::fromUtf8("Błąd otwarcia pliku"), BoxIcon::Stop);
    } else if (failure == FileErrorKind::BadName) {
        platform_.MessageBox(QString::fromUtf8("Podano błędną nazwę pliku."), QString::fromUtf8("Błąd otwarcia pliku"),
                             BoxIcon::Stop);
    } else {
        // Every kind not named above ends here and is reported against the source file.
        platform_.MessageBox(QString::fromUtf8("Nie mogę znaleźć pliku ") + SourceName,
                             QString::fromUtf8("Błąd otwarcia pliku"), BoxIcon::Stop);
    }
    platform_.Beep();
    SelectedStandard = kStandardFailed;
}

}  // namespace kalvenrum
