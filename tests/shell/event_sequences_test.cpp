// The window under long random sequences of events, sent the way the view
// sends them: clicks, presses and releases only on visible, enabled controls,
// keys to the control with the focus, hostile texts typed into the answer box.
// Every sequence comes from a fixed seed, so a failure replays exactly; a
// failing sequence is cut down to the events that still show the fault.
#include "fake_platform.h"
#include "model_fixture.h"

#include "calendar/calendar.h"
#include "chart/chart.h"
#include "dates/date_entry.h"
#include "help_texts.h"
#include "keys.h"
#include "okienko.h"
#include "persons/person_store.h"
#include "persons/profile_file.h"
#include "persons/stored_persons.h"
#include "persons/users_dialog.h"
#include "text/text.h"
#include "window_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kalvenrum::testing {
namespace {

// ===== What the user may type ==============================================

QString Repeat(QChar c, int n) { return QString(n, c); }

// Answers a user may leave in the answer box, valid or not.
const std::vector<QString>& HostileTexts() {
    static const std::vector<QString> texts = [] {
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
            QStringLiteral("15-06-975"),   // three-digit year, nine characters
            QStringLiteral("1-06-975"),    // three-digit year, eight characters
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

// Answers to the report's questions: names relative to the working folder
// (a temporary one), and day counts kept small so that the sequences stay
// quick.
const std::vector<QString>& ReportFileAnswers() {
    static const std::vector<QString> texts{
        QStringLiteral("raport"),       QStringLiteral("raport.txt"),   QStringLiteral("RAPORT.TX"),
        QStringLiteral(" raport "),     QStringLiteral("bardzodluganazwa.prn"),
        QStringLiteral("brak/raport"),  QStringLiteral("folder.prn"),   QStringLiteral("./x"),
        QString::fromUtf8("zażółć"),    QStringLiteral("a:b"),          QStringLiteral("   "),
    };
    return texts;
}
const std::vector<QString>& DayCountAnswers() {
    static const std::vector<QString> texts{
        QStringLiteral("48"), QStringLiteral("R"),    QStringLiteral("m"),     QStringLiteral("M"),
        QStringLiteral("r"),  QStringLiteral("0"),    QStringLiteral(" 0"),    QStringLiteral("-5"),
        QStringLiteral("36501"), QStringLiteral("2.5"), QStringLiteral("0.4"), QStringLiteral("abc"),
        QString(),            QStringLiteral("1e2"),  QStringLiteral("3"),
    };
    return texts;
}

// The working folder of the sequences, where every report file goes.
QTemporaryDir& Files() {
    static QTemporaryDir files;
    return files;
}

// ===== The view's rules =====================================================

const Control* ContainerOf(const Okienko& f, const Control& c) {
    if (c.design == nullptr || c.design->container == nullptr) return nullptr;
    return FindControl(f, c.design->container);
}

// On screen: the control and every container around it are visible.
bool Shown(const Okienko& f, const Control& c) {
    for (const Control* p = &c; p != nullptr; p = ContainerOf(f, *p)) {
        if (!p->visible) return false;
    }
    return true;
}

// Takes the mouse: on screen, and neither it nor a container is disabled.
bool Usable(const Okienko& f, const Control& c) {
    for (const Control* p = &c; p != nullptr; p = ContainerOf(f, *p)) {
        if (!p->visible || !p->enabled) return false;
    }
    return true;
}

Control& ControlAt(Okienko& f, int index) { return f.*(OkienkoControls()[index].member); }

int IndexOf(const Okienko& f, const Control& c) {
    const auto controls = OkienkoControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (&(f.*(controls[i].member)) == &c) return static_cast<int>(i);
    }
    return -1;
}

// The keys go to the control the model gave the focus; a hidden control
// cannot keep it, the window gets the keys then.
Control* KeyTarget(WindowModel& model) {
    Control* target = model.focus;
    if (target != nullptr && !Shown(model.form, *target)) return nullptr;
    return target;
}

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
};

// ===== The list of persons ==================================================
// What the user does in the dialog Użytkownicy once Alt+O has opened it.
struct PersonsStep {
    enum What { Select, Type, Zapisz, Otworz, Anuluj, Key, Close } what = Anuluj;
    int slot = 1;   // Select
    QString text;   // Type
    int ch = 0;     // Key: the character typed into the control with the focus
};

struct Event {
    Kind kind = Kind::Timer;
    int control = -1;  // index into OkienkoControls()
    int button = 0, shift = 0, x = 0, y = 0;
    int key = 0;      // KeyDown, KeyUp: virtual key; KeyPress: character code
    QString text;     // Text
    bool fromUser = false;  // Close
    std::vector<PersonsStep> persons;  // KeyDown: the list's user, should it open
};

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
    const auto name = [&] { return std::string(OkienkoControls()[e.control].name); };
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
        s << "TextChanged PytajText \"" << e.text.left(40).toStdString()
          << (e.text.size() > 40 ? "..." : "") << "\" (" << e.text.size() << " chars)";
        break;
    case Kind::Close: s << "CloseRequest(" << (e.fromUser ? "true" : "false") << ")"; break;
    case Kind::Timer: s << "Timer"; break;
    case Kind::HelpFile: s << (e.key != 0 ? "help file written" : "help file removed"); break;
    case Kind::EditorAnswer: s << "editor answers " << e.key; break;
    }
    if (e.kind >= Kind::MouseDown && e.kind <= Kind::MouseMove) {
        s << " button " << e.button << " shift " << e.shift << " at " << e.x << "," << e.y;
    }
    return s.str();
}

// The window before an event, as far as the properties need it.
struct Before {
    bool takVisible = false;
    Control* keyTarget = nullptr;
    Flag* question = nullptr;
    QString d1, d2, wynik;
    std::size_t messages = 0;
    Flag helpMode = 0;
    QString popUp;  // the pop-up's text, empty while hidden
    std::size_t editorStarts = 0;
    bool helpFile = false;
    // While the name question is open: the name and the profile's bytes.
    QString personName;
    QByteArray profile;
    QString reportFile;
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
    // The list's user for the event being sent, and what the list did.
    const std::vector<PersonsStep>* personsSteps = nullptr;
    PersonsRun personsRun;

