// The event driver's rules, events and properties (see event_driver.h).
#include "tests/support/event_driver.h"

#include "core/calendar/calendar.h"
#include "core/chart/chart.h"
#include "core/persons/profile_file.h"
#include "core/text/text.h"
#include "shell/dates/date_entry.h"
#include "shell/export/standard.h"
#include "shell/help_texts.h"
#include "shell/keys.h"
#include "shell/persons/person_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace kalvenrum::testing {

namespace {

// Plays user input into a window on a fake platform and checks rules that must hold after each
// event. Window::Look takes a snapshot, Window::Send delivers one Event if a user could have
// caused it, and the checks compare the window with that snapshot. A check returns an empty string
// when its rule holds and a description of the failure otherwise. Dialogs open in the middle of
// Send, so their steps are handed over beforehand, through the dialogUser queue or the persons
// steps of the event, and are played by the scripts that the Window constructor installs.
QString Repeat(QChar c, int n) { return QString(n, c); }

}  // namespace

// Answers meant to upset date parsing: blanks, control characters, wrong separators, short and
// long years, days that do not exist and years at the edges of the calendar.
const std::vector<QString>& HostileTexts() {
    static const std::vector<QString> texts = [] {
        // Some entries look alike but test different things. The date followed by 990 blanks is
        // 1000 characters long, one date stands behind a NUL, 0xD800 is half of a surrogate pair,
        // and the two emoji take four QChars.
        std::vector<QString> t{
            QString(),
            QStringLiteral(" "),
            QStringLiteral("          "),
            QStringLiteral("abc"),
            QString::fromUtf8("źdźbło"),
            QString::fromUtf8("Imię Nazwisko"),
            QString::fromUtf8("  Łucja Żak  "),
            Repeat(u'7', 1000),
            Repeat(u'x', 1000),
            QStringLiteral("15-06-1975") + Repeat(u' ', 990),
            QString::fromUtf8("\x01\x02\x1b\x7f"),
            QStringLiteral("\t15\t06\t1975"),
            QStringLiteral("\r\n"),
            QStringLiteral("15-06-1975\r\n"),
            QString(QChar(0)) + QStringLiteral("15-06-1975"),
            QString(QChar(0xD800)),
            QString::fromUtf8("日本"),
            QString::fromUtf8("😀😀"),
            QString::fromUtf8("15-06-1975 日本"),
            QStringLiteral("15 6 1975"),
            QStringLiteral("15,06,75"),
            QStringLiteral("15-06-75"),
            QStringLiteral("1-1-1990"),
            QStringLiteral("29-02-2000"),
            QStringLiteral("29-02-2001"),
            QStringLiteral("31-04-2000"),
            QStringLiteral("00-00-0000"),
            QStringLiteral("32-13-1990"),
            QStringLiteral("-1-1-1990"),
            QStringLiteral("15-06-975"),  // three-digit year, nine characters
            QStringLiteral("1-06-975"),   // three-digit year, eight characters
            QStringLiteral("15 06 975"),
            QStringLiteral("15-06-19750"),  // five-digit year
            QStringLiteral("01-01-10000"),
            QStringLiteral("01-01-1583"),
            QStringLiteral("31-12-1583"),
            QStringLiteral("01-01-1584"),
            QStringLiteral("31-12-9999"),
            QStringLiteral("01-01-1500"),
            QStringLiteral("01-01-0100"),
            QStringLiteral("1-1-100"),
        };
        return t;
    }();
    return texts;
}

// File names with a missing or cut extension, blanks around them, a 16-letter base name, a slash,
// a colon and Polish letters. No folder brak is created here, while FOLDER.PRN is made as a folder
// by the Window constructor.
const std::vector<QString>& ReportFileAnswers() {
    static const std::vector<QString> texts{
        QStringLiteral("raport"),
        QStringLiteral("raport.txt"),
        QStringLiteral("RAPORT.TX"),
        QStringLiteral(" raport "),
        QStringLiteral("bardzodluganazwa.prn"),
        QStringLiteral("brak/raport"),
        QStringLiteral("folder.prn"),
        QStringLiteral("./x"),
        QString::fromUtf8("zażółć"),
        QStringLiteral("a:b"),
        QStringLiteral("   "),
    };
    return texts;
}

// Covers letters in both cases, zero with and without a leading blank, a negative number,
// fractions on both sides of 1, an exponent and the empty answer.
const std::vector<QString>& DayCountAnswers() {
    static const std::vector<QString> texts{
        QStringLiteral("48"),
        QStringLiteral("R"),
        QStringLiteral("m"),
        QStringLiteral("M"),
        QStringLiteral("r"),
        QStringLiteral("0"),
        QStringLiteral(" 0"),
        QStringLiteral("-5"),
        QStringLiteral("36501"),
        QStringLiteral("2.5"),
        QStringLiteral("0.4"),
        QStringLiteral("abc"),
        QString(),
        QStringLiteral("1e2"),
        QStringLiteral("3"),
    };
    return texts;
}

// One temporary folder shared by the windows of the process, created on first use and removed when
// the program ends. The Window constructor makes it the working folder, so relative report names
// end up in it.
QTemporaryDir& Files() {
    static QTemporaryDir files;
    return files;
}

namespace {

// Null means that the control lies directly on the window, which ends the walks in Shown and
// Usable.
const Control* ContainerOf(const Okienko& f, const Control& c) {
    if (c.design == nullptr || c.design->container == nullptr) return nullptr;
    // The container's member by the control's design, looked up once.
    static const std::unordered_map<const ControlDesign*, Control Okienko::*> containers = [] {
        // Keyed by the design, which the controls of different forms are expected to share, and
        // holding member pointers, so one map serves whatever form is passed in. It outlives the
        // sample form used to fill it.
        std::unordered_map<const ControlDesign*, Control Okienko::*> map;
        const Okienko form = MakeOkienko();
        for (const ControlEntry& e : OkienkoControls()) {
            const Control& control = form.*(e.member);
            if (control.design == nullptr || control.design->container == nullptr) continue;
            for (const ControlEntry& outer : OkienkoControls()) {
                // The container is given by name; string_view compares the characters, where
                // comparing the pointers would compare addresses.
                if (std::string_view(outer.name) == control.design->container) map[control.design] = outer.member;
            }
        }
        return map;
    }();
    const auto found = containers.find(c.design);
    // A design that is not in the map is looked up by its container's name instead, which is
    // slower but needs no shared design.
    return found == containers.end() ? FindControl(f, c.design->container) : &(f.*(found->second));
}

}  // namespace

