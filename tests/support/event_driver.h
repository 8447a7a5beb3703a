// The window model driven the way the view drives it: the events a user can
// give (keys with modifiers, mouse presses, releases, moves and clicks on the
// controls, typed answers, close requests, the timer, the help file and the
// editor's answers, the yes/no boxes and the conversion dialog's user), the
// view's rules for what is on screen and takes the mouse, and the properties
// that hold after every event. The random sequences, the long run and the
// fuzzer share it.
#pragma once

#include "tests/support/fake_platform.h"

#include "shell/export/standard_dialog.h"
#include "shell/okienko.h"
#include "shell/persons/persons_dialog.h"
#include "shell/persons/stored_persons.h"
#include "shell/window_model.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kalvenrum::testing {

// ===== What the user may type ==============================================

// Answers a user may leave in the answer box, valid or not.
const std::vector<QString>& HostileTexts();

// Answers to the report's questions: names relative to the working folder
// (a temporary one), and day counts kept small so that the sequences stay
// quick.
const std::vector<QString>& ReportFileAnswers();
const std::vector<QString>& DayCountAnswers();

// The working folder of the sequences, where every report file goes.
QTemporaryDir& Files();

// ===== The view's rules =====================================================

// On screen: the control and every container around it are visible.
bool Shown(const Okienko& f, const Control& c);

// Takes the mouse: on screen, and neither it nor a container is disabled.
bool Usable(const Okienko& f, const Control& c);

const Control& ControlAt(const Okienko& f, int index);

int IndexOf(const Okienko& f, const Control& c);

// ===== Events ===============================================================

enum class Kind {
    Press,  // SetButtonValue(true) on a picture button
    MouseDown,
    MouseUp,
    MouseMove,
    DoubleClick,
    Click,
    KeyDown,
    KeyPress,
    KeyUp,
    Text,
    Close,
    Timer,
    // The world outside the window: the help file appears or goes (key 1 or
    // 0), the editor's next start gives the answer key (EditorStart).
    HelpFile,
    EditorAnswer,
    // The boxes: the next yes/no box gets the answer key (1 Tak, 0 Nie); the
    // conversion dialog's user does one more thing when it next opens
    // (DialogStep: what, control, key, text).
    YesNoAnswer,
    DialogUser,
};

// What the conversion dialog's user does, one step of DialogUser.
enum class DialogStep { Click, KeyPress, Text, Close };

// ===== The list of persons ==================================================
// What the user does in the dialog Użytkownicy once Alt+O has opened it.
struct PersonsStep {
    enum What { Select, Type, Zapisz, Otworz, Anuluj, Key, Close } what = Anuluj;
    int slot = 1;  // Select
    QString text;  // Type
    int ch = 0;    // Key: the character typed into the control with the focus
};

std::string Describe(const PersonsStep& step);

struct Event {
    Kind kind = Kind::Timer;
    int control = -1;  // index into OkienkoControls()
    int button = 0, shift = 0, x = 0, y = 0;
    int key = 0;                          // KeyDown, KeyUp: virtual key; KeyPress: character code
    QString text;                         // Text
    bool fromUser = false;                // Close
    DialogStep step = DialogStep::Click;  // DialogUser; control indexes StandardControls()
    std::vector<PersonsStep> persons;     // KeyDown: the list's user, should it open
};

std::string Describe(const Event& e);

// The window before an event, as far as the properties need it.
struct Before {
    bool takVisible = false;
    const Control* keyTarget = nullptr;
    std::optional<Question> question;
    QString d1, d2, wynik;
    std::size_t messages = 0;
    bool helpMode = false;
    QString popUp;  // the pop-up's text, empty while hidden
    std::size_t editorStarts = 0;
    bool helpFile = false;
    // While the name question is open: the name and the profile's bytes.
    QString personName;
    QByteArray profile;
    QString reportFile;
    long long lastReport = 0;  // the report state's lastDayOfLife
    // While the day-count question is open: whether the report file is
    // there, and its bytes.
    bool reportThere = false;
    QByteArray reportBytes;
};

// What one run of the list saw when it opened and how it ended.
struct PersonsRun {
    bool ran = false;
    QByteArray profile;
    QString d1, dt1, d2, wynik, personName;
    std::array<StoredPerson, kPersonSlots> persons;
    PersonsDialog::Outcome outcome = PersonsDialog::Outcome::Cancelled;
    int slot = 0;
    QString typed;
};

// One window over a fake platform, fed events as the view would feed them.
struct Window {
    // The program's folder, with the profile, the help file and the proposed
    // report beside the program; inside the sequences' working folder.
    QTemporaryDir folder{Files().filePath(QStringLiteral("program-XXXXXX"))};
    FakePlatform platform;
    WindowModel model{platform};
    std::vector<QString> messages;

    // The conversion dialog's user: the steps still to do at its next run.
    std::vector<Event> dialogUser;
    int dialogSteps = 0;  // steps done in all runs