    void UsePersonsList(PersonsDialog& d) {
        PersonsRun& r = personsRun;
        const Okienko& f = model.form;
        r = PersonsRun{true, Profile(), f.D1.caption, f.DT1.caption, f.D2.caption, f.Wynik.caption,
                       model.PersonName, d.persons};
        if (personsSteps != nullptr) {
            for (const PersonsStep& step : *personsSteps) {
                if (d.closed) break;
                switch (step.what) {
                case PersonsStep::Select: d.Select(step.slot); break;
                case PersonsStep::Type: d.TypeName(step.text); break;
                case PersonsStep::Zapisz: d.Click(d.form.Command3D1); break;
                case PersonsStep::Otworz: d.Click(d.form.Command3D2); break;
                case PersonsStep::Anuluj: d.Click(d.form.Command3D3); break;
                case PersonsStep::Key: {
                    int ch = step.ch;
                    d.KeyPress(d.focus, ch);
                    break;
                }
                case PersonsStep::Close: d.CloseRequest(); break;
                }
            }
        }
        r.outcome = d.closed ? d.outcome : PersonsDialog::Outcome::Cancelled;
        r.slot = d.SelectedSlot;
        r.typed = d.TypedName();
    }

    Window() {
        // Report files are named relative to the working folder: keep them
        // in a temporary one, with the proposed report file beside them.
        static const bool inFiles = QDir::setCurrent(Files().path()) &&
                                    QDir(Files().path()).mkpath(QStringLiteral("FOLDER.PRN"));
        (void)inFiles;
        platform.today = 36526 + 4567;  // a weekday in 2012
        platform.programPath = folder.filePath(QStringLiteral("kalvenrum"));
        SetHelpFile(true);
        model.messageObserver = [this](const QString& m) { messages.push_back(m); };
        platform.personsScript = [this](PersonsDialog& d) { UsePersonsList(d); };
        model.Load();
    }

    QString HelpFilePath() const { return folder.filePath(QStringLiteral("kalvenrum.TXT")); }
    bool HelpFileThere() const { return QFileInfo(HelpFilePath()).isFile(); }
    void SetHelpFile(bool there) {
        if (!there) {
            QFile::remove(HelpFilePath());
            return;
        }
        QFile file(HelpFilePath());
        if (file.open(QIODevice::WriteOnly)) file.write("POMOC\r\n");
    }

    // Sends the event; false when the view would not send it now.
    bool Send(const Event& e) {
        personsSteps = &e.persons;
        personsRun = PersonsRun{};
        Okienko& f = model.form;
        switch (e.kind) {
        case Kind::Press: {
            Control& c = ControlAt(f, e.control);
            if (!Usable(f, c)) return false;
            model.SetButtonValue(c, true);
            return true;
        }
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
        case Kind::DoubleClick:
        case Kind::Click: {
            Control& c = ControlAt(f, e.control);
            if (!Usable(f, c)) return false;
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
        case Kind::HelpFile: SetHelpFile(e.key != 0); return true;
        case Kind::EditorAnswer: platform.editorAnswer = static_cast<Platform::EditorStart>(e.key); return true;
        }
        return false;
    }

    Before Look() {
        Okienko& f = model.form;
        Before b{f.TakBtn.visible, KeyTarget(model), model.PendingQuestion(), f.D1.caption,
                 f.D2.caption, f.Wynik.caption, messages.size(), model.HelpMode,
                 model.HelpShowing() ? f.InneLabel.caption : QString(), platform.editorStarts.size(),
                 HelpFileThere(), QString(), QByteArray(), model.ReportFilePath};
        if (model.AskingPersonName == 1) {
            b.personName = model.PersonName;
            b.profile = Profile();
        }
        return b;
    }

    QByteArray Profile() const {
        QFile file(model.paths.profile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The event answered the open exit question with Tak.
    bool AnsweredTak(const Event& e, const Before& before) const {
        if (!before.takVisible) return false;
        if (e.kind == Kind::Press) return e.control == IndexOf(model.form, model.form.TakBtn);
        const bool windowKeys = before.keyTarget == nullptr || before.keyTarget == &model.form.Wykres;
        return e.kind == Kind::KeyPress && e.key == keys::kEnter && windowKeys;
    }
};

// ===== The generator ========================================================

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // The next event the user could give the window as it is now.
    Event Next(Window& w) {
        for (;;) {
            Event e = Draw(w);
            // The user says Tak now and then only, so that most sequences run
            // to their end.
            if (w.AnsweredTak(e, w.Look()) && Uniform(0, 29) != 0) continue;
            return e;
        }
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Uniform(0, static_cast<int>(v.size()) - 1))];
    }

    int AnyShift() {
        static const std::vector<int> shifts{0, 0, 0, keys::kAlt, keys::kAlt, keys::kShift,
                                             keys::kCtrl, keys::kAlt | keys::kShift,
                                             keys::kCtrl | keys::kAlt, 7};
        return Pick(shifts);
    }

    int AnyKey() {
        static const std::vector<int> table = [] {
            std::vector<int> k{keys::kEnter, keys::kEscape, keys::kSpace, keys::kHome};
            // The arrows step the dates: often, to reach the ends of the range.
            for (int i = 0; i < 4; ++i) {
                for (int arrow : {keys::kLeft, keys::kUp, keys::kRight, keys::kDown}) k.push_back(arrow);
            }
            for (int n = 1; n <= 12; ++n) k.push_back(keys::F(n));
            for (char c : std::string("UBZLCWPSDK")) k.push_back(c);
            return k;
        }();
        return Uniform(0, 4) == 0 ? Uniform(0, 255) : Pick(table);
    }

    int AnyChar() {
        switch (Uniform(0, 5)) {
        case 0:
        case 1: return keys::kEnter;
        case 2: return keys::kEscape;
        case 3: return Uniform(32, 126);
        case 4: return Uniform(0, 31);
        default: return Uniform(0, 0xFFFF);
        }
    }

    QString AnyText() {
        const auto& texts = HostileTexts();
        QString t = Pick(texts);
        if (Uniform(0, 3) == 0) {
            // A typing slip: a random character somewhere.
            const int at = Uniform(0, static_cast<int>(t.size()));
            t.insert(at, QChar(static_cast<char16_t>(Uniform(0, 0xFFFF))));
        }
        return t;
    }

    // A few clicks, names and keys in the list; often enough Zapisz or Otwórz.
    std::vector<PersonsStep> AnyPersonsSteps() {
        std::vector<PersonsStep> steps(static_cast<std::size_t>(Uniform(1, 5)));
        for (PersonsStep& step : steps) {
            const int roll = Uniform(0, 11);
            if (roll < 3) {
                step.what = PersonsStep::Select;
                step.slot = Uniform(1, kPersonSlots);
            } else if (roll < 5) {
                step.what = PersonsStep::Type;
                step.text = AnyText();
            } else if (roll < 7) {
                step.what = PersonsStep::Zapisz;
            } else if (roll < 9) {
                step.what = PersonsStep::Otworz;
            } else if (roll < 10) {
                step.what = PersonsStep::Anuluj;
            } else if (roll < 11) {
                step.what = PersonsStep::Key;
                step.ch = AnyChar();
            } else {
                step.what = PersonsStep::Close;
            }
        }
        return steps;
    }

