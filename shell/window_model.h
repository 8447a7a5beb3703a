// The main window Okienko without widgets: its controls, its module state and
// every event handler. The view forwards each event here and then copies the
// controls' state into its widgets; the command line drives the same events.
//
// The event API at the top of WindowModel is its public face. Below it come
// the read-only views of the module state, grouped by subsystem, then,
// private, the handlers and the state itself, grouped the same way (the
// tests reach them through WindowModelTestAccess); each subsystem defines
// its handlers in its own folder: the event dispatch, the panels, the
// readout and the start-up in shell/, the rest in shell/dates/,
// shell/biorhythm/, shell/chart/, shell/export/, shell/help/ and
// shell/persons/. Logic that needs nothing of the model's own lives in free
// functions beside the handlers that use it.
#pragma once

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"
#include "core/chart/chart.h"
#include "core/export/report.h"
#include "shell/okienko.h"
#include "shell/platform.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace kalvenrum {

// The screen the window shows.
enum class ViewMode { Readout, Summary, Chart };

// The questions the question panel puts, in routing order.
enum class Question { BirthDate, ComputationDate, ReportFileName, ReportDayCount, PersonName };

// What a message tells of the outcome, beside its text: the command line
// takes its exit status from it, never from the wording.
enum class MessageKind {
    Refusal,          // input refused or an operation failed
    DatesOutOfOrder,  // the computation date lay before the birth date
    ReportWritten,    // the report's closing words
};

// Paths of the companion files beside the program file.
struct CompanionPaths {
    QString profile;        // .INI
    QString reportDefault;  // .PRN
    QString helpFile;       // .TXT
    // The profile lives in the user's configuration folder, which its first
    // write creates.
    bool profileInConfigFolder = false;
};
CompanionPaths CompanionPathsFor(const QString& programPath);
// The file the install step leaves in the prefix of an installed copy
// (beside the prefix's bin/, which holds the program).
inline constexpr char kInstalledMarker[] = "share/kalvenrum/installed";
// The prefix of an installed copy whose program file this is; empty for a
// copy run from a folder of its own (the build tree, a copied folder).
QString InstalledPrefixOf(const QString& programPath);
// Where this user's companion files live: beside the program for a copy run
// from a folder of its own; for an installed copy the profile in
// configFolder/kalvenrum/ (none when it is unknown), the report proposal in
// homeFolder and the help file in the prefix's share/kalvenrum/, each under
// the program's file name. When no profile of the exact name is there, one
// of that name in other case is the profile.
CompanionPaths CompanionPathsFor(const QString& programPath, const QString& homeFolder, const QString& configFolder);

namespace testing {
struct WindowModelTestAccess;
}

class WindowModel {
    // The tests' one access point to the private handlers.
    friend struct testing::WindowModelTestAccess;

public:
    // The platform outlives the model: every handler may call it.
    explicit WindowModel(Platform& platform);

    // ===== Event API: what the view and the command line use ===============
    // The controls, which the view renders after every event. They change
    // only through the events below: an event names a control of this form,
    // and one that names a control of another form is ignored.
    const Okienko& form() const { return form_; }

