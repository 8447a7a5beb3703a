// The command-line readout. It drives the same window model as the window:
// the date questions are answered through the question panel, the readout
// is recomputed there, and the lines are read back from the captions, so the
// command line and the window cannot disagree.
#include "command_line.h"

#include "biorhythm/cycles.h"
#include "biorhythm/forecast.h"
#include "calendar/calendar.h"
#include "dates/date_entry.h"
#include "text/text.h"
#include "headless_platform.h"
#include "window_model.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace kalvenrum {
namespace {

const QString kVersion = QStringLiteral("Kalvenrum 1.67");

const QString kHelp = QStringLiteral(
    "Użycie: kalvenrum [--birth DATA [--date DATA]]\n"
    "\n"
    "Bez argumentów otwiera okno programu.\n"
    "\n"
    "  --birth DATA   data urodzenia: DZIEŃ-MIESIĄC-ROK, oddzielane spacją,\n"
    "                 pauzą lub przecinkiem (np. 15-06-1975, \"15 6 75\")\n"
    "  --date DATA    data biorytmu (domyślnie dzisiejsza)\n"
    "  --help         ten opis\n"
    "  --version      wersja programu\n"
    "\n"
    "Wypisuje odczyt dnia: daty, dzień życia, trzy biorytmy z tendencją\n"
    "i oceną, charakterystykę dnia, średnią, znak zodiaku i wiek.\n"
    "Komunikaty programu trafiają na standardowe wyjście błędów.\n"
    "\n"
    "Kod wyjścia: 0 - odczyt wypisany, 1 - dane odrzucone, 2 - błędne wywołanie.\n");

struct Arguments {
    QString birth;
    std::optional<QString> date;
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

}  // namespace

int RunReadout(const QString& birth, const std::optional<QString>& date, const Clock& clock,
               const QString& programPath, QTextStream& out, QTextStream& err) {
    const auto printLines = [&](const QString& text) {
        err << QString(text).replace(LineBreak, QStringLiteral("\n")) << '\n';
    };
    HeadlessPlatform platform(clock, programPath, printLines);
    WindowModel model(platform);
    bool refused = false;
    // Accepting a birth date resets the computation date to today, so a birth
    // date after today is first out of order with it. When a computation date
    // follows, its own recomputation judges the order of the two dates given.
    bool answeringBirth = false;
    model.messageObserver = [&](const QString& text) {
        if (answeringBirth && date && text == DatesOutOfOrderMessage(model.form.D1.caption)) return;
        refused = true;
        printLines(text);
    };
    if (!model.Load()) return 1;

    // A blank answer closes a question of the window without a word; here it
    // is a date that was given and is no date.
    const auto answer = [&](Control& button, const QString& text) {
        if (text.trimmed().isEmpty()) {
            model.ShowMessage(BadDateMessage());
            return;
        }
        AnswerDateQuestion(model, button, text);
    };
    answeringBirth = true;
    answer(model.form.D1Btn, birth);
    answeringBirth = false;
    if (!refused && date) answer(model.form.D2Btn, *date);
    if (!refused) model.Recompute();
    if (refused || model.form.Wynik.caption == kNoData) {
        out.flush();
        err.flush();
        return 1;
    }
    PrintReadout(model, out);
    out.flush();
    return 0;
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
    bool haveBirth = false;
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
        if (name != QLatin1String("--birth") && name != QLatin1String("--date"))
            return usage(QStringLiteral("Nieznany argument: %1").arg(a));
        if (!value) {
            if (i + 1 >= args.size()) return usage(QStringLiteral("Brak daty po %1").arg(a));
            value = args[++i];
        }
        if (name == QLatin1String("--birth")) {
            parsed.birth = *value;
            haveBirth = true;
        } else {
            parsed.date = *value;
        }
    }
    if (!haveBirth) return usage(QStringLiteral("Podaj datę urodzenia: --birth DATA"));

    return RunReadout(parsed.birth, parsed.date, clock, programPath, out, err);
}

}  // namespace kalvenrum