    int AnyUsable(Okienko& f, bool pictureButtons) {
        std::vector<int> candidates;
        const auto controls = OkienkoControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& c = f.*(controls[i].member);
            if (c.design == nullptr || c.design->kind == ControlKind::Timer) continue;
            if ((c.design->kind == ControlKind::PictureButton) != pictureButtons) continue;
            if (Usable(f, c)) candidates.push_back(static_cast<int>(i));
        }
        return candidates.empty() ? -1 : Pick(candidates);
    }

    Event Draw(Window& w) {
        Okienko& f = w.model.form;
        Event e;
        // With a question open the user mostly types and confirms.
        if (Usable(f, f.PytajText) && Uniform(0, 1) == 0) {
            if (Uniform(0, 2) == 0) {
                e.kind = Kind::KeyPress;
                e.key = keys::kEnter;
            } else {
                e.kind = Kind::Text;
                e.text = AnyText();
                if (w.model.AskingReportFileName == 1 && Uniform(0, 2) != 0) e.text = Pick(ReportFileAnswers());
                if (w.model.AskingReportDayCount == 1 && Uniform(0, 2) != 0) e.text = Pick(DayCountAnswers());
            }
            return e;
        }
        if (ChartStep(f, w.model.ViewMode, e)) return e;
        // The pop-up is pressed often while it is up, and the instructions
        // asked for now and then.
        if (w.model.HelpShowing() && Uniform(0, 3) == 0) {
            e.kind = Kind::MouseDown;
            e.control = IndexOf(f, Uniform(0, 1) == 0 ? f.Inne : f.InneLabel);
            static const std::vector<int> buttons{keys::kLeftButton, keys::kRightButton, keys::kRightButton,
                                                  keys::kMiddleButton, 0};
            e.button = Pick(buttons);
            e.shift = Uniform(0, 7);
            return e;
        }
        if (Usable(f, f.PomocBtn) && Uniform(0, 15) == 0) {
            e.kind = Kind::Press;
            e.control = IndexOf(f, f.PomocBtn);
            return e;
        }
        // The list of persons now and then, with what the user does there.
        if (Uniform(0, 29) == 0) {
            e.kind = Kind::KeyDown;
            e.key = 'O';
            e.shift = Uniform(0, 5) == 0 ? AnyShift() : keys::kAlt;
            e.persons = AnyPersonsSteps();
            return e;
        }
        if (Uniform(0, 39) == 0) {
            e.kind = Uniform(0, 1) == 0 ? Kind::HelpFile : Kind::EditorAnswer;
            e.key = e.kind == Kind::HelpFile ? Uniform(0, 2) != 0 : Uniform(0, 3);
            return e;
        }
        const int roll = Uniform(0, 99);
        if (roll < 20) {
            e.kind = Kind::Press;
            e.control = AnyUsable(f, true);
        } else if (roll < 45) {
            static const std::vector<Kind> mouse{Kind::MouseDown, Kind::MouseDown, Kind::MouseUp,
                                                 Kind::MouseUp,   Kind::MouseMove, Kind::DoubleClick,
                                                 Kind::Click};
            e.kind = Pick(mouse);
            // Picture buttons take the press as their value; the rest of the
            // mouse goes to them too.
            e.control = AnyUsable(f, e.kind != Kind::MouseDown && Uniform(0, 3) == 0);
            // The person store's label, often: it saves on the right button
            // and loads on a double click.
            if (Usable(f, f.Tessware) && Uniform(0, 4) == 0) e.control = IndexOf(f, f.Tessware);
            static const std::vector<int> buttons{keys::kLeftButton, keys::kLeftButton,
                                                  keys::kRightButton, keys::kMiddleButton, 0, 7};
            e.button = Pick(buttons);
            e.shift = Uniform(0, 7);
            if (e.control >= 0) {
                const Control& c = ControlAt(f, e.control);
                e.x = Uniform(-200, c.width + 200);
                e.y = Uniform(-200, c.height + 200);
            }
        } else if (roll < 75) {
            static const std::vector<Kind> keyKinds{Kind::KeyDown, Kind::KeyPress, Kind::KeyUp};
            e.kind = Pick(keyKinds);
            e.key = e.kind == Kind::KeyPress ? AnyChar() : AnyKey();
            e.shift = AnyShift();
        } else if (roll < 90) {
            e.kind = Kind::Text;
            e.text = AnyText();
        } else if (roll < 95) {
            e.kind = Kind::Close;
            e.fromUser = Uniform(0, 1) == 1;
        } else {
            e.kind = Kind::Timer;
        }
        if (e.control < 0 && (e.kind == Kind::Press || (e.kind >= Kind::MouseDown && e.kind <= Kind::Click))) {
            e.kind = Kind::Timer;  // nothing on screen takes the mouse
        }
        return e;
    }

    // ----- Chart screen -----------------------------------------------------
    // On the summary the user often opens the chart; on the chart screen he
    // mostly tries its keys (the surface has them) and presses the surface.
    bool ChartStep(Okienko& f, Flag viewMode, Event& e) {
        if (Usable(f, f.WykresBtn) && Uniform(0, 2) == 0) {
            e.kind = Kind::Press;
            e.control = IndexOf(f, f.WykresBtn);
            return true;
        }
        if (viewMode != 2 || Uniform(0, 2) == 0) return false;
        if (Uniform(0, 4) == 0 && Usable(f, f.Wykres)) {
            e.kind = Uniform(0, 1) == 0 ? Kind::MouseDown : Kind::MouseUp;
            e.control = IndexOf(f, f.Wykres);
            static const std::vector<int> buttons{keys::kLeftButton, keys::kRightButton, keys::kMiddleButton};
            e.button = Pick(buttons);
            e.x = Uniform(0, f.Wykres.width);
            e.y = Uniform(0, f.Wykres.height);
            return true;
        }
        // The surface's own keys, the window's keys it does not take, and
        // the release of the keys that hold the forecast up.
        static const std::vector<std::pair<int, int>> chartKeys{
            {keys::F(1), 0},          {keys::F(5), 0},          {keys::F(8), 0},
            {keys::F(4), keys::kAlt}, {'P', keys::kAlt},        {'S', keys::kAlt},
            {'D', keys::kAlt},        {'D', keys::kAlt},        {keys::F(6), 0},
            {'K', keys::kAlt},        {keys::F(2), 0},          {keys::kLeft, 0},
            {keys::F(10), 0},         {'C', keys::kAlt},
        };
        const auto& [key, shift] = Pick(chartKeys);
        e.kind = Uniform(0, 2) == 0 ? Kind::KeyUp : Kind::KeyDown;
        e.key = key;
        e.shift = Uniform(0, 4) == 0 ? AnyShift() : shift;
        return true;
    }

    std::mt19937 rng_;
};