// A control's own flag is not enough: one that is visible inside a hidden panel cannot be seen.
// The walk starts at the control and stops at the first hidden container.
bool Shown(const Okienko& f, const Control& c) {
    for (const Control* p = &c; p != nullptr; p = ContainerOf(f, *p)) {
        if (!p->visible) return false;
    }
    return true;
}

// As Shown, but a disabled control or container counts as well, since neither would let the user's
// input through.
bool Usable(const Okienko& f, const Control& c) {
    for (const Control* p = &c; p != nullptr; p = ContainerOf(f, *p)) {
        if (!p->visible || !p->enabled) return false;
    }
    return true;
}

// The index must come from the OkienkoControls table; the -1 that IndexOf gives for an unknown
// control must not be passed here.
const Control& ControlAt(const Okienko& f, int index) { return f.*(OkienkoControls()[static_cast<std::size_t>(index)].member); }
// Compares addresses, so c has to be a member of this very form; the same control of another form
// gives -1.
int IndexOf(const Okienko& f, const Control& c) {
    const auto controls = OkienkoControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (&(f.*(controls[i].member)) == &c) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The keys go to the control the model gave the focus; a hidden control
// cannot keep it, the window gets the keys then.
const Control* KeyTarget(WindowModel& model) {
    const Control* target = model.focus();
    // Shown rather than the control's own flag, because hiding the panel around it takes the focus
    // away too.
    if (target != nullptr && !Shown(model.form(), *target)) return nullptr;
    return target;
}

}  // namespace

// Long names are cut to 20 characters so that a logged sequence stays readable.
std::string Describe(const PersonsStep& step) {
    std::ostringstream s;
    switch (step.what) {
    case PersonsStep::Select: s << "select " << step.slot; break;
    case PersonsStep::Type: s << "type \"" << step.text.left(20).toStdString() << "\""; break;
    case PersonsStep::Zapisz: s << "Zapisz"; break;
    case PersonsStep::Otworz: s << "Otworz"; break;
    case PersonsStep::Anuluj: s << "Anuluj"; break;
    case PersonsStep::Key: s << "key " << step.ch; break;
    case PersonsStep::Close: s << "close"; break;
    }
    return s.str();
}

std::string Describe(const Event& e) {
    // A function rather than a value, so the table is indexed just for the kinds that carry a
    // control.
    const auto name = [&] { return std::string(OkienkoControls()[static_cast<std::size_t>(e.control)].name); };
    std::ostringstream s;
    switch (e.kind) {
    case Kind::Press: s << "press " << name(); break;
    case Kind::MouseDown: s << "MouseDown " << name(); break;
    case Kind::MouseUp: s << "MouseUp " << name(); break;
    case Kind::MouseMove: s << "MouseMove " << name(); break;
    case Kind::DoubleClick: s << "DoubleClick " << name(); break;
    case Kind::Click: s << "Click " << name(); break;
    case Kind::KeyDown:
        s << "KeyDown key " << e.key << " shift " << e.shift;
        if (!e.persons.empty()) {
            s << " (in the list:";
            for (const PersonsStep& step : e.persons) s << " " << Describe(step) << ";";
            s << ")";
        }
        break;
    case Kind::KeyPress: s << "KeyPress char " << e.key; break;
    case Kind::KeyUp: s << "KeyUp key " << e.key << " shift " << e.shift; break;
    case Kind::Text:
        // The full length follows the shortened text: a thousand x's print as 40 of them, three
        // dots and (1000 chars).
        s << "TextChanged PytajText \"" << e.text.left(40).toStdString() << (e.text.size() > 40 ? "..." : "") << "\" ("
          << e.text.size() << " chars)";
        break;
    case Kind::Close: s << "CloseRequest(" << (e.fromUser ? "true" : "false") << ")"; break;
    case Kind::Timer: s << "Timer"; break;
    case Kind::HelpFile: s << (e.key != 0 ? "help file written" : "help file removed"); break;
    case Kind::EditorAnswer: s << "editor answers " << e.key; break;
    case Kind::YesNoAnswer: s << "next yes/no box answered " << (e.key != 0 ? "Tak" : "Nie"); break;
    case Kind::DialogUser:
        s << "the dialog's user then ";
        // Here the control index counts in the dialog's own table, not in that of the main window.
        if (e.step == DialogStep::Click) s << "clicks " << StandardControls()[static_cast<std::size_t>(e.control)].name;
        if (e.step == DialogStep::KeyPress) s << "types char " << e.key;
        if (e.step == DialogStep::Text) s << "types the destination \"" << e.text.left(40).toStdString() << "\"";
        if (e.step == DialogStep::Close) s << "closes the dialog";
        break;
    }
    // Relies on MouseDown, MouseUp and MouseMove standing next to each other in the enum; a kind
    // inserted between them would be given coordinates too.
    if (e.kind >= Kind::MouseDown && e.kind <= Kind::MouseMove) {
        s << " button " << e.button << " shift " << e.shift << " at " << e.x << "," << e.y;
    }
    return s.str();
}

