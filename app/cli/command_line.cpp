// The command-line readout. It drives the same window model as the window:
// the date questions are answered through the question panel, the readout
// is recomputed there, and the lines are read back from the captions, so the
// command line and the window cannot disagree.
#include "command_line.h"

#include "biorhythm/cycles.h"
#include "biorhythm/forecast.h"
#include "calendar/calendar.h"
#include "dates/date_entry.h"
#include "export/report.h"
#include "export/standard_dialog.h"
#include "persons/stored_persons.h"
#include "persons/user_folders.h"
#include "text/text.h"
#include "chart_png.h"
#include "headless_platform.h"
#include "readout_json.h"
#include "window_model.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <optional>

namespace kalvenrum {
namespace {

const QString kVersion = QStringLiteral("Kalvenrum 1.67");

const QString kHelp = QStringLiteral(
    "Użycie: kalvenrum --birth DATA [--date DATA] [OPCJE]\n"
    "\n"
    "Bez argumentów otwiera okno programu.\n"
    "\n"
    "  --birth DATA       data urodzenia: DZIEŃ-MIESIĄC-ROK, oddzielane spacją,\n"
    "                     pauzą lub przecinkiem (np. 15-06-1975, \"15 6 75\")\n"
    "  --date DATA        data biorytmu (domyślnie dzisiejsza)\n"
    "  --person OSOBA     zamiast --birth: data urodzenia osoby zapisanej\n"
    "                     w pliku .INI (bieżącej albo z listy Użytkownicy,\n"
    "                     wielkość liter bez znaczenia)\n"
    "\n"
    "Bez dalszych opcji wypisuje odczyt dnia: daty, dzień życia, trzy biorytmy\n"
    "z tendencją i oceną, charakterystykę dnia, średnią, znak zodiaku i wiek.\n"
    "\n"
    "  --json             odczyt dnia jako JSON (UTF-8, daty ISO 8601, procenty\n"
    "                     jako liczby i jako teksty z okna); z --days N: N dni\n"
    "                     od daty biorytmu\n"
    "  --critical         dni krytyczne od daty biorytmu (domyślnie 31 dni,\n"
    "                     --days N: N dni); z --json jako JSON\n"
    "  --chart PLIK.png   rysuje wykres z ekranu 'Wykres' do pliku PNG\n"
    "  --scale K          wykres K razy większy (1 do 16, domyślnie 1)\n"
    "\n"
    "  --report PLIK      nagrywa biorytm do pliku, jak przycisk 'Do pliku':\n"
    "                     PLIK to odpowiedź na pytanie o nazwę pliku (nazwa\n"
    "                     pliku wielkimi literami, z rozszerzeniem .PRN, jeśli\n"
    "                     nie ma trzyliterowego, najwyżej 8 znaków przed nim;\n"
    "                     folder zostaje, jak go podano; ~/ to folder domowy)\n"
    "  --days ODPOWIEDŹ   odpowiedź na pytanie o liczbę dni (domyślnie 48):\n"
    "                     liczba od 1 do 36500 od daty biorytmu, R - cały\n"
    "                     następny rok, M - cały następny miesiąc\n"
    "  --standard S       w oknie 'Standard polskich znaków' wybiera latin2,\n"
    "                     mazovia lub plain (bez polskich znaków) i naciska\n"
    "                     'Konwersja'; windows zostawia plik w Windows-1250\n"
    "                     (jak Esc, także bez --standard)\n"
    "  --dest PLIK        plik docelowy konwersji (domyślnie KALVO.PRN obok\n"
    "                     raportu); PRN, LPT1..LPT3 to drukarka\n"
    "\n"
    "  --help             ten opis\n"
    "  --version          wersja programu\n"
    "\n"
    "Dzień krytyczny cyklu to dzień, w którym jego krzywa przecina zero: faza\n"
    "cyklu o okresie P w dniu życia D to 360° x (D mod P) / P; dzień D jest\n"
    "krytyczny, gdy faza wynosi 0° (wzrost przez zero) albo gdy od dnia D-1\n"
    "do dnia D osiąga lub mija 180° (spadek przez zero). Dla cyklu 28 dni\n"
    "spadek wypada dokładnie w dniu 14, dla 23 i 33 dni między dwoma dniami\n"
    "i liczy się późniejszy. Dzień urodzenia (dzień życia 1) nie jest krytyczny:\n"
    "cykle przeszły przez zero dzień wcześniej. Gdy przecinają zero dwa lub trzy\n"
    "cykle naraz, dzień jest podwójny lub potrójny.\n"
    "\n"
    "Z --report zapisuje plik bajt w bajt taki, jak z okna programu\n"
    "(Windows-1250), i wypisuje końcowy komunikat.\n"
    "Pozostałe komunikaty programu trafiają na standardowe wyjście błędów.\n"
    "\n"
    "Kod wyjścia: 0 - odczyt wypisany lub biorytm nagrany, 1 - dane odrzucone\n"
    "(także bez komunikatu, gdy rok lub miesiąc R i M wypada po 31-12-9999)\n"
    "albo konwersja lub wykres się nie udały, 2 - błędne wywołanie.\n");

struct Arguments {
    QString birth;
    std::optional<QString> date;
    std::optional<QString> report;    // the answer to the file-name question
    std::optional<QString> days;      // the answer to the day-count question, or a day count
    std::optional<QString> standard;  // the conversion dialog's option
    std::optional<QString> dest;      // the conversion dialog's destination
    std::optional<QString> chart;     // the PNG file of the chart
    std::optional<QString> scale;
    bool json = false;
    bool critical = false;
};

// The option button of a --standard name; nullptr for windows (Escape).
Control* OptionOf(StandardDialog& d, const QString& standard) {
    if (standard == QLatin1String("latin2")) return &d.form.Option3D5;
    if (standard == QLatin1String("mazovia")) return &d.form.Option3D6;
    if (standard == QLatin1String("plain")) return &d.form.Option3D7;
    return nullptr;
}

bool KnownStandard(const QString& standard) {
    return standard == QLatin1String("latin2") || standard == QLatin1String("mazovia") ||
           standard == QLatin1String("plain") || standard == QLatin1String("windows");
}

// Answers a date question of the window: the button opens it, the answer is
// typed into the answer box and confirmed with OK.
void AnswerDateQuestion(WindowModel& model, Control& button, const QString& answer) {
    model.PressButton(button);
    model.TextChanged(model.form.PytajText, answer);
    model.PressButton(model.form.OKBtn);
}

QString Arrow(const Control& up) { return up.visible ? QStringLiteral("↑") : QStringLiteral("↓"); }

void PrintReadout(WindowModel& model, QTextStream& out) {
    Okienko& f = model.form;
    model.LookupDayVerdict();
    model.ComputeZodiacSign();
    model.ComputeAge();
    const QString average = AverageText(model.FizWhole.toInt(), model.EmoWhole.toInt(),
                                        model.IntWhole.toInt());
    out << "Data urodzenia: " << f.D1.caption << ", " << f.DT1.caption << '\n'
        << "Data biorytmu: " << f.D2.caption << ", " << f.DT2.caption << '\n'
        << "Dzień życia: " << f.Wynik.caption << '\n'
        << "Fizyczny: " << f.FizProcent.caption << ' ' << Arrow(f.FizUp) << ' ' << f.FizZnak.caption << '\n'
        << "Emocjonalny: " << f.EmoProcent.caption << ' ' << Arrow(f.EmoUp) << ' ' << f.EmoZnak.caption << '\n'
        << "Intelektualny: " << f.IntProcent.caption << ' ' << Arrow(f.IntUp) << ' ' << f.IntZnak.caption << '\n'
        << "Charakterystyka dnia: " << model.DayVerdict << '\n'
        << "Średnia biorytmów: " << average << '\n'
        << "Znak zodiaku: " << model.ZodiacSign << '\n'
        << "Wiek: " << QString(model.AgeText).replace(LineBreak, QStringLiteral(", ")) << '\n';
}

// One run of the window without a window: the date questions answered as
// the user answers them. Every message goes to err; refused tells whether the
// program said anything but its closing words.
class Session {
public:
    Session(const Clock& clock, const QString& programPath, QTextStream& err)
        : err_(err),
          platform_(clock, programPath,
                    [this](const QString& text) {
                        // A box of the conversion dialog: it did not convert.
                        refused = true;
                        Print(text);
                    }),
          model(platform_) {
        // The files a user's window keeps: "~/" and the profile of an installed copy.
        const QString home = QDir::homePath();
        platform_.SetUserFolders(home, ConfigFolderFrom(qEnvironmentVariable("XDG_CONFIG_HOME"), home));
        model.messageObserver = [this](const QString& text) {
            if (answeringBirth_ && dateGiven_ && text == DatesOutOfOrderMessage(model.form.D1.caption)) return;
            if (closing_ && closing_(text)) {
                closingMessage = text;
                return;
            }
            refused = true;
            Print(text);
        };
    }