// ===== Properties ===========================================================

// Checked after every event; an empty result means the property holds.
using Check = std::function<std::string(Window&, const Event&, const Before&)>;

std::string QuitOnlyOnTak(Window& w, const Event& e, const Before& before) {
    if (w.platform.quitCalls == 0) return {};
    if (w.platform.quitCalls > 1) return "Quit called more than once";
    if (!w.AnsweredTak(e, before)) return "Quit called without Tak";
    return {};
}

// Empty, or a date text in its normal form inside the supported years.
std::string SupportedDateText(const Control& c) {
    if (c.caption.isEmpty()) return {};
    const auto day = ParseDate(c.caption);
    if (day && *day >= kFirstSupportedDay && *day <= kLastSupportedDay && FormatDate(*day) == c.caption) {
        return {};
    }
    return c.name().toStdString() + " holds \"" + c.caption.toStdString() + "\"";
}

std::string BirthPanelValid(Window& w, const Event&, const Before&) {
    return SupportedDateText(w.model.form.D1);
}

// The computation date once a birth date is known.
std::string ComputationPanelValidWithBirthDate(Window& w, const Event&, const Before&) {
    if (w.model.form.D1.caption.isEmpty()) return {};
    return SupportedDateText(w.model.form.D2);
}

std::string ComputationPanelValid(Window& w, const Event&, const Before&) {
    return SupportedDateText(w.model.form.D2);
}

std::string NoBirthDateNoReadout(Window& w, const Event&, const Before&) {
    const Okienko& f = w.model.form;
    if (!f.D1.caption.isEmpty()) return {};
    const auto day = ParseDate(f.D2.caption);
    if (!day || FormatDate(*day) != f.D2.caption) return "D2 holds \"" + f.D2.caption.toStdString() + "\"";
    if (f.Wynik.caption != kNoData) return "Wynik holds \"" + f.Wynik.caption.toStdString() + "\" without a birth date";
    return {};
}

std::string DatePanelsValid(Window& w, const Event& e, const Before& b) {
    std::string what = BirthPanelValid(w, e, b);
    return what.empty() ? ComputationPanelValid(w, e, b) : what;
}

std::string DayOfLifeValid(Window& w, const Event&, const Before&) {
    const QString& wynik = w.model.form.Wynik.caption;
    if (wynik == kNoData) return {};
    bool ok = false;
    const long long n = wynik.toLongLong(&ok);
    if (ok && n > 0 && QString::number(n) == wynik) return {};
    return "Wynik holds \"" + wynik.toStdString() + "\"";
}

std::string OneQuestionAtATime(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    const int open = m.AskingBirthDate + m.AskingComputationDate + m.AskingReportFileName +
                     m.AskingReportDayCount + m.AskingPersonName;
    for (Flag flag : {m.AskingBirthDate, m.AskingComputationDate, m.AskingReportFileName,
                      m.AskingReportDayCount, m.AskingPersonName}) {
        if (flag != 0 && flag != 1) return "a question flag holds " + std::to_string(flag);
    }
    if (open > 1) return std::to_string(open) + " question flags are 1";
    return {};
}

std::string OneArrowPerCycle(Window& w, const Event&, const Before&) {
    Okienko& f = w.model.form;
    if (w.model.ViewMode != 0) return {};
    const std::array<std::array<const Control*, 3>, 3> rows{{
        {&f.FizPodklad, &f.FizUp, &f.FizDown},
        {&f.EmoPodklad, &f.EmoUp, &f.EmoDown},
        {&f.IntPodklad, &f.IntUp, &f.IntDown},
    }};
    for (const auto& row : rows) {
        if (!Shown(f, *row[0])) continue;
        if (row[1]->visible == row[2]->visible) {
            return row[0]->name().toStdString() + (row[1]->visible ? " shows both arrows" : " shows no arrow");
        }
    }
    return {};
}

// The chart screen shows one chart on its surface, and the surface is up
// only there (the timer takes it down).
std::string ChartScreenConsistent(Window& w, const Event& e, const Before&) {
    const WindowModel& m = w.model;
    const Okienko& f = m.form;
    if (m.ViewMode != 2) {
        if (m.ChartShown != 0) return "ChartShown is 1 off the chart screen";
        if (e.kind == Kind::Timer && f.Wykres.visible) return "the timer left Wykres up";
        return {};
    }
    if (m.ChartShown != 1) return "ChartShown is not 1 on the chart screen";
    if (!Shown(f, f.Wykres)) return "Wykres hidden on the chart screen";
    if (f.WykresBtn.visible) return "WykresBtn shown on the chart screen";
    if (!f.PodsumujBtn.visible || f.PodsumujBtn.left != f.WykresBtn.left || f.PodsumujBtn.top != f.WykresBtn.top) {
        return "PodsumujBtn is not in the chart button's place";
    }
    if (f.Wykres.left != 265 || f.Wykres.top != 790 || f.Wykres.width != 7640 || f.Wykres.height != 2555) {
        return "Wykres is not over the summary panel";
    }
    std::array<int, 6> parts{};
    for (const chart::Stroke& s : m.WykresDrawing) ++parts[static_cast<std::size_t>(s.part)];
    if (parts != std::array<int, 6>{1, 31, 1, 97, 361, 721}) {
        return "the surface holds " + std::to_string(m.WykresDrawing.size()) + " strokes, not one chart";
    }
    return {};
}