// Runs inside Send at the moment the persons list opens, so the values recorded first are those
// just before the user's choice. PersonsListStoresLoadsOrChangesNothing later compares the window
// with them.
void Window::UsePersonsList(PersonsDialog& d) {
    PersonsRun& r = personsRun;
    const Okienko& f = model.form();
    // The values follow the field order of PersonsRun. The leading true marks that the list was
    // opened; outcome, slot and typed name are placeholders until the steps have run.
    r = PersonsRun{true,
                   Profile(),
                   f.D1.caption,
                   f.DT1.caption,
                   f.D2.caption,
                   f.Wynik.caption,
                   model.personName(),
                   d.persons,
                   PersonsDialog::Outcome::Cancelled,
                   0,
                   QString()};
    if (personsSteps != nullptr) {
        for (const PersonsStep& step : *personsSteps) {
            // A step may close the list, and the steps left over have nothing to act on then.
            if (d.closed) break;
            switch (step.what) {
            case PersonsStep::Select: d.Select(step.slot); break;
            case PersonsStep::Type: d.TypeName(step.text); break;
            case PersonsStep::Zapisz: d.Click(d.form().Command3D1); break;
            case PersonsStep::Otworz: d.Click(d.form().Command3D2); break;
            case PersonsStep::Anuluj: d.Click(d.form().Command3D3); break;
            case PersonsStep::Key: {
                // The key goes in through a local copy, so the const step keeps its value whatever
                // the handler does with it.
                int ch = step.ch;
                d.KeyPress(d.focus, ch);
                break;
            }
            case PersonsStep::Close: d.CloseRequest(); break;
            }
        }
    }
    // When the steps run out with the list still open, this counts as leaving it without a choice.
    r.outcome = d.closed ? d.outcome : PersonsDialog::Outcome::Cancelled;
    r.slot = d.SelectedSlot;
    r.typed = d.TypedName();
}

// Paths, scripts and the message observer are set before Load, so that loading already works on
// the window's own folder and its messages are recorded.
Window::Window() {
    // Report files are named relative to the working folder: keep them
    // in a temporary one, with the proposed report file beside them.
    static const bool inFiles =
        QDir::setCurrent(Files().path()) && QDir(Files().path()).mkpath(QStringLiteral("FOLDER.PRN"));
    (void)inFiles;
    // A fixed day makes runs repeatable whatever the machine's clock says.
    platform.today = 36526 + 4567;  // a weekday in 2012
    platform.programPath = folder.filePath(QStringLiteral("kalvenrum"));
    // The user's folders too are below the window's own.
    platform.homeFolder = folder.filePath(QStringLiteral("home"));
    platform.configFolder = folder.filePath(QStringLiteral("config"));
    // Both scripts, like the observer below, capture this, so a Window must stay at its address
    // for as long as the model can call them.
    platform.dialogScript = [this](StandardDialog& dialog) { RunDialogUser(dialog); };
    platform.personsScript = [this](PersonsDialog& d) { UsePersonsList(d); };
    // FileBelow puts the dialog's destinations here, so the folder has to exist before a dialog is
    // used.
    QDir(folder.path()).mkdir(QStringLiteral("files"));
    SetHelpFile(true);
    model.SetMessageObserver([this](const QString& m) { messages.push_back(m); });
    model.Load();
}

// Lets a sequence take the help file away and bring it back, so that the window meets both cases.
void Window::SetHelpFile(bool there) {
    if (!there) {
        QFile::remove(HelpFilePath());
        return;
    }
    QFile file(HelpFilePath());
    if (file.open(QIODevice::WriteOnly)) file.write("POMOC\r\n");
}

// Turns typed text into one file name below the files folder. Slashes become underscores, so ../x
// gives .._x and cannot climb out, and NULs go because a system path ends at the first one.
QString Window::FileBelow(QString text) const {
    text.replace(u'/', u'_');
    text.remove(QChar(0));
    return folder.filePath(QStringLiteral("files/")) + text;
}

void Window::RunDialogUser(StandardDialog& dialog) {
    std::vector<Event> steps;
    // The swap empties the queue before the first step, so the steps serve one dialog, and those
    // left when it closes early are not carried over to the next.
    steps.swap(dialogUser);
    const Standard& d = dialog.form();
    // The same walk as Usable, but over the dialog's form, whose containers are found by name.
    const auto usable = [&](const Control& c) {
        for (const Control* p = &c; p != nullptr;) {
            if (!p->visible || !p->enabled) return false;
            p = p->design && p->design->container ? FindControl(d, p->design->container) : nullptr;
        }
        return true;
    };
    for (const Event& e : steps) {
        if (dialog.closed) break;
        // Counted before the step is tried, so a click on a disabled control counts as well.
        ++dialogSteps;
        switch (e.step) {
        case DialogStep::Click: {
            const Control& c = d.*(StandardControls()[static_cast<std::size_t>(e.control)].member);
            if (usable(c)) dialog.Click(c);
            break;
        }
        case DialogStep::KeyPress: {
            int ch = e.key;
            dialog.KeyPress(dialog.focus, ch);
            break;
        }
        case DialogStep::Text:
            // The typed destination goes through FileBelow, which keeps the converted file below
            // the window's folder.
            if (usable(d.Text2)) dialog.TextChanged(d.Text2, FileBelow(e.text));
            break;
        case DialogStep::Close: dialog.CloseRequest(); break;
        }
    }
}

// Returns false when the user could not have caused the event because its control is hidden or
// disabled; the model is not called then. Keys go to whatever control has the focus at that
// moment.
bool Window::Send(const Event& e) {
    // Points into the event, so it is good just for the length of this call; the next Send
    // replaces it.
    personsSteps = &e.persons;
    // Cleared for each event, so that ran tells whether the persons list was opened by this one.
    personsRun = PersonsRun{};
    const Okienko& f = model.form();
    switch (e.kind) {
    case Kind::Press: {
        const Control& c = ControlAt(f, e.control);
        if (!Usable(f, c)) return false;
        model.SetButtonValue(c, true);
        return true;
    }
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
    case Kind::DoubleClick:
    case Kind::Click: {
        const Control& c = ControlAt(f, e.control);
        if (!Usable(f, c)) return false;
        // The five mouse kinds share the usability test above, and exactly one of these lines
        // applies.
        if (e.kind == Kind::MouseDown) model.MouseDown(c, e.button, e.shift, e.x, e.y);
        if (e.kind == Kind::MouseUp) model.MouseUp(c, e.button, e.shift, e.x, e.y);
        if (e.kind == Kind::MouseMove) model.MouseMove(c, e.button, e.shift, e.x, e.y);
        if (e.kind == Kind::DoubleClick) model.DoubleClick(c);
        if (e.kind == Kind::Click) model.Click(c);
        return true;
    }
    case Kind::KeyDown: model.KeyDown(KeyTarget(model), e.key, e.shift); return true;
    case Kind::KeyPress: {
        int ch = e.key;
        model.KeyPress(KeyTarget(model), ch);
        return true;
    }
    case Kind::KeyUp: model.KeyUp(KeyTarget(model), e.key, e.shift); return true;
    case Kind::Text:
        if (!Usable(f, f.PytajText)) return false;
        model.TextChanged(f.PytajText, e.text);
        return true;
    case Kind::Close: model.CloseRequest(e.fromUser); return true;
    case Kind::Timer: model.Timer(); return true;
    // The kinds from here on set up the surroundings and leave the model alone. They carry their
    // value in key: here zero removes the file, and for the editor the number is cast to its
    // answer.
    case Kind::HelpFile: SetHelpFile(e.key != 0); return true;
    case Kind::EditorAnswer: platform.editorAnswer = static_cast<Platform::EditorStart>(e.key); return true;
    // Answers queue up until a yes/no box takes them, so they may be sent well ahead of the box.
    case Kind::YesNoAnswer: platform.yesNoAnswers.push_back(e.key != 0); return true;
    // Just stored; RunDialogUser plays the collected steps when the next dialog opens.
    case Kind::DialogUser: dialogUser.push_back(e); return true;
    }
    return false;
}