    // Start-up. Returns false when the program must end at once (second
    // instance); the platform has shown the box then.
    bool Load();
    // Any request to close the window. The close is always refused: the
    // request becomes the exit question. fromUser: title bar or system menu.
    void CloseRequest(bool fromUser);
    // Keyboard, to the control with the focus (PytajText, Wykres) or, with
    // focusTarget nullptr, to the window itself. key: virtual-key code
    // (keys.h); shift: keys::kShift | kCtrl | kAlt. KeyPress gets the
    // character code and may set it to 0 to swallow the key.
    void KeyDown(const Control* focusTarget, int key, int shift);
    void KeyPress(const Control* focusTarget, int& ch);
    void KeyUp(const Control* focusTarget, int key, int shift);
    // Mouse on a control; x, y in twips in the control's own coordinates.
    // Events on a hidden or disabled control are ignored. Picture buttons
    // take no MouseDown: the view sets their value with SetButtonValue.
    void MouseDown(const Control& c, int button, int shift, int x, int y);
    void MouseUp(const Control& c, int button, int shift, int x, int y);
    void MouseMove(const Control& c, int button, int shift, int x, int y);
    void DoubleClick(const Control& c);
    void Click(const Control& c);
    // Picture-button value. A mouse press on a picture button sets it to
    // pressed; setting it (from anywhere) raises the button's click event.
    // The view calls SetButtonValue(button, true) for a left press on an
    // enabled, visible picture button; the click runs the command and
    // springs the button back (pressed is false again afterwards).
    void SetButtonValue(const Control& button, bool pressed);
    // Picture buttons: press = set the value to pressed, which runs the click.
    void PressButton(const Control& button) { SetButtonValue(button, true); }
    // The user edited the text box: the answer box PytajText takes the text
    // as typed.
    void TextChanged(const Control& box, const QString& text);
    // The periodic timer Timer1.
    void Timer();
    // The desktop ends the program (a signal, the end of the session): the
    // exit sequence without its question, once.
    void EndWithoutQuestion();
    bool ended() const { return ended_; }
    // The help file's editor, started, ended at once with a failure (the
    // desktop's opener found no program for it): told as an editor that is
    // missing.
    void EditorFailed();
    // The exit sequence's first step; the session manager asks for it alone
    // when the program is to keep its data (a logout, a save of the session).
    void SaveWindowPosition();
    // The command line's steps, which have no control of their own: the
    // readout computed for the dates shown (which also judges their order),
    // a refusal on the message panel, and the day's verdict, zodiac sign and
    // age filled in for the dates shown, as the summary screen fills them.
    void RecomputeReadout() { Recompute(); }
    void Refuse(const QString& text) { ShowMessage(text, MessageKind::Refusal); }
    void FillForecastTexts() {
        LookupDayVerdict();
        ComputeZodiacSign();
        ComputeAge();
    }

    // What the view reads back after each event, besides the controls.
    // Keyboard focus: &form().PytajText, &form().Wykres or nullptr (the window).
    const Control* focus() const { return focus_; }
    // Selection in PytajText, set when a question selects its proposal.
    struct Selection {
        int start = 0, length = 0;
    };
    Selection answerSelection() const { return answerSelection_; }
    // Bumped whenever the view must apply focus and selection again.
    int focusRequest() const { return focusRequest_; }
    // What is drawn on the chart surface Wykres, in drawing order; the view
    // paints it whenever the surface is shown. The revision changes with
    // every change of the drawing.
    const chart::StrokeList& wykresDrawing() const { return wykresDrawing_; }
    int wykresDrawingRevision() const { return wykresDrawingRevision_; }

    // Told of every message the message panel shows (the command line prints
    // them); messageKind() is then the kind of that message.
    void SetMessageObserver(std::function<void(const QString&)> observer) { messageObserver_ = std::move(observer); }
    MessageKind messageKind() const { return messageKind_; }

    Platform& platform() { return platform_; }

    // ===== The module state, read only, by subsystem =====================
    // The view, the command line and the tests read the state here; what
    // changes it is the event API above.

    // ----- Screens, pop-up help, message panel (shell/panels.cpp) ----------
    struct ScreenState {
        ViewMode view = ViewMode::Readout;
        bool helpMode = false;  // the instructions are up
        // What the pop-up shows: its alignment and when it may go.
        bool forecastShown = false;
        bool legendShown = false;
        bool freewareShown = false;
        bool aboutShown = false;
        bool messageShown = false;
        bool chartShown = false;  // the chart surface belongs up
    };
    const ScreenState& screen() const { return screen_; }

    bool HelpShowing() const;  // InneLabel visible

    // ----- Questions and the exit question (shell/panels.cpp, startup.cpp) --
    // The question the question panel puts, if any; the exit question may
    // wait over it.
    std::optional<Question> pendingQuestion() const { return question_; }
    bool exitQuestionOpen() const { return exitQuestion_; }