// A date answer confirmed in the answer box ends in one of three ways: a
// date message, the date it names in its panel, or nothing at all.
std::string AnswerTakenOrReported(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    const bool birth = before.question == &m.AskingBirthDate;
    if (!birth && before.question != &m.AskingComputationDate) return {};
    if (m.PendingQuestion() == before.question) return {};  // still open
    Okienko& f = m.form;
    const QString answer = f.PytajText.caption;
    const std::string quoted = "the answer \"" + answer.left(40).toStdString() + "\"";
    const bool unchanged =
        f.D1.caption == before.d1 && f.D2.caption == before.d2 && f.Wynik.caption == before.wynik;

    if (w.messages.size() == before.messages) {
        // Cancelled, or ignored, or taken as the date it names.
        if (unchanged) return {};
        const auto day = ParseDate(answer);
        const Control& panel = birth ? f.D1 : f.D2;
        if (day && panel.caption == FormatDate(*day)) return {};
        return quoted + " left " + panel.name().toStdString() + " at \"" + panel.caption.toStdString() +
               "\" without a message";
    }
    // The message this answer gave is the one the panel shows.
    const QString& message = f.KomunikatLabel.caption;
    if (m.MessageShown != 1 || !f.KomunikatLabel.visible || message != w.messages.back() ||
        !message.startsWith(LineBreak)) {
        return quoted + " gave the message \"" + w.messages.back().toStdString() + "\" but the panel shows \"" +
               message.toStdString() + "\"";
    }
    // Every rejected answer leaves both dates and the readout as they were.
    if (message == BadDateMessage() && !unchanged) return quoted + " is no date but changed the readout";
    return {};
}

// HelpMode is 1 only while the pop-up is up and left-aligned, and the
// instructions are never up without it.
std::string HelpModeOnlyWithInstructions(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    const Okienko& f = m.form;
    if (m.HelpMode != 0 && m.HelpMode != 1) return "HelpMode holds " + std::to_string(m.HelpMode);
    if (m.HelpMode == 1 && !m.HelpShowing()) return "HelpMode is 1 with the pop-up hidden";
    if (m.HelpMode == 1 && f.InneLabel.align != Align::Left) return "HelpMode is 1 with a centred pop-up";
    if (m.HelpShowing() && f.InneLabel.caption == InstructionText() && m.HelpMode != 1) {
        return "the instructions are up with HelpMode 0";
    }
    return {};
}

// The name question ends stored or cancelled: OK stores the birth date shown
// under the name in capitals, Anuluj leaves the profile and the name alone.
std::string PersonAnswerStoredOrCancelled(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    if (before.question != &m.AskingPersonName || m.AskingPersonName == 1) return {};
    const QByteArray profile = w.Profile();
    if (profile == before.profile && m.PersonName == before.personName) return {};  // cancelled
    QString name = m.form.PytajText.caption.toUpper();
    if (name == QString::fromUtf8("IMIĘ NAZWISKO")) name = QStringLiteral("PODSUMOWANIE");
    const QString& path = m.paths.profile;
    const QString kalvo = QStringLiteral("Kalvo");
    const QString data = ReadProfileString(path, kalvo, QStringLiteral("Data"), QStringLiteral("-"));
    const QString weekday = ReadProfileString(path, kalvo, QString::fromUtf8("DzieńTygodnia"), QStringLiteral("-"));
    if (m.PersonName != name) return "the name became \"" + m.PersonName.toStdString() + "\"";
    if (data != m.form.D1.caption || weekday != m.form.DT1.caption || data.isEmpty()) {
        return "the profile holds \"" + data.toStdString() + "\", \"" + weekday.toStdString() + "\" for D1 \"" +
               m.form.D1.caption.toStdString() + "\"";
    }
    return {};
}

// The list of persons ends in one of three ways: Zapisz stores the person
// shown in the slot (or, without a birth date, says so and stores nothing),
// Otwórz loads a slot that holds a person, anything else changes nothing.
std::string PersonsListStoresLoadsOrChangesNothing(Window& w, const Event&, const Before&) {
    const PersonsRun& r = w.personsRun;
    if (!r.ran) return {};
    WindowModel& m = w.model;
    const Okienko& f = m.form;
    const QByteArray profile = w.Profile();
    const bool windowAsBefore = f.D1.caption == r.d1 && f.DT1.caption == r.dt1 && f.D2.caption == r.d2 &&
                                f.Wynik.caption == r.wynik && m.PersonName == r.personName;
    const std::string slot = "slot " + std::to_string(r.slot);
    switch (r.outcome) {
    case PersonsDialog::Outcome::Cancelled:
        if (profile != r.profile) return "the list closed without Zapisz and changed the profile";
        if (!windowAsBefore) return "the list closed without Otwórz and changed the window";
        return {};
    case PersonsDialog::Outcome::Save: {
        if (r.wynik == kNoData) {
            if (profile != r.profile || !windowAsBefore) return "Zapisz without a birth date changed something";
            if (m.MessageShown != 1 || f.KomunikatLabel.caption != NoBirthDateMessage()) {
                return "Zapisz without a birth date did not say so";
            }
            return {};
        }
        const QString name = StoredNameOf(r.typed);
        // The file keeps what Windows-1250 can hold of the name, trimmed.
        ProfileText asStored;
        asStored.SetValue(u"Kalvo", QStringLiteral("Osoba"), name);
        const QString storedName = asStored.Value(u"Kalvo", u"Osoba").value_or(QString());
        const auto now = ReadPersonSlots(m.paths.profile);
        for (int n = 1; n <= kPersonSlots; ++n) {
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
        if (m.PersonName != name) return "Zapisz left the name \"" + m.PersonName.toStdString() + "\"";
        if (f.D1.caption != r.d1 || f.D2.caption != r.d2 || f.Wynik.caption != r.wynik) {
            return "Zapisz changed the readout";
        }
        return {};
    }
    case PersonsDialog::Outcome::Open: {
        const StoredPerson& p = r.persons[static_cast<std::size_t>(r.slot - 1)];
        if (!HoldsPerson(p)) return "Otwórz opened the empty " + slot;
        if (profile != r.profile) return "Otwórz changed the profile";
        if (f.D1.caption != p.birth || f.DT1.caption != p.weekday || m.PersonName != p.name) {
            return "Otwórz of " + slot + " shows \"" + f.D1.caption.toStdString() + "\", \"" +
                   m.PersonName.toStdString() + "\"";
        }
        return {};
    }
    }
    return {};
}

// The alignment flags live only between their setter and ShowHelp.
std::string AlignmentFlagsCleared(Window& w, const Event&, const Before&) {
    const WindowModel& m = w.model;
    if (m.LegendShown != 0 || m.FreewareShown != 0 || m.AboutShown != 0) {
        return "LegendShown/FreewareShown/AboutShown left at " + std::to_string(m.LegendShown) + "/" +
               std::to_string(m.FreewareShown) + "/" + std::to_string(m.AboutShown);
    }
    return {};
}

bool OnPopUp(const Window& w, const Event& e) {
    return e.kind == Kind::MouseDown &&
           (e.control == IndexOf(w.model.form, w.model.form.Inne) ||
            e.control == IndexOf(w.model.form, w.model.form.InneLabel));
}

// The editor starts only on a right press on the instructions with the help
// file there, with that file; such a press starts it or says why not, and
// leaves the instructions up or reports in the message panel.
std::string EditorOnlyFromTheInstructions(Window& w, const Event& e, const Before& before) {
    const std::size_t started = w.platform.editorStarts.size() - before.editorStarts;
    const bool asked = OnPopUp(w, e) && e.button == keys::kRightButton && before.helpMode == 1;
    if (!asked || !before.helpFile) {
        if (started != 0) return "the editor started without a right press on the instructions";
        if (asked && (w.messages.size() == before.messages || w.model.HelpMode != 0)) {
            return "a right press without the help file did not report it";
        }
        return {};
    }
    if (started != 1) return "a right press on the instructions started the editor " + std::to_string(started) + " times";
    if (w.platform.editorStarts.back() != w.HelpFilePath()) {
        return "the editor got \"" + w.platform.editorStarts.back().toStdString() + "\"";
    }
    const bool reported = w.messages.size() > before.messages;
    const bool up = w.model.HelpMode == 1 && w.model.form.InneLabel.caption == before.popUp;
    const bool quiet = w.platform.editorAnswer == Platform::EditorStart::Started ||
                       w.platform.editorAnswer == Platform::EditorStart::Failed;
    if (quiet ? !up || reported : up || !reported) {
        return "after the editor's answer " + std::to_string(static_cast<int>(w.platform.editorAnswer)) +
               " the instructions are " + (up ? "up" : "down") + (reported ? " with" : " without") + " a message";
    }
    return {};
}

// Report files are named relative to the working folder and stay below it.
std::string ReportFilesStayInTheFolder(Window& w, const Event&, const Before&) {
    const QString& path = w.model.ReportFilePath;
    if (path.isEmpty()) return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.startsWith(Files().path() + QStringLiteral("/"))) return {};
    return "the report file \"" + absolute.toStdString() + "\" lies outside the working folder";
}