    bool Load() { return model.Load(); }

    // Accepting a birth date resets the computation date to today, so a birth
    // date after today is first out of order with it. When a computation date
    // follows, its own recomputation judges the order of the two dates given.
    void AnswerDates(const QString& birth, const std::optional<QString>& date) {
        dateGiven_ = date.has_value();
        answeringBirth_ = true;
        Answer(model.form.D1Btn, birth);
        answeringBirth_ = false;
        if (!refused && date) Answer(model.form.D2Btn, *date);
        if (!refused) model.Recompute();
    }

    // The messages for which closing returns true are the program's closing
    // words, kept in closingMessage instead of being printed.
    void ExpectClosing(std::function<bool(const QString&)> closing) { closing_ = std::move(closing); }

    // Types the answer into the open question and confirms it.
    void Type(const QString& answer) {
        model.TextChanged(model.form.PytajText, answer);
        model.PressButton(model.form.OKBtn);
    }

    void Print(const QString& text) { err_ << QString(text).replace(LineBreak, QStringLiteral("\n")) << '\n'; }

    HeadlessPlatform& platform() { return platform_; }

    bool refused = false;
    QString closingMessage;

private:
    // A blank answer closes a question of the window without a word; here it
    // is a date that was given and is no date.
    void Answer(Control& button, const QString& text) {
        if (text.trimmed().isEmpty()) {
            model.ShowMessage(BadDateMessage());
            return;
        }
        AnswerDateQuestion(model, button, text);
    }