    // ----- The readout (shell/readout.cpp) ---------------------------------
    // Each cycle's reading, in the order of the cycle table.
    struct CycleReadout {
        double value = 0;     // -1..1
        int whole = 0;        // the whole-number percent
        bool rising = false;  // the tendency the arrows show
        QString rating;       // the rating symbol
        QString text;         // the percentage as its panel shows it
    };
    // What the readout of the dates shown holds, beside its captions.
    struct ReadoutState {
        // The dates shown gave a readout; without one its panels show "???".
        bool computed = false;
        DayNumber birthDate = 0;
        DayNumber computationDate = 0;
        DayNumber dayOfLife = 0;
        std::array<CycleReadout, kCycleCount> cycles{};
        QString verdict;           // the day's verdict
        QString zodiacSign;        // of the birth date
        QString age;               // years, months and days, one a line
        bool chartAllowed = true;  // the summary offers the chart
        // Each cycle's whole-number percent, in the order of the cycle table.
        std::array<int, kCycleCount> wholes() const {
            std::array<int, kCycleCount> w{};
            for (std::size_t i = 0; i < kCycleCount; ++i) w[i] = cycles[i].whole;
            return w;
        }
    };
    const ReadoutState& readout() const { return readout_; }

    // The readout as the window shows it, for the command line: the dates as
    // their panels show them, the day of life, each cycle, the verdict, the
    // average, the zodiac sign and the age (the last three as the summary
    // and the forecast fill them).
    struct ReadoutView {
        QString birthText, birthWeekday;
        QString computationText, computationWeekday;
        QString dayOfLifeText;  // "???" without a readout
        const ReadoutState& state;
        QString average;
    };
    ReadoutView readoutView() const;

    // ----- Report writer and conversion (shell/export/) --------------------
    struct ReportState {
        int charStandard = 2;
        // Shared by the report and the conversion dialog for the whole run.
        QString filePath;         // the report file: the dialog's source
        ReportFile output;        // checked (a device: open and locked) from its name to the table
        QString directory;        // its folder part with the last "/", empty when none
        QString destinationName;  // the dialog's destination once it has closed
        QString header;           // the first line of the report being asked for
        QString startDate;        // D2 when the file-name question was put
        // While the table is written the window repaints only its progress display.
        bool writing = false;
        // Day of life on the last line of the most recent report, 0 when none.
        long long lastDayOfLife = 0;
    };
    const ReportState& report() const { return report_; }

    // ----- Persons, companion files, window position (shell/persons/) ------
    const CompanionPaths& paths() const { return paths_; }
    // The name of the person shown, as the summary's title shows it.
    const QString& personName() const { return personName_; }
    bool personNamed() const { return personNamed_; }

private:
    // ===== Handlers, by subsystem: the model's own and the tests' ==========

    // ----- Screens, pop-up help, message panel (shell/panels.cpp) ----------
    void ShowHelp(const QString& text);
    void ShowMessage(const QString& text, MessageKind kind = MessageKind::Refusal);
    void HideMessage();
    void HideHelpIfShowing();
    void HideHelp();
    // Puts a control above its siblings.
    void BringToFront(Control& c);
    // This form's own control that an event names; nullptr for a control of
    // another form.
    Control* Own(const Control& c);

    // ----- Questions and the exit question (shell/panels.cpp, startup.cpp) --
    void DisableMainControls();
    void EnableMainControls();
    void EnterQuestionMode();
    void LeaveQuestionMode();
    void AskQuestion(const QString& prompt, const QString& proposal);
    void CancelQuestion();
    void AcceptAnswer();
    void EndYesNo();
    void AskExit();
    // Tak confirmed: the exit sequence (window position, program end).
    void ExitSequence();

    // ----- The readout (shell/readout.cpp) ---------------------------------
    void Recompute();
    void SetNoDataReadout();
    void RestoreMainScreen();

    // ----- Date entry and navigation (shell/dates/) ------------------------
    void AcceptBirthDate(const QString& answer);
    void ShowComputationDate();
    void NextDay();
    // An arrow command: the computation date takes its step and the readout
    // follows.
    void StepComputationDate(DayNumber (*step)(DayNumber));
    void AskBirthDate();
    void AskComputationDate();
    void AcceptComputationDate(const QString& answer);
    void ClearReadout();
    void PreviousDay();
    void NextMonth();
    void PreviousMonth();
    void GoToToday();
    // The keyboard commands of the window and of the chart surface.
    void WindowKeyDown(int key, int shift);
    void ChartKeyDown(int key, int shift);