// The table is written inside one event: its progress display is never left
// on screen, and the logo comes back unless a message stands in its place.
std::string ProgressDisplayIsGoneAfterEveryEvent(Window& w, const Event&, const Before&) {
    const Okienko& f = w.model.form;
    if (f.BelkaDown.visible || f.BelkaUp.visible) return "the progress bar stays on screen";
    if (f.NagrywamLabel.visible && !f.NagrywamLabel.caption.isEmpty()) return "the progress text stays on screen";
    if (w.model.ReportWriting) return "the report is still writing";
    return {};
}

// A confirmed day count ends in a written report (its file complete, its
// last day of life remembered), or in a refusal whose file is gone, or in
// nothing at all with the file left as it was.
std::string DayCountAnswerEndsCleanly(Window& w, const Event&, const Before& before) {
    WindowModel& m = w.model;
    if (before.question != &m.AskingReportDayCount || m.PendingQuestion() == before.question) return {};
    if (m.AskingReportDayCount == 1) return {};
    const QString path = m.ReportFilePath;
    const bool written = w.messages.size() > before.messages &&
                         w.messages.back().startsWith(QStringLiteral("\r\nBiorytm nagrany do pliku  \r\n"));
    QFile file(path);
    if (written) {
        if (!file.open(QIODevice::ReadOnly)) return "the report \"" + path.toStdString() + "\" is missing";
        const QByteArray bytes = file.readAll();
        if (!bytes.endsWith(QByteArray("KALVENRUM -+\r\n\x0c\r\n"))) return "the report does not end as it should";
        static const QRegularExpression row(QStringLiteral("\r\n\\| +(\\d+) \\| "));
        QRegularExpressionMatchIterator it = row.globalMatch(QString::fromLatin1(bytes));
        QString last;
        while (it.hasNext()) last = it.next().captured(1);
        if (!last.isEmpty() && m.LastReportDayOfLife != last.toLongLong()) {
            return "the last day of life " + std::to_string(m.LastReportDayOfLife) + " is not the last row's " +
                   last.toStdString();
        }
        return {};
    }
    const bool refused = w.messages.size() > before.messages;
    if (refused || m.MessageShown == 0) {
        // A refusal, or an empty answer: the file goes. Past 31-12-9999 it stays
        // with its header line alone.
        if (!file.exists()) return {};
        if (!file.open(QIODevice::ReadOnly)) return "the report \"" + path.toStdString() + "\" cannot be read";
        if (!refused && file.readAll().count("\r\n") == 1) return {};
        return "a refused day count left \"" + path.toStdString() + "\" behind";
    }
    return {};
}

// A press on a notice shows it, unless it is the right button or the
// instructions are up: then the pop-up stays as it was.
std::string NoticesShowOnPress(Window& w, const Event& e, const Before& before) {
    if (e.kind != Kind::MouseDown) return {};
    const Okienko& f = w.model.form;
    QString text;
    Align align = Align::Center;
    if (e.control == IndexOf(f, f.Freeware)) {
        text = FreewareNotice();
        align = Align::Left;
    } else if (e.control == IndexOf(f, f.WersjaLabel)) {
        text = AboutText();
        align = Align::Left;
    } else if (e.control == IndexOf(f, f.Logo)) {
        text = e.shift == keys::kShift ? GreetingText() : DedicationText();
    } else {
        return {};
    }
    const QString now = w.model.HelpShowing() ? f.InneLabel.caption : QString();
    if (e.button == keys::kRightButton || before.helpMode == 1) {
        return now == before.popUp ? std::string() : "a press that shows nothing changed the pop-up";
    }
    if (now != text) return "the pop-up shows \"" + now.left(40).toStdString() + "\"";
    if (f.InneLabel.align != align) return "the notice has the wrong alignment";
    return {};
}

// The editor is closed once, at the exit, before the program ends.
std::string EditorClosedAtExit(Window& w, const Event&, const Before&) {
    if (w.platform.editorCloses != w.platform.quitCalls) {
        return "the editor was closed " + std::to_string(w.platform.editorCloses) + " times, Quit called " +
               std::to_string(w.platform.quitCalls) + " times";
    }
    if (w.platform.quit && !w.platform.editorClosedBeforeQuit) return "the editor was closed after Quit";
    return {};
}

// ===== Running and cutting down sequences ===================================

constexpr int kSequences = 300;
constexpr int kEventsPerSequence = 200;

struct Failure {
    std::vector<Event> events;  // the events sent, the failing one last
    std::string what;
};