    // The list's user for the event being sent, and what the list did.
    const std::vector<PersonsStep>* personsSteps = nullptr;
    PersonsRun personsRun;

    void UsePersonsList(PersonsDialog& d);

    Window();

    QString HelpFilePath() const { return folder.filePath(QStringLiteral("kalvenrum.TXT")); }
    bool HelpFileThere() const { return QFileInfo(HelpFilePath()).isFile(); }
    void SetHelpFile(bool there);

    // A name the user types for a file, kept below the window's folder: the
    // text becomes a file name in folder/files/ ("/" turned into "_").
    QString FileBelow(QString text) const;

    // The dialog's user does the queued steps, each only when the view would
    // send it (the control shown and enabled), until the dialog closes.
    void RunDialogUser(StandardDialog& dialog);

    // Sends the event; false when the view would not send it now.
    bool Send(const Event& e);

    Before Look();

    QByteArray Profile() const;

    // The event answered the open exit question with Tak.
    bool AnsweredTak(const Event& e, const Before& before) const;
};

// ===== Properties ===========================================================

// Checked after every event; an empty result means the property holds.
using Check = std::function<std::string(Window&, const Event&, const Before&)>;

std::string QuitOnlyOnTak(Window& w, const Event& e, const Before& before);

std::string BirthPanelValid(Window& w, const Event&, const Before&);

// The computation date once a birth date is known.
std::string ComputationPanelValidWithBirthDate(Window& w, const Event&, const Before&);

std::string NoBirthDateNoReadout(Window& w, const Event&, const Before&);

std::string DatePanelsValid(Window& w, const Event& e, const Before& b);

std::string DayOfLifeValid(Window& w, const Event&, const Before&);

std::string OneQuestionAtATime(Window& w, const Event&, const Before&);

std::string OneArrowPerCycle(Window& w, const Event&, const Before&);

// The chart screen shows one chart on its surface, and the surface is up
// only there (the timer takes it down).
std::string ChartScreenConsistent(Window& w, const Event& e, const Before&);

// A date answer confirmed in the answer box ends in one of three ways: a
// date message, the date it names in its panel, or nothing at all.
std::string AnswerTakenOrReported(Window& w, const Event&, const Before& before);

// Help mode holds only while the pop-up is up and left-aligned, and the
// instructions are never up without it.
std::string HelpModeOnlyWithInstructions(Window& w, const Event&, const Before&);

// The name question ends stored or cancelled: OK stores the birth date shown
// under the name in capitals, Anuluj leaves the profile and the name alone.
std::string PersonAnswerStoredOrCancelled(Window& w, const Event&, const Before& before);

// The alignment marks live only between their setter and ShowHelp.
std::string AlignmentFlagsCleared(Window& w, const Event&, const Before&);

// The editor starts only on a right press on the instructions with the help
// file there, with that file; such a press starts it or says why not, and
// leaves the instructions up or reports in the message panel.
std::string EditorOnlyFromTheInstructions(Window& w, const Event& e, const Before& before);

// The file a path names to the system, from the working folder: not through
// QFileInfo, for which a name starting with ":" is one of Qt's resources.
QString SystemPath(const QString& path);

// Report files are named relative to the working folder and stay below it.
std::string ReportFilesStayInTheFolder(Window& w, const Event&, const Before&);

// The table is written inside one event: its progress display is never left
// on screen, and the logo comes back unless a message stands in its place.
std::string ProgressDisplayIsGoneAfterEveryEvent(Window& w, const Event&, const Before&);

// A confirmed day count ends in a written report (its file complete, its
// last day of life remembered), or in a refusal whose file is gone, or in
// nothing at all with the file left as it was.
std::string DayCountAnswerEndsCleanly(Window& w, const Event&, const Before& before);

// A press on a notice shows it, unless it is the right button or the
// instructions are up: then the pop-up stays as it was.
std::string NoticesShowOnPress(Window& w, const Event& e, const Before& before);

// The editor is closed once, at the exit, before the program ends.
std::string EditorClosedAtExit(Window& w, const Event&, const Before&);

// ===== The way back ========================================================

// Esc, Esc and OKBtnKom after any events; "" when they reach the main screen
// without ending the program.
std::string WayBack(Window& w);

// The controls shown are those of the screen ViewMode names: the readout (or
// the question panel in its place) on the main screen, the summary panel in
// the readout's place on the other two.
std::string ScreenMatchesViewMode(Window& w, const Event&, const Before&);

// Every file the window keeps is below its folder, every file it writes
// below the working folder.
std::string FilesBelowTheFolder(Window& w, const Event&, const Before&);

// The list of persons ends in one of three ways: Zapisz stores the person
// shown in the slot (or, without a birth date, says so and stores nothing),
// Otwórz loads a slot that holds a person, anything else changes nothing.
std::string PersonsListStoresLoadsOrChangesNothing(Window& w, const Event&, const Before&);

// Every property above that is checked after each event, by name.
const std::vector<std::pair<const char*, Check>>& Properties();

}  // namespace kalvenrum::testing