// Has to be called before Send, since the checks measure the effect of an event against this
// snapshot.
Before Window::Look() {
    const Okienko& f = model.form();
    // Positional: the values must stay in the field order of Before, and the trailing empty ones
    // are filled in below when the pending question calls for them.
    Before b{f.TakBtn.visible,
             KeyTarget(model),
             model.pendingQuestion(),
             f.D1.caption,
             f.D2.caption,
             f.Wynik.caption,
             messages.size(),
             model.screen().helpMode,
             model.HelpShowing() ? f.InneLabel.caption : QString(),
             platform.editorStarts.size(),
             HelpFileThere(),
             QString(),
             QByteArray(),
             model.report().filePath,
             model.report().lastDayOfLife,
             false,
             QByteArray()};
    // The report is read just while its day count is being asked, which spares reading a file at
    // each event. Existence is kept apart from the contents, as a missing and an empty file both
    // give no bytes.
    if (model.pendingQuestion() == Question::ReportDayCount) {
        QFile report(SystemPath(model.report().filePath));
        b.reportThere = report.exists();
        if (report.open(QIODevice::ReadOnly)) b.reportBytes = report.readAll();
    }
    if (model.pendingQuestion() == Question::PersonName) {
        b.personName = model.personName();
        b.profile = Profile();
    }
    return b;
}

