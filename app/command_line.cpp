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
#include "text/text.h"
#include "headless_platform.h"
#include "window_model.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <optional>

namespace kalvenrum {
namespace {

const QString kVersion = QStringLiteral("Kalvenrum 1.67");

const QString kHelp = QStringLiteral(
    "Użycie: kalvenrum [--birth DATA [--date DATA] [--report PLIK [--days ODPOWIEDŹ]]]\n"
    "\n"
    "Bez argumentów otwiera okno programu.\n"
    "\n"
    "  --birth DATA       data urodzenia: DZIEŃ-MIESIĄC-ROK, oddzielane spacją,\n"
    "                     pauzą lub przecinkiem (np. 15-06-1975, \"15 6 75\")\n"
    "  --date DATA        data biorytmu (domyślnie dzisiejsza)\n"
    "  --report PLIK      nagrywa biorytm do pliku, jak przycisk 'Do pliku':\n"
    "                     PLIK to odpowiedź na pytanie o nazwę pliku (nazwa\n"
    "                     pliku wielkimi literami, z rozszerzeniem .PRN, jeśli\n"
    "                     nie ma trzyliterowego, najwyżej 8 znaków przed nim;\n"
    "                     folder zostaje, jak go podano; ~/ to folder domowy)\n"
    "  --days ODPOWIEDŹ   odpowiedź na pytanie o liczbę dni (domyślnie 48):\n"
    "                     liczba od 1 do 36500 od daty biorytmu, R - cały\n"
    "                     następny rok, M - cały następny miesiąc\n"
    "  --help             ten opis\n"
    "  --version          wersja programu\n"
    "\n"
    "Bez --report wypisuje odczyt dnia: daty, dzień życia, trzy biorytmy\n"
    "z tendencją i oceną, charakterystykę dnia, średnią, znak zodiaku i wiek.\n"
    "Z --report zapisuje plik bajt w bajt taki, jak z okna programu\n"
    "(Windows-1250), i wypisuje końcowy komunikat.\n"
    "Pozostałe komunikaty programu trafiają na standardowe wyjście błędów.\n"
    "\n"
    "Kod wyjścia: 0 - odczyt wypisany lub biorytm nagrany, 1 - dane odrzucone\n"
    "(także bez komunikatu, gdy rok lub miesiąc R i M wypada po 31-12-9999),\n"
    "2 - błędne wywołanie.\n");

struct Arguments {
    QString birth;
    std::optional<QString> date;
    std::optional<QString> report;  // the answer to the file-name question
    std::optional<QString> days;    // the answer to the day-count question
};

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
        : err_(err), platform_(clock, programPath, [this](const QString& text) { Print(text); }), model(platform_) {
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
              QTextStream& err) {
    Session session(clock, programPath, err);
    WindowModel& model = session.model;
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
            {"--date", &parsed.date, "Brak daty po %1"},
            {"--report", &parsed.report, "Brak nazwy pliku po %1"},
            {"--days", &parsed.days, "Brak liczby dni po %1"},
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
    if (!birth) return usage(QStringLiteral("Podaj datę urodzenia: --birth DATA"));
    parsed.birth = *birth;
    if (parsed.days && !parsed.report) return usage(QStringLiteral("--days tylko razem z --report PLIK"));
    if (!parsed.report) return RunReadout(parsed.birth, parsed.date, clock, programPath, out, err);

    // A blank answer would close the window's question without a word.
    if (parsed.report->trimmed().isEmpty()) return usage(QStringLiteral("Podaj nazwę pliku: --report PLIK"));
    const QString days = parsed.days.value_or(QStringLiteral("48"));
    if (days.trimmed().isEmpty()) return usage(QStringLiteral("Podaj liczbę dni: --days ODPOWIEDŹ"));
    return RunReport(parsed.birth, parsed.date, *parsed.report, days, clock, programPath, out, err);
}

}  // namespace kalvenrum