    // ----- Verdict, forecast and summary screen (shell/biorhythm/) ---------
    void LookupDayVerdict();
    void ComputeZodiacSign();
    void ComputeAge();
    void SummaryButtonClick();  // PodsumujBtn pressed
    void BuildSummary();
    void ShowSummaryView();
    void SetSummaryHeader();
    void ShowForecast();
    void ShowCycleEndInfo(int button, int shift);

    // ----- Chart screen (shell/chart/) -------------------------------------
    void ChartButtonClick();  // WykresBtn pressed
    void ShowChartScreen();
    // Places the surface over the summary panel and draws the chart on it.
    void DrawChart();
    // Erases every earlier drawing from the surface.
    void ClearChartSurface();

    // ----- Report writer and conversion (shell/export/) --------------------
    // Runs the conversion dialog Standard modally for the report file. On
    // return charStandard is 1..3 and destinationName the converted copy, or
    // charStandard is 4 and destinationName is the report file (the report
    // was left in Windows-1250).
    void RunConversionDialog();
    void StartReport();  // DoPlikuBtn pressed
    void AskReportDayCount();
    void AcceptReportFileName(const QString& answer);
    void AcceptReportDayCount(const QString& answer);

    // ----- Instructions, help file and notices (shell/help/) ---------------
    void ShowInstructions();  // PomocBtn pressed
    // A press on the pop-up (Inne, InneLabel); button: 1 left, 2 right, 4 middle.
    void OpenHelpFile(int button);
    void FreewarePress(int button);
    void AboutPress(int button);  // WersjaLabel
    void LogoPress(int button, int shift);

    // ----- Persons, companion files, window position (shell/persons/) ------
    // Tessware's right button and F11: the name question.
    void SavePerson();
    // The answer to the name question: stores the person in the profile.
    void AcceptPersonName(const QString& answer);
    // Makes a stored person the current one: the birth date with its weekday,
    // today's date and the readout for it, the name; the weekday the profile
    // kept shows only beside a text that is no date. LoadPerson and the
    // list's Otwórz both end here.
    void TakeStoredPerson(const QString& birth, const QString& weekday, const QString& name);
    // Tessware's double click and F12: the stored person, computed for today.
    void LoadPerson();
    // Start-up: the window where the profile keeps it, centred by default.
    void PlaceWindow();
    // Alt+O: the list of eight persons, the dialog Użytkownicy, run modally
    // through the platform; then the chosen slot is stored or loaded.
    void ShowPersonsDialog();
    // Stores the person shown in slot 1..8 under the typed name (upper case,
    // as the name question stores it); without a birth date it only says so
    // in the message panel.
    void StorePersonInSlot(int slot, const QString& typedName);

    // ----- Event dispatch (shell/window_model.cpp) -------------------------
    // The click event of a picture button, raised by every value change.
    void ButtonClick(Control& button);
    // What a picture button's click runs (window_model.cpp).
    void ButtonCommand(Control& button);
    // The commands of TakBtn and NieBtn, which answer only the exit question,
    // and of OKBtnKom, which leads from the summary or the chart back to the
    // readout.
    void AnswerExitYes();
    void AnswerExitNo();
    void LeaveSummaryScreen();

    // The tables that name the handlers above, each defined in the file of
    // its subsystem: the mouse presses (window_model.cpp), the questions
    // (panels.cpp) and the keys of every screen (dates/keyboard.cpp).
    struct MouseTable;
    struct QuestionTable;
    struct KeyTable;
    // The steps of the report's table (export/report_writer.cpp).
    struct ReportSteps;

    Okienko form_;
    const Control* focus_ = nullptr;
    Selection answerSelection_;
    int focusRequest_ = 0;
    chart::StrokeList wykresDrawing_;
    int wykresDrawingRevision_ = 0;
    std::function<void(const QString&)> messageObserver_;
    MessageKind messageKind_ = MessageKind::Refusal;
    ScreenState screen_;
    ReportState report_;
    CompanionPaths paths_;
    QString personName_;
    bool personNamed_ = false;  // the person shown has a name of its own
    std::optional<Question> question_;
    bool exitQuestion_ = false;
    ReadoutState readout_;
    Platform& platform_;
    int topZ_ = 0;        // the highest stacking order given so far
    bool ended_ = false;  // the exit sequence has run
};

}  // namespace kalvenrum