// Sends the events and checks after each one; stops at the first failure or
// when the program has ended.
std::optional<Failure> Replay(const std::vector<Event>& events, const Check& check, Window& w) {
    std::vector<Event> sent;
    for (const Event& e : events) {
        const Before before = w.Look();
        if (!w.Send(e)) continue;
        sent.push_back(e);
        if (std::string what = check(w, e, before); !what.empty()) return Failure{sent, what};
        if (w.platform.quit) break;
    }
    return std::nullopt;
}

// Runs the way back to the main screen after the events; "" when it gets
// there without ending the program.
std::string WayBack(Window& w);

std::optional<Failure> ReplayWithWayBack(const std::vector<Event>& events, Window& w) {
    const Check quit = QuitOnlyOnTak;
    if (auto failure = Replay(events, quit, w)) return failure;
    if (w.platform.quit) return std::nullopt;
    if (std::string what = WayBack(w); !what.empty()) return Failure{events, what};
    return std::nullopt;
}

// Drops events as long as the fault still shows.
template <typename Fails>
std::vector<Event> CutDown(std::vector<Event> events, Fails fails) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size();) {
            std::vector<Event> shorter = events;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                          shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            if (fails(shorter)) {
                events = std::move(shorter);
            } else {
                at += chunk;
            }
        }
    }
    return events;
}

std::string Report(unsigned seed, const std::vector<Event>& events, const std::string& what) {
    std::ostringstream s;
    s << "seed " << seed << ": " << what << " after\n";
    for (const Event& e : events) s << "  " << Describe(e) << "\n";
    return s.str();
}

// The events of one seed, drawn against the window as it goes.
std::vector<Event> Draw(unsigned seed) {
    Window w;
    Generator gen(seed);
    std::vector<Event> events;
    for (int i = 0; i < kEventsPerSequence && !w.platform.quit; ++i) {
        Event e = gen.Next(w);
        w.Send(e);
        events.push_back(std::move(e));
    }
    return events;
}

const std::vector<std::vector<Event>>& AllSequences() {
    static const std::vector<std::vector<Event>> all = [] {
        std::vector<std::vector<Event>> s;
        for (int seed = 0; seed < kSequences; ++seed) s.push_back(Draw(static_cast<unsigned>(seed)));
        return s;
    }();
    return all;
}

void ExpectHolds(const Check& check) {
    const auto& all = AllSequences();
    for (std::size_t seed = 0; seed < all.size(); ++seed) {
        auto w = std::make_unique<Window>();
        const auto failure = Replay(all[seed], check, *w);
        if (!failure) continue;
        const auto fails = [&](const std::vector<Event>& events) {
            Window again;
            return Replay(events, check, again).has_value();
        };
        const std::vector<Event> shortest = CutDown(failure->events, fails);
        Window again;
        const auto last = Replay(shortest, check, again);
        ADD_FAILURE() << Report(static_cast<unsigned>(seed), shortest, last ? last->what : failure->what);
        return;
    }
}

std::string WayBack(Window& w) {
    WindowModel& m = w.model;
    Okienko& f = m.form;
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
    w.Send(ok);
    if (w.platform.quitCalls != 0) return "the way back ended the program";
    std::string where;
    if (m.ViewMode != 0) where += " ViewMode " + std::to_string(m.ViewMode) + ";";
    if (f.PodsumujTytul.visible) where += " PodsumujTytul shown;";
    if (!Shown(f, f.D1Btn)) where += " D1Btn hidden;";
    if (!f.D1Btn.enabled) where += " D1Btn disabled;";
    if (f.TakBtn.visible) where += " exit question open;";
    if (m.PendingQuestion() != nullptr) where += " question open;";
    if (m.HelpMode != 0) where += " instructions up;";
    return where.empty() ? std::string() : "Esc, Esc, OKBtnKom did not reach the main screen:" + where;
}

// ===== The properties =======================================================

TEST(EventSequences, WindowEndsOnlyOnTak) { ExpectHolds(QuitOnlyOnTak); }

TEST(EventSequences, BirthPanelHoldsASupportedDate) { ExpectHolds(BirthPanelValid); }

TEST(EventSequences, ComputationPanelHoldsASupportedDateWithABirthDate) {
    ExpectHolds(ComputationPanelValidWithBirthDate);
}

// Without a birth date the computation date is kept as it was answered, even
// a year before 1584 (the range rules judge it once a birth date is known),
// but it is always a date in its normal form and nothing is computed from it.
TEST(EventSequences, WithoutBirthDateTheComputationDateIsADateAndNothingIsComputed) {
    ExpectHolds(NoBirthDateNoReadout);
}

TEST(EventSequences, DayOfLifeIsUnknownOrPositive) { ExpectHolds(DayOfLifeValid); }

TEST(EventSequences, AtMostOneQuestionIsOpen) { ExpectHolds(OneQuestionAtATime); }

TEST(EventSequences, EveryShownCycleHasOneArrow) { ExpectHolds(OneArrowPerCycle); }

TEST(EventSequences, DateAnswersAreTakenReportedOrIgnored) { ExpectHolds(AnswerTakenOrReported); }

TEST(EventSequences, TheChartScreenShowsOneChart) { ExpectHolds(ChartScreenConsistent); }
TEST(EventSequences, HelpModeOnlyWhileTheInstructionsAreUp) { ExpectHolds(HelpModeOnlyWithInstructions); }

TEST(EventSequences, AlignmentFlagsAreClearedByEveryText) { ExpectHolds(AlignmentFlagsCleared); }

TEST(EventSequences, EditorStartsOnlyFromTheInstructions) { ExpectHolds(EditorOnlyFromTheInstructions); }

TEST(EventSequences, NoticesShowOnALeftOrMiddlePress) { ExpectHolds(NoticesShowOnPress); }

TEST(EventSequences, EditorIsClosedOnlyAtTheExit) { ExpectHolds(EditorClosedAtExit); }

TEST(EventSequences, PersonAnswersAreStoredOrCancelled) { ExpectHolds(PersonAnswerStoredOrCancelled); }

TEST(EventSequences, ReportFilesStayInTheWorkingFolder) { ExpectHolds(ReportFilesStayInTheFolder); }

TEST(EventSequences, ProgressDisplayIsGoneAfterEveryEvent) { ExpectHolds(ProgressDisplayIsGoneAfterEveryEvent); }

TEST(EventSequences, DayCountAnswersEndInAReportARefusalOrNothing) { ExpectHolds(DayCountAnswerEndsCleanly); }

TEST(EventSequences, PersonsListStoresLoadsOrChangesNothing) { ExpectHolds(PersonsListStoresLoadsOrChangesNothing); }