    QTextStream& err_;
    HeadlessPlatform platform_;
    bool answeringBirth_ = false;
    bool dateGiven_ = false;
    std::function<bool(const QString&)> closing_;

public:
    WindowModel model;
};

}  // namespace

int RunReadout(const QString& birth, const std::optional<QString>& date, const Clock& clock,
               const QString& programPath, QTextStream& out, QTextStream& err) {
    Session session(clock, programPath, err);
    if (!session.Load()) return 1;
    session.AnswerDates(birth, date);
    if (session.refused || session.model.form.Wynik.caption == kNoData) {
        out.flush();
        err.flush();
        return 1;
    }
    PrintReadout(session.model, out);
    out.flush();
    return 0;
}

int RunReport(const QString& birth, const std::optional<QString>& date, const QString& fileName,
              const QString& days, const Clock& clock, const QString& programPath, QTextStream& out,
              QTextStream& err, const std::optional<QString>& standard, const std::optional<QString>& dest) {
    Session session(clock, programPath, err);
    WindowModel& model = session.model;
    // The conversion dialog: the option of --standard, the destination of
    // --dest (or the proposal), Konwersja; after a failure, or without a
    // standard, Escape. Converting onto the report itself was asked for: Tak.
    session.platform().dialogScript = [&](StandardDialog& d) {
        if (Control* option = standard ? OptionOf(d, *standard) : nullptr) {
            d.Click(*option);
            if (dest) d.TypeDestination(*dest);
            d.Click(d.form.Command3D1);
        }
        if (!d.closed) d.Escape();
    };
    session.platform().yesNoAnswer = [](const QString&, const QString&) { return true; };
    const auto finish = [&](int status) {
        out.flush();
        err.flush();
        return status;
    };
    if (!session.Load()) return finish(1);
    session.AnswerDates(birth, date);
    if (session.refused || model.form.Wynik.caption == kNoData) return finish(1);

    // The closing message is the one shown once the conversion dialog is done.
    bool dialogDone = false;
    session.ExpectClosing([&](const QString& text) {
        return dialogDone && text == ReportWrittenMessage(model.DestinationName, model.CharStandard);
    });
    model.PressButton(model.form.DoPlikuBtn);
    if (model.AskingReportFileName != 1) return finish(1);
    session.Type(fileName);
    if (model.AskingReportDayCount != 1) return finish(1);
    dialogDone = true;
    session.Type(days);
    if (session.closingMessage.isEmpty()) return finish(1);
    out << QString(session.closingMessage).replace(LineBreak, QStringLiteral("\n")) << '\n';
    return finish(session.refused ? 1 : 0);
}

namespace {

void PrintJson(QTextStream& out, const QJsonDocument& document) {
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

// The readout of the day as JSON, or of `days` days from it on.
int RunJson(Session& session, const std::optional<int>& days, QTextStream& out) {
    if (days) {
        PrintJson(out, QJsonDocument(DaysJson(session.model, *days)));
    } else {
        PrintJson(out, QJsonDocument(ReadoutJson(session.model)));
    }
    return 0;
}

int RunCritical(Session& session, int days, bool json, QTextStream& out) {
    const WindowModel& m = session.model;
    if (json) {
        PrintJson(out, QJsonDocument(CriticalDaysJson(m.BirthDate, m.ComputationDate, days)));
    } else {
        out << CriticalDaysText(m.BirthDate, m.ComputationDate, days);
    }
    return 0;
}

// The chart screen opened as the user opens it (Podsumuj, then Wykres), its
// strokes drawn into the PNG file.
int RunChart(Session& session, const QString& file, int scale, QTextStream& err) {
    WindowModel& m = session.model;
    m.PressButton(m.form.PodsumujBtn);
    if (!m.form.WykresBtn.visible) {
        err << QString::fromUtf8("Wykres nie jest dostępny dla tej daty (w miesiącu urodzenia).\n");
        return 1;
    }
    m.PressButton(m.form.WykresBtn);
    // Fonts for the date label need a GUI application; no display is used.
    std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kalvenrum";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (!WriteChartPng(m.form, m.WykresDrawing, scale, file)) {
        err << QString::fromUtf8("Nie mogę zapisać pliku %1\n").arg(file);
        return 1;
    }
    return 0;
}

// A whole number from low to high, or nullopt.
std::optional<int> Number(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high) return std::nullopt;
    return n;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const QString programPath =
        argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("kalvenrum");
    return RunCommandLine(args, Clock(), programPath, out, err);
}

int RunCommandLine(const QStringList& args, const Clock& clock, const QString& programPath, QTextStream& out,
                   QTextStream& err) {
    Arguments parsed;
    std::optional<QString> birth;
    std::optional<QString> person;
    const auto usage = [&](const QString& problem) {
        err << problem << "\n\n" << kHelp;
        err.flush();
        return 2;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << kHelp;
            out.flush();
            return 0;
        }
        if (a == QLatin1String("--version")) {
            out << kVersion << '\n';
            out.flush();
            return 0;
        }
        if (a == QLatin1String("--json")) {
            parsed.json = true;
            continue;
        }
        if (a == QLatin1String("--critical")) {
            parsed.critical = true;
            continue;
        }
        QString name = a;
        std::optional<QString> value;
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); a.startsWith(QLatin1String("--")) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        }
        // The options that take a value, and where it goes.
        const struct {
            const char* name;
            std::optional<QString>* target;
            const char* missing;
        } options[] = {
            {"--birth", &birth, "Brak daty po %1"},
            {"--person", &person, "Brak nazwy osoby po %1"},
            {"--date", &parsed.date, "Brak daty po %1"},
            {"--report", &parsed.report, "Brak nazwy pliku po %1"},
            {"--days", &parsed.days, "Brak liczby dni po %1"},
            {"--standard", &parsed.standard, "Brak standardu po %1"},
            {"--dest", &parsed.dest, "Brak nazwy pliku po %1"},
            {"--chart", &parsed.chart, "Brak nazwy pliku po %1"},
            {"--scale", &parsed.scale, "Brak liczby po %1"},
        };
        std::optional<QString>* target = nullptr;
        const char* missing = nullptr;
        for (const auto& o : options) {
            if (name == QLatin1String(o.name)) {
                target = o.target;
                missing = o.missing;
            }
        }
        if (target == nullptr) return usage(QStringLiteral("Nieznany argument: %1").arg(a));
        if (!value) {
            if (i + 1 >= args.size()) return usage(QString::fromUtf8(missing).arg(a));
            value = args[++i];
        }
        *target = *value;
    }
    if (birth && person) return usage(QStringLiteral("--birth albo --person, nie oba"));
    if (person) {
        // The birth date of the person the window keeps in its profile.
        Session lookup(clock, programPath, err);
        if (!lookup.Load()) return 1;
        const std::optional<StoredPerson> stored = FindStoredPerson(lookup.model.paths.profile, *person);
        if (!stored) {
            err << QString::fromUtf8("Nie znam osoby %1 (plik %2)\n").arg(*person, lookup.model.paths.profile);
            err.flush();
            return 1;
        }
        birth = stored->birth;
    }
    if (!birth) return usage(QStringLiteral("Podaj datę urodzenia: --birth DATA"));
    parsed.birth = *birth;
    const int modes = (parsed.report ? 1 : 0) + (parsed.critical ? 1 : 0) + (parsed.chart ? 1 : 0) +
                      (parsed.json && !parsed.critical ? 1 : 0);
    if (modes > 1) return usage(QStringLiteral("--report, --json, --critical i --chart wykluczają się (poza --critical --json)"));
    if ((parsed.standard || parsed.dest) && !parsed.report)
        return usage(QStringLiteral("--standard i --dest tylko razem z --report PLIK"));
    if (parsed.dest && !parsed.standard) return usage(QStringLiteral("--dest tylko razem z --standard"));
    if (parsed.standard && !KnownStandard(*parsed.standard))
        return usage(QStringLiteral("Nieznany standard: %1 (latin2, mazovia, plain, windows)").arg(*parsed.standard));
    if (parsed.scale && !parsed.chart) return usage(QStringLiteral("--scale tylko razem z --chart PLIK"));
    if (parsed.days && !parsed.report && !parsed.json && !parsed.critical)
        return usage(QStringLiteral("--days tylko razem z --report PLIK, --json lub --critical"));

    if (!parsed.report) {
        std::optional<int> days;
        if (parsed.days) {
            days = Number(*parsed.days, 1, 36500);
            if (!days) return usage(QStringLiteral("Liczba dni od 1 do 36500: %1").arg(*parsed.days));
        }
        int scale = 1;
        if (parsed.scale) {
            const std::optional<int> k = Number(*parsed.scale, 1, 16);
            if (!k) return usage(QStringLiteral("Skala od 1 do 16: %1").arg(*parsed.scale));
            scale = *k;
        }
        if (!parsed.json && !parsed.critical && !parsed.chart)
            return RunReadout(parsed.birth, parsed.date, clock, programPath, out, err);
        Session session(clock, programPath, err);
        if (!session.Load()) return 1;
        session.AnswerDates(parsed.birth, parsed.date);
        int status = 1;
        if (!session.refused && session.model.form.Wynik.caption != kNoData) {
            if (parsed.critical) {
                status = RunCritical(session, days.value_or(31), parsed.json, out);
            } else if (parsed.chart) {
                status = RunChart(session, *parsed.chart, scale, err);
            } else {
                status = RunJson(session, days, out);
            }
        }
        out.flush();
        err.flush();
        return status;
    }

    // A blank answer would close the window's question without a word.
    if (parsed.report->trimmed().isEmpty()) return usage(QStringLiteral("Podaj nazwę pliku: --report PLIK"));
    const QString days = parsed.days.value_or(QStringLiteral("48"));
    if (days.trimmed().isEmpty()) return usage(QStringLiteral("Podaj liczbę dni: --days ODPOWIEDŹ"));
    return RunReport(parsed.birth, parsed.date, *parsed.report, days, clock, programPath, out, err,
                     parsed.standard, parsed.dest);
}

}  // namespace kalvenrum