// A profile that cannot be opened reads as empty, so for the comparisons a missing profile and an
// empty one are the same.
QByteArray Window::Profile() const {
    QFile file(model.paths().profile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Judged by the snapshot, because answering the exit question may hide the button and move the
// focus.
bool Window::AnsweredTak(const Event& e, const Before& before) const {
    if (!before.takVisible) return false;
    if (e.kind == Kind::Press) return e.control == IndexOf(model.form(), model.form().TakBtn);
    // Enter stands for Tak when the window itself or the chart gets the keys; in another control,
    // such as the answer box, it belongs to that control.
    const bool windowKeys = before.keyTarget == nullptr || before.keyTarget == &model.form().Wykres;
    return e.kind == Kind::KeyPress && e.key == keys::kEnter && windowKeys;
}

// The count of Quit calls is not reset here, so after a proper Tak this check accepts that one
// event; a sequence has to end there.
std::string QuitOnlyOnTak(Window& w, const Event& e, const Before& before) {
    if (w.platform.quitCalls == 0) return {};
    if (w.platform.quitCalls > 1) return "Quit called more than once";
    if (!w.AnsweredTak(e, before)) return "Quit called without Tak";
    return {};
}

namespace {

// Empty, or a date text in its normal form inside the supported years.
std::string SupportedDateText(const Control& c) {
    if (c.caption.isEmpty()) return {};
    const auto day = ParseDate(c.caption);
    // Formatting the parsed day again catches a caption that parses but is not normalised:
    // 1-1-1990 would come back as 01-01-1990 and fail.
    if (day && *day >= kFirstSupportedDay && *day <= kLastSupportedDay && FormatDate(*day) == c.caption) {
        return {};
    }
    return c.name().toStdString() + " holds \"" + c.caption.toStdString() + "\"";
}

}  // namespace

std::string BirthPanelValid(Window& w, const Event&, const Before&) { return SupportedDateText(w.model.form().D1); }

// Without a birth date the computation panel is left to NoBirthDateNoReadout, which does not test
// the range of years.
std::string ComputationPanelValidWithBirthDate(Window& w, const Event&, const Before&) {
    if (w.model.form().D1.caption.isEmpty()) return {};
    return SupportedDateText(w.model.form().D2);
}

namespace {

std::string ComputationPanelValid(Window& w, const Event&, const Before&) { return SupportedDateText(w.model.form().D2); }

}  // namespace

std::string NoBirthDateNoReadout(Window& w, const Event&, const Before&) {
    const Okienko& f = w.model.form();
    if (!f.D1.caption.isEmpty()) return {};
    const auto day = ParseDate(f.D2.caption);
    if (!day || FormatDate(*day) != f.D2.caption) return "D2 holds \"" + f.D2.caption.toStdString() + "\"";
    // Without a birth date there is nothing to count from, so the day of life must show the
    // no-data text.
    if (f.Wynik.caption != kNoData) return "Wynik holds \"" + f.Wynik.caption.toStdString() + "\" without a birth date";
    return {};
}

// Stricter than the pair of checks above, as the computation panel is tested for its years even
// while no birth date is set.
std::string DatePanelsValid(Window& w, const Event& e, const Before& b) {
    std::string what = BirthPanelValid(w, e, b);
    return what.empty() ? ComputationPanelValid(w, e, b) : what;
}

std::string DayOfLifeValid(Window& w, const Event&, const Before&) {
    const QString& wynik = w.model.form().Wynik.caption;
    if (wynik == kNoData) return {};
    bool ok = false;
    const long long n = wynik.toLongLong(&ok);
    // Converting the number back to text rejects blanks and leading zeros: 007 reads as 7, which
    // does not equal the caption.
    if (ok && n > 0 && QString::number(n) == wynik) return {};
    return "Wynik holds \"" + wynik.toStdString() + "\"";
}

std::string OneQuestionAtATime(Window& w, const Event&, const Before&) {
    // One question at most is pending by its type; its answer box is up
    // while it is, and none is up when no question is.
    const WindowModel& m = w.model;
    const Okienko& f = m.form();
    if (m.pendingQuestion() && !f.PytajText.visible) return "a question is pending without its answer box";
    if (!m.pendingQuestion() && f.PytajText.visible) return "the answer box is up with no question pending";
    return {};
}

std::string OneArrowPerCycle(Window& w, const Event&, const Before&) {
    const Okienko& f = w.model.form();
    if (w.model.screen().view != ViewMode::Readout) return {};
    // Each row holds the cycle's background, its rising arrow and its falling arrow; the code
    // below relies on that order.
    const std::array<std::array<const Control*, 3>, 3> rows{{
        {&f.FizPodklad, &f.FizUp, &f.FizDown},
        {&f.EmoPodklad, &f.EmoUp, &f.EmoDown},
        {&f.IntPodklad, &f.IntUp, &f.IntDown},
    }};
    for (const auto& row : rows) {
        // Where the background is hidden, the row is off the screen and its arrows do not matter.
        if (!Shown(f, *row[0])) continue;
        // Equal flags mean both arrows or none, and both cases are wrong.
        if (row[1]->visible == row[2]->visible) {
            return row[0]->name().toStdString() + (row[1]->visible ? " shows both arrows" : " shows no arrow");
        }
    }
    return {};
}

std::string ChartScreenConsistent(Window& w, const Event& e, const Before&) {
    const WindowModel& m = w.model;
    const Okienko& f = m.form();
    if (m.screen().view != ViewMode::Chart) {
        if (m.screen().chartShown) return "the chart is marked shown off the chart screen";
        // Off the chart screen Wykres is judged here after a timer event, as other events may
        // still find it up; ScreenMatchesViewMode is stricter for the summary screen.
        if (e.kind == Kind::Timer && f.Wykres.visible) return "the timer left Wykres up";
        return {};
    }
    if (!m.screen().chartShown) return "the chart is not marked shown on the chart screen";
    if (!Shown(f, f.Wykres)) return "Wykres hidden on the chart screen";
    if (f.WykresBtn.visible) return "WykresBtn shown on the chart screen";
    if (!f.PodsumujBtn.visible || f.PodsumujBtn.left != f.WykresBtn.left || f.PodsumujBtn.top != f.WykresBtn.top) {
        return "PodsumujBtn is not in the chart button's place";
    }
    if (f.Wykres.left != 265 || f.Wykres.top != 790 || f.Wykres.width != 7640 || f.Wykres.height != 2555) {
        return "Wykres is not over the summary panel";
    }
    // Counts the strokes by part, using the enum value as index, so a part numbered six or more
    // would need a longer array.
    std::array<int, 6> parts{};
    for (const chart::Stroke& s : m.wykresDrawing()) ++parts[static_cast<std::size_t>(s.part)];
    // The counts of exactly one chart, 1212 strokes in all. A surface drawn twice without clearing
    // would give 2, 62, 2 and so on, and an undrawn one zeros.
    if (parts != std::array<int, 6>{1, 31, 1, 97, 361, 721}) {
        return "the surface holds " + std::to_string(m.wykresDrawing().size()) + " strokes, not one chart";
    }
    return {};
}

// A closed date question leaves one of three traces: nothing changed, the panel shows the date
// that was typed, or a message explains the refusal. Anything else means the answer was lost
// silently.
std::string AnswerTakenOrReported(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    const bool birth = before.question == Question::BirthDate;
    if (!birth && before.question != Question::ComputationDate) return {};
    if (m.pendingQuestion() == before.question) return {};  // still open
    const Okienko& f = m.form();
    // Read after the event, so this counts on the hidden answer box keeping its text.
    const QString answer = f.PytajText.caption;
    const std::string quoted = "the answer \"" + answer.left(40).toStdString() + "\"";
    const bool unchanged = f.D1.caption == before.d1 && f.D2.caption == before.d2 && f.Wynik.caption == before.wynik;

    if (w.messages.size() == before.messages) {
        // Cancelled, or ignored, or taken as the date it names.
        if (unchanged) return {};
        const auto day = ParseDate(answer);
        const Control& panel = birth ? f.D1 : f.D2;
        // The panel shows the normal form, not the typed one: an answer of 1-1-1990 has to appear
        // as 01-01-1990.
        if (day && panel.caption == FormatDate(*day)) return {};
        return quoted + " left " + panel.name().toStdString() + " at \"" + panel.caption.toStdString() +
               "\" without a message";
    }
    // The message this answer gave is the one the panel shows.
    const QString& message = f.KomunikatLabel.caption;
    // The last message recorded must be the one on screen; one overwritten or hidden at once would
    // not have reached the user.
    if (!m.screen().messageShown || !f.KomunikatLabel.visible || message != w.messages.back() ||
        !message.startsWith(LineBreak)) {
        return quoted + " gave the message \"" + w.messages.back().toStdString() + "\" but the panel shows \"" +
               message.toStdString() + "\"";
    }
    // Every rejected answer leaves both dates and the readout as they were.
    if (message == BadDateMessage() && !unchanged) return quoted + " is no date but changed the readout";
    return {};
}

std::string HelpModeOnlyWithInstructions(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    const Okienko& f = m.form();
    if (m.screen().helpMode && !m.HelpShowing()) return "help mode with the pop-up hidden";
    if (m.screen().helpMode && f.InneLabel.align != Align::Left) return "help mode with a centred pop-up";
    // The reverse of the first test: the instructions may not be on screen without help mode
    // either.
    if (m.HelpShowing() && f.InneLabel.caption == InstructionText() && !m.screen().helpMode) {
        return "the instructions are up outside help mode";
    }
    return {};
}

std::string PersonAnswerStoredOrCancelled(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    if (before.question != Question::PersonName || m.pendingQuestion() == Question::PersonName) return {};
    const QByteArray profile = w.Profile();
    // Entering the name already stored leaves the same trace as cancelling and passes here too.
    if (profile == before.profile && m.personName() == before.personName) return {};  // cancelled
    QString name = m.form().PytajText.caption.toUpper();
    // The sample text left in the box is no name; the heading of the summary stands in for it.
    if (name == QString::fromUtf8("IMIĘ NAZWISKO")) name = QStringLiteral("PODSUMOWANIE");
    const QString& path = m.paths().profile;
    const QString kalvo = QStringLiteral("Kalvo");
    // The default is a dash, so that a missing key differs from an empty value.
    const QString data = ReadProfileString(path, kalvo, QStringLiteral("Data"), QStringLiteral("-"));
    const QString weekday = ReadProfileString(path, kalvo, QString::fromUtf8("DzieńTygodnia"), QStringLiteral("-"));
    if (m.personName() != name) return "the name became \"" + m.personName().toStdString() + "\"";
    // The test for empty data is needed because an empty birth date panel would otherwise match an
    // empty entry.
    if (data != m.form().D1.caption || weekday != m.form().DT1.caption || data.isEmpty()) {
        return "the profile holds \"" + data.toStdString() + "\", \"" + weekday.toStdString() + "\" for D1 \"" +
               m.form().D1.caption.toStdString() + "\"";
    }
    return {};
}

// These marks may be set while an event is being handled, but must be down again when it ends.
std::string AlignmentFlagsCleared(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    if (m.screen().legendShown || m.screen().freewareShown || m.screen().aboutShown) {
        return "the legend/freeware/about marks left at " + std::to_string(m.screen().legendShown) + "/" +
               std::to_string(m.screen().freewareShown) + "/" + std::to_string(m.screen().aboutShown);
    }
    return {};
}

namespace {

// The pop-up is a panel with a label on it, and a press can land on either.
bool OnPopUp(const Window& w, const Event& e) {
    return e.kind == Kind::MouseDown && (e.control == IndexOf(w.model.form(), w.model.form().Inne) ||
                                         e.control == IndexOf(w.model.form(), w.model.form().InneLabel));
}

}  // namespace

std::string EditorOnlyFromTheInstructions(Window& w, const Event& e, const Before& before) {
    // The platform keeps one list of starts for the whole run, so the difference is what this
    // event added.
    const std::size_t started = w.platform.editorStarts.size() - before.editorStarts;
    // Help mode is taken from the snapshot, because this very press may end it.
    const bool asked = OnPopUp(w, e) && e.button == keys::kRightButton && before.helpMode == 1;
    if (!asked || !before.helpFile) {
        if (started != 0) return "the editor started without a right press on the instructions";
        // With the help file gone, the press has to give a message and leave help mode.
        if (asked && (w.messages.size() == before.messages || w.model.screen().helpMode)) {
            return "a right press without the help file did not report it";
        }
        return {};
    }
    if (started != 1)
        return "a right press on the instructions started the editor " + std::to_string(started) + " times";
    if (w.platform.editorStarts.back() != w.HelpFilePath()) {
        return "the editor got \"" + w.platform.editorStarts.back().toStdString() + "\"";
    }
    const bool reported = w.messages.size() > before.messages;
    const bool up = w.model.screen().helpMode && w.model.form().InneLabel.caption == before.popUp;
    const bool quiet = w.platform.editorAnswer == Platform::EditorStart::Started ||
                       w.platform.editorAnswer == Platform::EditorStart::Failed;
    // A quiet answer, Started or Failed, must leave the instructions up without a message; any
    // other answer must take them down and give one. The conditional picks which pair counts as
    // the failure.
    if (quiet ? !up || reported : up || !reported) {
        return "after the editor's answer " + std::to_string(static_cast<int>(w.platform.editorAnswer)) +
               " the instructions are " + (up ? "up" : "down") + (reported ? " with" : " without") + " a message";
    }
    return {};
}

// Resolves a relative name against the working folder and folds . and .. by text alone, so the
// file need not exist: ./x becomes x in that folder.
QString SystemPath(const QString& path) {
    return QDir::cleanPath(path.startsWith(u'/') ? path : QDir::currentPath() + QLatin1Char('/') + path);
}

std::string ReportFilesStayInTheFolder(Window& w, const Event&, const Before&) {
    const QString& path = w.model.report().filePath;
    if (path.isEmpty()) return {};
    const QString absolute = SystemPath(path);
    // The added slash matters: without it a neighbouring folder whose name merely begins the same
    // would pass.
    if (absolute.startsWith(Files().path() + QStringLiteral("/"))) return {};
    return "the report file \"" + absolute.toStdString() + "\" lies outside the working folder";
}

// The progress display lives and dies within one event, so nothing of it may be left when Send
// returns.
std::string ProgressDisplayIsGoneAfterEveryEvent(Window& w, const Event&, const Before&) {
    const Okienko& f = w.model.form();
    if (f.BelkaDown.visible || f.BelkaUp.visible) return "the progress bar stays on screen";
    if (f.NagrywamLabel.visible && !f.NagrywamLabel.caption.isEmpty()) return "the progress text stays on screen";
    if (w.model.report().writing) return "the report is still writing";
    return {};
}

// Sorts a closed day count question by its last message. After a written report the file must end
// properly and agree with the model; after a refusal or an empty answer it must be as Look found
// it.
std::string DayCountAnswerEndsCleanly(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    if (before.question != Question::ReportDayCount || m.pendingQuestion() == before.question) return {};
    const QString path = m.report().filePath;
    const bool written = w.messages.size() > before.messages &&
                         w.messages.back().startsWith(QStringLiteral("\r\nBiorytm nagrany do pliku  \r\n"));
    QFile file(SystemPath(path));
    if (written) {
        if (!file.open(QIODevice::ReadOnly)) return "the report \"" + path.toStdString() + "\" is missing";
        const QByteArray bytes = file.readAll();
        if (!bytes.endsWith(QByteArray("KALVENRUM -+\r\n\x0c\r\n"))) return "the report does not end as it should";
        // Matches the start of a report row and captures its day of life: from a row beginning
        // with | 8145 | it takes 8145.
        static const QRegularExpression row(QStringLiteral("\r\n\\| +(\\d+) \\| "));
        // Latin-1 turns each byte into one character, so the report's Polish bytes cannot break
        // the decoding, and the pattern needs nothing beyond ASCII.
        QRegularExpressionMatchIterator it = row.globalMatch(QString::fromLatin1(bytes));
        QString last;
        while (it.hasNext()) last = it.next().captured(1);
        // The loop leaves the number of the last row. A report without rows gives an empty string
        // and is not compared.
        if (!last.isEmpty() && m.report().lastDayOfLife != last.toLongLong()) {
            return "the last day of life " + std::to_string(m.report().lastDayOfLife) + " is not the last row's " +
                   last.toStdString();
        }
        return {};
    }
    const bool refused = w.messages.size() > before.messages;
    // An empty answer gives no message, so a hidden message panel stands for it.
    if (refused || !m.screen().messageShown) {
        // A refusal, or an empty answer: the file is as it was before.
        if (file.exists() != before.reportThere)
            return "a refused day count made or removed \"" + path.toStdString() + "\"";
        if (!file.exists()) return {};
        if (!file.open(QIODevice::ReadOnly)) return "the report \"" + path.toStdString() + "\" cannot be read";
        if (file.readAll() == before.reportBytes) return {};
        return "a refused day count changed \"" + path.toStdString() + "\"";
    }
    return {};
}

std::string NoticesShowOnPress(Window& w, const Event& e, const Before& before) {
    if (e.kind != Kind::MouseDown) return {};
    const Okienko& f = w.model.form();
    QString text;
    Align align = Align::Center;
    if (e.control == IndexOf(f, f.Freeware)) {
        text = FreewareNotice();
        align = Align::Left;
    } else if (e.control == IndexOf(f, f.WersjaLabel)) {
        text = AboutText();
        align = Align::Left;
    } else if (e.control == IndexOf(f, f.Logo)) {
        // The modifiers are compared as a whole, so Shift together with another key gives the
        // dedication, not the greeting.
        text = e.shift == keys::kShift ? GreetingText() : DedicationText();
    } else {
        return {};
    }
    const QString now = w.model.HelpShowing() ? f.InneLabel.caption : QString();
    // A right press, or a press while the instructions are up, does not open a notice; the pop-up
    // must be as it was.
    if (e.button == keys::kRightButton || before.helpMode == 1) {
        return now == before.popUp ? std::string() : "a press that shows nothing changed the pop-up";
    }
    if (now != text) return "the pop-up shows \"" + now.left(40).toStdString() + "\"";
    if (f.InneLabel.align != align) return "the notice has the wrong alignment";
    return {};
}

std::string EditorClosedAtExit(Window& w, const Event&, const Before&) {
    // Equal counts rule out both a quit that leaves the editor open and a close without a quit.
    if (w.platform.editorCloses != w.platform.quitCalls) {
        return "the editor was closed " + std::to_string(w.platform.editorCloses) + " times, Quit called " +
               std::to_string(w.platform.quitCalls) + " times";
    }
    if (w.platform.quit && !w.platform.editorClosedBeforeQuit) return "the editor was closed after Quit";
    return {};
}

// Unlike the checks, this sends events itself and so changes the window. It shows that three steps
// lead from wherever a sequence ended to a usable main screen.
std::string WayBack(Window& w) {
    WindowModel& m = w.model;
    const Okienko& f = m.form();
    // Esc cancels the question in the answer box or says Nie to the exit
    // question; twice when both are open.
    for (int i = 0; i < 2; ++i) {
        Event esc;
        esc.kind = Kind::KeyPress;
        esc.key = keys::kEscape;
        w.Send(esc);
    }
    // Back from the summary or chart screen.
    Event ok;
    ok.kind = Kind::Press;
    ok.control = IndexOf(f, f.OKBtnKom);
    // On the main screen the button may be hidden; Send then does nothing, and its result does not
    // matter.
    w.Send(ok);
    if (w.platform.quitCalls != 0) return "the way back ended the program";
    // Collects each deviation, so that one failure describes the whole state.
    std::string where;
    if (m.screen().view != ViewMode::Readout)
        where += " ViewMode " + std::to_string(static_cast<int>(m.screen().view)) + ";";
    if (f.PodsumujTytul.visible) where += " PodsumujTytul shown;";
    if (!Shown(f, f.D1Btn)) where += " D1Btn hidden;";
    if (!f.D1Btn.enabled) where += " D1Btn disabled;";
    if (f.TakBtn.visible) where += " exit question open;";
    if (m.pendingQuestion().has_value()) where += " question open;";
    if (m.screen().helpMode) where += " instructions up;";
    return where.empty() ? std::string() : "Esc, Esc, OKBtnKom did not reach the main screen:" + where;
}

std::string ScreenMatchesViewMode(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    const Okienko& f = m.form();
    const bool summaryUp = Shown(f, f.PodsumujTytul) && Shown(f, f.PodsumujPanel);
    // Four controls stand for the whole readout: both dates, the day of life and the first cycle's
    // background.
    const bool readoutUp = Shown(f, f.D1) && Shown(f, f.D2) && Shown(f, f.Wynik) && Shown(f, f.FizPodklad);
    const bool readoutGone = !f.D1.visible && !f.D1Btn.visible && !f.Wynik.visible;
    // The answer box may take the readout's place on the main screen, so either of them will do
    // there.
    const bool questionUp = Shown(f, f.PytajPanel) && Shown(f, f.PytajText);
    if (m.screen().view == ViewMode::Readout &&
        (f.PodsumujTytul.visible || f.PodsumujPanel.visible || !(readoutUp || questionUp))) {
        return "the main screen does not show the readout alone";
    }
    if (m.screen().view != ViewMode::Readout && (!summaryUp || !readoutGone)) {
        return "ViewMode " + std::to_string(static_cast<int>(m.screen().view)) +
               " without the summary panel in the readout's place";
    }
    if (m.screen().view == ViewMode::Summary && f.Wykres.visible) return "Wykres shown on the summary screen";
    return {};
}

// Two roots apply: the profile, the proposed report and the help file lie in the window's own
// folder, while the report names in use are resolved in the shared working folder.
std::string FilesBelowTheFolder(Window& w, const Event&, const Before&) {
    const QString folder = w.folder.path() + QLatin1Char('/');
    const WindowModel& m = w.model;
    for (const QString& path : {m.paths().profile, m.paths().reportDefault, m.paths().helpFile}) {
        if (!path.startsWith(folder)) return "the window keeps " + path.toStdString();
    }
    const QString files = Files().path() + QLatin1Char('/');
    for (const QString& path : {m.report().filePath, m.report().destinationName}) {
        if (!path.isEmpty() && !SystemPath(path).startsWith(files)) {
            return "the window wrote " + path.toStdString();
        }
    }
    for (const QString& path : w.platform.editorStarts) {
        if (!path.startsWith(folder)) return "the editor opened " + path.toStdString();
    }
    return {};
}

// Judges a visit to the persons list by how it ended, against the values UsePersonsList recorded
// on opening. Cancelling changes nothing, saving changes one slot of the profile and the name, and
// opening changes the window but not the profile.
std::string PersonsListStoresLoadsOrChangesNothing(Window& w, const Event&, const Before&) {
    const PersonsRun& r = w.personsRun;
    if (!r.ran) return {};
    WindowModel& m = w.model;
    const Okienko& f = m.form();
    const QByteArray profile = w.Profile();
    const bool windowAsBefore = f.D1.caption == r.d1 && f.DT1.caption == r.dt1 && f.D2.caption == r.d2 &&
                                f.Wynik.caption == r.wynik && m.personName() == r.personName;
    const std::string slot = "slot " + std::to_string(r.slot);
    switch (r.outcome) {
    case PersonsDialog::Outcome::Cancelled:
        if (profile != r.profile) return "the list closed without Zapisz and changed the profile";
        if (!windowAsBefore) return "the list closed without Otwórz and changed the window";
        return {};
    case PersonsDialog::Outcome::Save: {
        // With no birth date there is nothing to store: the profile and the window must stay as
        // they were, and the message must say why.
        if (r.wynik == kNoData) {
            if (profile != r.profile || !windowAsBefore) return "Zapisz without a birth date changed something";
            if (!m.screen().messageShown || f.KomunikatLabel.caption != NoBirthDateMessage()) {
                return "Zapisz without a birth date did not say so";
            }
            return {};
        }
        const QString name = StoredNameOf(r.typed);
        // The file keeps what Windows-1250 can hold of the name; it reads
        // back cut to the reader's 254 characters, then trimmed.
        ProfileText asStored;
        asStored.SetValue(u"Kalvo", QStringLiteral("Osoba"), name);
        const QString storedName = asStored.Value(u"Kalvo", u"Osoba").value_or(QString()).trimmed();
        const auto now = ReadPersonSlots(m.paths().profile);
        for (int n = 1; n <= kPersonSlots; ++n) {
            // Slots are numbered from 1 and the array from 0, so slot 1 is element 0.
            const StoredPerson& p = now[static_cast<std::size_t>(n - 1)];
            const StoredPerson& was = r.persons[static_cast<std::size_t>(n - 1)];
            if (n == r.slot) {
                if (p.birth != r.d1 || p.weekday != r.dt1 || p.name != storedName) {
                    return slot + " holds \"" + p.birth.toStdString() + "\", \"" + p.name.toStdString() +
                           "\" after Zapisz of \"" + r.d1.toStdString() + "\", \"" + name.toStdString() + "\"";
                }
            } else if (p.birth != was.birth || p.weekday != was.weekday || p.name != was.name) {
                return "Zapisz in " + slot + " changed slot " + std::to_string(n);
            }
        }
        // The window shows the name as given, even where the profile could hold just part of it.
        if (m.personName() != name) return "Zapisz left the name \"" + m.personName().toStdString() + "\"";
        if (f.D1.caption != r.d1 || f.D2.caption != r.d2 || f.Wynik.caption != r.wynik) {
            return "Zapisz changed the readout";
        }
        return {};
    }
    case PersonsDialog::Outcome::Open: {
        // Taken from the list as it was on opening, which is what the user saw when choosing.
        const StoredPerson& p = r.persons[static_cast<std::size_t>(r.slot - 1)];
        if (!HoldsPerson(p)) return "Otwórz opened the empty " + slot;
        if (profile != r.profile) return "Otwórz changed the profile";
        if (f.D1.caption != p.birth || f.DT1.caption != p.weekday || m.personName() != p.name) {
            return "Otwórz of " + slot + " shows \"" + f.D1.caption.toStdString() + "\", \"" +
                   m.personName().toStdString() + "\"";
        }
        return {};
    }
    }
    return {};
}

// The table pairs each check with the name to report. A new check reaches users of this table once
// it is listed here; WayBack is left out because it sends events of its own.
const std::vector<std::pair<const char*, Check>>& Properties() {
    static const std::vector<std::pair<const char*, Check>> all{
        {"QuitOnlyOnTak", QuitOnlyOnTak},
        {"BirthPanelValid", BirthPanelValid},
        {"ComputationPanelValidWithBirthDate", ComputationPanelValidWithBirthDate},
        {"NoBirthDateNoReadout", NoBirthDateNoReadout},
        {"DayOfLifeValid", DayOfLifeValid},
        {"OneQuestionAtATime", OneQuestionAtATime},
        {"OneArrowPerCycle", OneArrowPerCycle},
        {"AnswerTakenOrReported", AnswerTakenOrReported},
        {"ChartScreenConsistent", ChartScreenConsistent},
        {"HelpModeOnlyWithInstructions", HelpModeOnlyWithInstructions},
        {"AlignmentFlagsCleared", AlignmentFlagsCleared},
        {"EditorOnlyFromTheInstructions", EditorOnlyFromTheInstructions},
        {"NoticesShowOnPress", NoticesShowOnPress},
        {"EditorClosedAtExit", EditorClosedAtExit},
        {"PersonAnswerStoredOrCancelled", PersonAnswerStoredOrCancelled},
        {"ReportFilesStayInTheFolder", ReportFilesStayInTheFolder},
        {"ProgressDisplayIsGoneAfterEveryEvent", ProgressDisplayIsGoneAfterEveryEvent},
        {"DayCountAnswerEndsCleanly", DayCountAnswerEndsCleanly},
        {"ScreenMatchesViewMode", ScreenMatchesViewMode},
        {"FilesBelowTheFolder", FilesBelowTheFolder},
        {"PersonsListStoresLoadsOrChangesNothing", PersonsListStoresLoadsOrChangesNothing},
    };
    return all;
}

}  // namespace kalvenrum::testing