TEST(EventSequences, EscEscOkLeadBackToTheMainScreen) {
    const auto& all = AllSequences();
    for (std::size_t seed = 0; seed < all.size(); ++seed) {
        Window w;
        const auto failure = ReplayWithWayBack(all[seed], w);
        if (!failure) continue;
        const auto fails = [](const std::vector<Event>& events) {
            Window again;
            return ReplayWithWayBack(events, again).has_value();
        };
        const std::vector<Event> shortest = CutDown(failure->events, fails);
        Window again;
        const auto last = ReplayWithWayBack(shortest, again);
        ADD_FAILURE() << Report(static_cast<unsigned>(seed), shortest, last ? last->what : failure->what);
        return;
    }
}

// The sequences reach the screens and questions the properties speak of;
// without that the properties above would hold trivially.
TEST(EventSequences, SequencesVisitEveryScreenAndQuestion) {
    bool summary = false, chart = false, birth = false, computation = false, exitQuestion = false,
         computed = false, tak = false, chartKeys = false, chartPress = false,
         personAsked = false, personStored = false, personLoaded = false,
         reportName = false, reportDays = false, reportWritten = false;
    bool listStored = false, listRefused = false, listOpened = false, listCancelled = false;
    bool instructions = false, editor = false, fileMissing = false, editorMissing = false,
         freeware = false, about = false, greeting = false, dedication = false;
    int fullLength = 0;
    for (const auto& events : AllSequences()) {
        Window w;
        const Check look = [&](Window& win, const Event& e, const Before& before) {
            chartKeys |= e.kind == Kind::KeyDown && before.keyTarget == &win.model.form.Wykres;
            chartPress |= e.kind == Kind::MouseDown && e.control == IndexOf(win.model.form, win.model.form.Wykres);
            summary |= win.model.ViewMode == 1;
            chart |= win.model.ViewMode == 2;
            birth |= win.model.AskingBirthDate == 1;
            computation |= win.model.AskingComputationDate == 1;
            exitQuestion |= win.model.YesNoPending == 1;
            computed |= win.model.form.Wynik.caption != kNoData;
            instructions |= win.model.HelpMode == 1;
            editor |= !win.platform.editorStarts.empty();
            const QString& message = win.model.form.KomunikatLabel.caption;
            fileMissing |= win.model.MessageShown == 1 && message.contains(QStringLiteral("kalvenrum.TXT"));
            editorMissing |= win.model.MessageShown == 1 && message.contains(QStringLiteral("NOTEPAD.EXE"));
            const QString popUp = win.model.HelpShowing() ? win.model.form.InneLabel.caption : QString();
            freeware |= popUp == FreewareNotice();
            about |= popUp == AboutText();
            greeting |= popUp == GreetingText();
            dedication |= popUp == DedicationText();
            personAsked |= win.model.AskingPersonName == 1;
            personLoaded |= win.model.form.D1.caption == QStringLiteral("01-01-50");
            reportName |= win.model.AskingReportFileName == 1;
            reportDays |= win.model.AskingReportDayCount == 1;
            reportWritten |= win.model.LastReportDayOfLife != 0;
            const PersonsRun& r = win.personsRun;
            const bool saved = r.ran && r.outcome == PersonsDialog::Outcome::Save;
            listStored |= saved && r.wynik != kNoData;
            listRefused |= saved && r.wynik == kNoData;
            listOpened |= r.ran && r.outcome == PersonsDialog::Outcome::Open;
            listCancelled |= r.ran && r.outcome == PersonsDialog::Outcome::Cancelled;
            return std::string();
        };
        Replay(events, look, w);
        personStored |= w.Profile().contains("Osoba=");
        tak |= w.platform.quit;
        if (!w.platform.quit) ++fullLength;
    }
    EXPECT_TRUE(summary);
    EXPECT_TRUE(chart);
    EXPECT_TRUE(birth);
    EXPECT_TRUE(computation);
    EXPECT_TRUE(exitQuestion);
    EXPECT_TRUE(computed);
    EXPECT_TRUE(tak);
    EXPECT_TRUE(chartKeys);
    EXPECT_TRUE(chartPress);
    EXPECT_TRUE(instructions);
    EXPECT_TRUE(editor);
    EXPECT_TRUE(fileMissing);
    EXPECT_TRUE(editorMissing);
    EXPECT_TRUE(freeware);
    EXPECT_TRUE(about);
    EXPECT_TRUE(greeting);
    EXPECT_TRUE(dedication);
    EXPECT_TRUE(personAsked);
    EXPECT_TRUE(personStored);
    EXPECT_TRUE(personLoaded);
    EXPECT_TRUE(reportName);
    EXPECT_TRUE(reportDays);
    EXPECT_TRUE(reportWritten);
    EXPECT_TRUE(listStored);
    EXPECT_TRUE(listRefused);
    EXPECT_TRUE(listOpened);
    EXPECT_TRUE(listCancelled);
    EXPECT_GT(fullLength, kSequences / 2);
}

// ===== Every hostile answer, one at a time ==================================

struct AnswerCase {
    const char* button;
    bool birth;
};

TEST(EventSequences, EveryHostileAnswerIsTakenReportedOrIgnored) {
    for (const AnswerCase q : {AnswerCase{"D1Btn", true}, AnswerCase{"D2Btn", false}}) {
        for (const QString& text : HostileTexts()) {
            SCOPED_TRACE(std::string(q.button) + " \"" + text.left(40).toStdString() + "\"");
            Window w;
            WindowModel& m = w.model;
            Okienko& f = m.form;
            // A known birth date first, so that the computation date counts.
            m.PressButton(f.D1Btn);
            m.TextChanged(f.PytajText, QStringLiteral("15-06-1975"));
            m.PressButton(f.OKBtn);
            ASSERT_EQ(f.D1.caption, QStringLiteral("15-06-75"));

            m.PressButton(*FindControl(f, q.button));
            ASSERT_EQ(m.focus, &f.PytajText);
            const Before before = w.Look();
            Event type;
            type.kind = Kind::Text;
            type.text = text;
            ASSERT_TRUE(w.Send(type));
            Event enter;
            enter.kind = Kind::KeyPress;
            enter.key = keys::kEnter;
            w.Send(enter);

            EXPECT_EQ(m.PendingQuestion(), nullptr);
            EXPECT_FALSE(f.PytajText.visible);
            EXPECT_EQ(AnswerTakenOrReported(w, enter, before), "");
            EXPECT_EQ(DatePanelsValid(w, enter, before), "");
            EXPECT_EQ(DayOfLifeValid(w, enter, before), "");
            EXPECT_EQ(WayBack(w), "");
            EXPECT_FALSE(w.platform.quit);
        }
    }
}

}  // namespace
}  // namespace kalvenrum::testing
