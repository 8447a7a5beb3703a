// The command line. It drives the same window model as the window: the date
// questions are answered through the question panel, the readout is
// recomputed there, and the lines are read back from the model's view of
// that readout, so the command line and the window cannot disagree.
#include "app/cli/command_line.h"

#include "app/cli/output_file.h"
#include "app/cli/print_wait.h"
#include "app/cli/ranked_days_text.h"
#include "app/cli/readout_json.h"
#include "app/cli/session.h"
#include "app/version.h"
#include "core/biorhythm/critical_days.h"
#include "core/biorhythm/forecast.h"
#include "core/export/critical_days_text.h"
#include "core/export/icalendar.h"
#include "core/export/printer.h"
#include "core/export/utf8_copy.h"
#include "core/text/text.h"
#include "shell/export/standard_dialog.h"
#include "shell/persons/stored_persons.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace kalvenrum {
namespace {

const QString kHelp = QStringLiteral(
    "Użycie: kalvenrum --birth DATA [--date DATA] [OPCJE]\n"
    "\n"
    "Bez argumentów otwiera okno programu.\n"
    "\n"
    "  --birth DATA       data urodzenia: DZIEŃ-MIESIĄC-ROK, oddzielane spacją,\n"
    "                     pauzą lub przecinkiem (np. 15-06-1975, \"15 6 75\"),\n"
    "                     albo ROK-MIESIĄC-DZIEŃ według ISO 8601 (1975-06-15)\n"
    "  --date DATA        data biorytmu (domyślnie dzisiejsza), tak samo\n"
    "  --person OSOBA     zamiast --birth: data urodzenia osoby zapisanej\n"
    "                     w pliku .INI (bieżącej albo z listy Użytkownicy,\n"
    "                     wielkość liter bez znaczenia)\n"
    "\n"
    "Bez dalszych opcji wypisuje odczyt dnia: daty, dzień życia, trzy biorytmy\n"
    "z tendencją i oceną, charakterystykę dnia, średnią, znak zodiaku i wiek.\n"
    "\n"
    "  --json             dni jako JSON (UTF-8, daty ISO 8601), zawsze jeden obiekt\n"
    "                     {\"meta\": {...}, \"days\": [...]}; meta: program, wersja,\n"
    "                     okresy cykli, data urodzenia; każdy dzień: daty, dzień\n"
    "                     życia, w każdym cyklu sinus (value, -1 do 1), procent,\n"
    "                     tendencja, ocena i jej poziom (level, -3 do 3, null bez\n"
    "                     oceny), cykle przechodzące przez zero (critical),\n"
    "                     charakterystyka, średnia, znak zodiaku, wiek jako\n"
    "                     teksty i jako liczby (ageParts); domyślnie 1 dzień,\n"
    "                     z --days N: N dni od daty biorytmu\n"
    "  --critical         dni krytyczne od daty biorytmu (domyślnie 31 dni,\n"
    "                     --days N: N dni); z --json ten sam obiekt, dni\n"
    "                     krytyczne w \"days\"\n"
    "  --ics PLIK         z --critical: dni krytyczne jako kalendarz iCalendar\n"
    "                     (RFC 5545, jedno wydarzenie całodniowe na dzień);\n"
    "                     - to standardowe wyjście\n"
    "  --best N           N dni o najwyższej średniej trzech biorytmów wśród\n"
    "                     31 dni od daty biorytmu (--days D: D dni), najlepszy\n"
    "                     pierwszy, przy równej średniej wcześniejszy\n"
    "  --worst N          tak samo N dni o najniższej średniej; --best i --worst\n"
    "                     z --json: ten sam obiekt, dni w kolejności w \"days\"\n"
    "  --chart PLIK       rysuje wykres z ekranu 'Wykres': PLIK.png lub - (PNG\n"
    "                     na standardowe wyjście), PLIK.svg (SVG)\n"
    "  --scale K          wykres PNG K razy większy (1 do 16, domyślnie 1)\n"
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
    "                     (jak Esc, także bez --standard); utf8 zamyka okno\n"
    "                     jak Esc i zapisuje kopię raportu w UTF-8 z końcami\n"
    "                     wierszy LF (znak nowej strony zostaje)\n"
    "  --dest PLIK        plik docelowy konwersji (domyślnie KALVO.PRN obok\n"
    "                     raportu); PRN, LPT1..LPT3 to drukarka (także z utf8\n"
    "                     i windows): PRN drukuje raport jako dokument PDF\n"
    "                     (A4, polskie litery jak w raporcie) na drukarce\n"
    "                     domyślnej CUPS, a na kolejce surowej (raw) wysyła\n"
    "                     bajty konwersji; LPT1..LPT3 zawsze wysyłają bajty\n"
    "                     (LPT2, LPT3: kolejki z KALVENRUM_LPT2, KALVENRUM_LPT3)\n"
    "  --printer KOLEJKA  kolejka CUPS dla PRN i --print zamiast domyślnej\n"
    "\n"
    "  --sheet PLIK       miesiąc na jednej stronie A4 jako PDF: wykres trzech\n"
    "                     biorytmów, tabela dni z procentami, ocenami\n"
    "                     i charakterystyką, dni krytyczne, najlepszy\n"
    "                     i najgorszy dzień; PLIK.pdf lub - (standardowe wyjście)\n"
    "  --month ROK-MIES.  miesiąc arkusza (np. 2027-01; domyślnie miesiąc daty\n"
    "                     biorytmu)\n"
    "  --print            drukuje arkusz miesiąca (z --sheet także go zapisuje)\n"
    "\n"
    "  --help             ten opis\n"
    "  --version          wersja programu\n"
    "\n"
    "Każdą opcję podaje się najwyżej raz, z wartością po spacji albo po =.\n"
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
    "Średnia biorytmów to suma trzech procentów (w całych procentach, jak\n"
    "w oknie) podzielona przez 3, jak w prognozie programu.\n"
    "\n"
    "Z --report zapisuje plik bajt w bajt taki, jak z okna programu\n"
    "(Windows-1250), i wypisuje końcowy komunikat.\n"
    "Pozostałe komunikaty programu trafiają na standardowe wyjście błędów:\n"
    "odrzucona data w jednym wierszu z opcją i wartością (np. \"--birth\n"
    "31-02-75: Podano błędną datę !!!\"), błędne wywołanie w jednym wierszu,\n"
    "po którym następuje \"Spróbuj: kalvenrum --help\".\n"
    "\n"
    "Kod wyjścia: 0 - odczyt wypisany, biorytm nagrany lub plik zapisany,\n"
    "1 - dane odrzucone (także data urodzenia późniejsza niż data biorytmu,\n"
    "oraz bez komunikatu, gdy rok lub miesiąc R i M wypada po 31-12-9999)\n"
    "albo konwersja, wykres, kalendarz lub zapis na standardowe wyjście się\n"
    "nie udały, 2 - błędne wywołanie (także opcja podana dwa razy i nazwa\n"
    "pliku, która nie jest poprawnym tekstem UTF-8).\n"
    "\n"
    "Kalendarz kończy się 31-12-9999: --json --days, --critical, --best\n"
    "i --worst wypisują dni do tej daty, a na standardowym wyjściu błędów\n"
    "mówią, że dalej ich nie ma.\n");

// The options that take a value: where it goes, and the problem when it is missing.
struct ValueOption {
    const char* name;
    std::optional<QString> CommandLineOptions::*target;
    const char* missing;
};
constexpr ValueOption kValueOptions[] = {
    {"birth", &CommandLineOptions::birth, "Brak daty po --%1"},
    {"person", &CommandLineOptions::person, "Brak nazwy osoby po --%1"},
    {"date", &CommandLineOptions::date, "Brak daty po --%1"},
    {"report", &CommandLineOptions::report, "Brak nazwy pliku po --%1"},
    {"days", &CommandLineOptions::days, "Brak liczby dni po --%1"},
    {"standard", &CommandLineOptions::standard, "Brak standardu po --%1"},
    {"dest", &CommandLineOptions::dest, "Brak nazwy pliku po --%1"},
    {"chart", &CommandLineOptions::chart, "Brak nazwy pliku po --%1"},
    {"scale", &CommandLineOptions::scale, "Brak liczby po --%1"},
    {"ics", &CommandLineOptions::ics, "Brak nazwy pliku po --%1"},
    {"best", &CommandLineOptions::best, "Brak liczby dni po --%1"},
    {"worst", &CommandLineOptions::worst, "Brak liczby dni po --%1"},
    {"sheet", &CommandLineOptions::sheet, "Brak nazwy pliku po --%1"},
    {"month", &CommandLineOptions::month, "Brak miesiąca po --%1"},
    {"printer", &CommandLineOptions::printer, "Brak nazwy drukarki po --%1"},
};

struct FlagOption {
    QStringList names;
    bool CommandLineOptions::*target;
};
const FlagOption kFlagOptions[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, &CommandLineOptions::help},
    {{QStringLiteral("version")}, &CommandLineOptions::version},
    {{QStringLiteral("json")}, &CommandLineOptions::json},
    {{QStringLiteral("critical")}, &CommandLineOptions::critical},
    {{QStringLiteral("print")}, &CommandLineOptions::print},
};

// The highest day count of --days; the report's question has the same limit.
constexpr int kMostDays = 36500;
constexpr int kDefaultCriticalDays = 31;
constexpr int kDefaultRankedDays = 31;
constexpr int kMostScale = 16;

const QString kEndOfCalendar = QStringLiteral("Kalendarz kończy się 31-12-9999: %1 z %2 dni.");

// The option button of a --standard name; nullptr for windows (Escape).
const Control* OptionOf(const StandardDialog& d, const QString& standard) {
    if (standard == QLatin1String("latin2")) return &d.form().Option3D5;
    if (standard == QLatin1String("mazovia")) return &d.form().Option3D6;
    if (standard == QLatin1String("plain")) return &d.form().Option3D7;
    return nullptr;
}

const QString kUtf8Standard = QStringLiteral("utf8");

bool KnownStandard(const QString& standard) {
    return standard == QLatin1String("latin2") || standard == QLatin1String("mazovia") ||
           standard == QLatin1String("plain") || standard == QLatin1String("windows") || standard == kUtf8Standard;
}

// A whole number from low to high, or nullopt.
std::optional<int> Number(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high) return std::nullopt;
    return n;
}

QString Arrow(bool rising) { return rising ? QStringLiteral("↑") : QStringLiteral("↓"); }

void PrintReadout(WindowModel& model, QTextStream& out) {
    model.FillForecastTexts();
    const WindowModel::ReadoutView r = model.readoutView();
    out << "Data urodzenia: " << r.birthText << ", " << r.birthWeekday << '\n'
        << "Data biorytmu: " << r.computationText << ", " << r.computationWeekday << '\n'
        << "Dzień życia: " << r.dayOfLifeText << '\n';
    for (const CycleTraits& traits : kCycleTraits) {
        const WindowModel::CycleReadout& c = r.state.cycles[static_cast<std::size_t>(traits.cycle)];
        const QString name = QString::fromUtf8(traits.name);
        out << name.left(1).toUpper() + name.mid(1) << ": " << c.text << ' ' << Arrow(c.rising) << ' ' << c.rating
            << '\n';
    }
    out << "Charakterystyka dnia: " << r.state.verdict << '\n'
        << "Średnia biorytmów: " << r.average << '\n'
        << "Znak zodiaku: " << r.state.zodiacSign << '\n'
        << "Wiek: " << QString(r.state.age).replace(LineBreak, QStringLiteral(", ")) << '\n';
}

ExitStatus Finish(const CommandLineContext& context, ExitStatus status) {
    context.out.flush();
    context.err.flush();
    return status;
}

// A JSON document streamed to out: straight to its device as UTF-8 when it
// has one (standard output), else into its string.
JsonWriter JsonTo(QTextStream& out) {
    out.flush();
    return JsonWriter([&out](QByteArrayView bytes) { WriteToStandardOutput(out, bytes); });
}

// One JSON document on out, written by `write`.
void WriteJsonDocument(QTextStream& out, const std::function<void(JsonWriter&)>& write) {
    JsonWriter json = JsonTo(out);
    write(json);
    json.Finish();
}

// Says on err when the calendar ends within the `days` days from the
// computation date on.
void TellTheCalendarsEnd(const WindowModel& m, int days, const CommandLineContext& context) {
    const long long exist = static_cast<long long>(kLastSupportedDay) - m.readout().computationDate + 1;
    if (exist < days) context.err << kEndOfCalendar.arg(exist).arg(days) << '\n';
}

ExitStatus CannotWrite(const QString& name, const CommandLineContext& context) {
    context.err << QString::fromUtf8("Nie mogę zapisać pliku %1\n").arg(name);
    return ExitStatus::Refused;
}

// The readout of the day as JSON, or of `days` days from it on.
ExitStatus RunJson(Session& session, const std::optional<int>& days, const CommandLineContext& context) {
    JsonWriter json = JsonTo(context.out);
    const int asked = days.value_or(1);
    const int written = WriteDaysJson(session.model, asked, json);
    json.Finish();
    if (written < asked) context.err << kEndOfCalendar.arg(written).arg(asked) << '\n';
    return ExitStatus::Done;
}

// The critical days as text, as JSON, or as an iCalendar file (ics).
ExitStatus RunCritical(Session& session, int days, bool asJson, const std::optional<QString>& ics,
                       const CommandLineContext& context) {
    const WindowModel& m = session.model;
    const std::vector<CriticalDay> critical = CriticalDays(m.readout().birthDate, m.readout().computationDate, days);
    if (ics) {
        const QByteArray calendar =
            CriticalDaysCalendar(m.readout().birthDate, critical, QDateTime::currentDateTimeUtc());
        if (!WriteOutput(*ics, calendar, context.out)) return CannotWrite(*ics, context);
    } else if (asJson) {
        WriteJsonDocument(context.out, [&](JsonWriter& json) { WriteCriticalDaysJson(m, critical, json); });
    } else {
        WriteToStandardOutput(context.out, CriticalDaysText(critical));
    }
    TellTheCalendarsEnd(m, days, context);
    return ExitStatus::Done;
}

// The best or the worst `count` days among `days` days from the computation
// date on, as text or as JSON.
ExitStatus RunRanked(Session& session, Ranking ranking, int count, int days, bool asJson,
                     const CommandLineContext& context) {
    const WindowModel& m = session.model;
    const std::vector<RankedDay> ranked =
        RankDays(m.readout().birthDate, m.readout().computationDate, days, count, ranking);
    if (asJson) {
        WriteJsonDocument(context.out, [&](JsonWriter& json) { WriteRankedDaysJson(m, ranked, json); });
    } else {
        context.out << RankedDaysText(ranked);
    }
    TellTheCalendarsEnd(m, days, context);
    return ExitStatus::Done;
}

// The chart screen opened as the user opens it (Podsumuj, then Wykres), its
// strokes drawn into the file (PNG or SVG) or onto standard output.
ExitStatus RunChart(Session& session, const QString& file, chart::FileFormat format, int scale,
                    const CommandLineContext& context) {
    WindowModel& m = session.model;
    m.PressButton(m.form().PodsumujBtn);
    if (!m.form().WykresBtn.visible) {
        context.err << QString::fromUtf8("Wykres nie jest dostępny dla tej daty (w miesiącu urodzenia).\n");
        return ExitStatus::Refused;
    }
    m.PressButton(m.form().WykresBtn);
    const QByteArray picture =
        context.drawChart ? context.drawChart(m.form(), m.wykresDrawing(), scale, format) : QByteArray();
    // No picture: the painter has said why (a window module that could not
    // be loaded), and no file was to be written.
    if (picture.isEmpty()) return ExitStatus::Refused;
    if (!WriteOutput(file, picture, context.out)) return CannotWrite(file, context);
    return ExitStatus::Done;
}

// The birth date of the person the window keeps in its profile.
std::optional<QString> StoredBirth(const QString& person, const CommandLineContext& context) {
    Session lookup(context.clock, context.programPath, context.err);
    if (!lookup.Load()) return std::nullopt;
    const std::optional<StoredPerson> stored = FindStoredPerson(lookup.model.paths().profile, person);
    if (!stored) {
        context.err << QString::fromUtf8("Nie znam osoby %1 (plik %2)\n").arg(person, lookup.model.paths().profile);
        return std::nullopt;
    }
    return stored->birth;
}

ExitStatus UsageError(const QString& problem, const CommandLineContext& context) {
    context.err << problem << "\nSpróbuj: kalvenrum --help\n";
    return Finish(context, ExitStatus::Usage);
}

// The dates as the command line answers them, each named by its option.
struct Dates {
    Session::DateArgument birth;
    std::optional<Session::DateArgument> date;
};

Dates DatesOf(const Session::DateArgument& birth, const std::optional<QString>& date) {
    Dates dates{birth, std::nullopt};
    if (date) dates.date = Session::DateOption(QStringLiteral("--date"), *date);
    return dates;
}

Dates DatesOf(const QString& birth, const std::optional<QString>& date) {
    return DatesOf(Session::DateOption(QStringLiteral("--birth"), birth), date);
}

ExitStatus Readout(const Dates& dates, const CommandLineContext& context) {
    Session session(context.clock, context.programPath, context.err);
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);
    PrintReadout(session.model, context.out);
    return Finish(context, ExitStatus::Done);
}

ExitStatus Report(const Dates& dates, const QString& fileName, const QString& days, const CommandLineContext& context,
                  const std::optional<QString>& standard, const std::optional<QString>& dest,
                  const std::optional<QString>& printer = std::nullopt);

// What the command line says when the printer did not take a job.
const QString kPrintFailed = QString::fromUtf8("I/O ERROR w Kalvenrumie: Wystąpił błąd wejścia/wyjścia. Drukarka: %1");

// The queue's name on one line: control characters as \xNN.
QString QueueName(const std::optional<QString>& printer) {
    if (!printer) return QString::fromUtf8("domyślna");
    QString shown;
    for (const QChar c : *printer) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QString::asprintf("\\x%02X", c.unicode());
        else
            shown += c;
    }
    return shown;
}

// The month sheet: to its file (or standard output), to the printer, or both.
ExitStatus RunSheet(Session& session, const CommandLineOptions& o, const QString& who,
                    const CommandLineContext& context) {
    const WindowModel& m = session.model;
    const CalendarDate at = DateOf(m.readout().computationDate);
    const auto [year, month] = o.sheetMonth.value_or(std::pair{at.year, at.month});
    const QString asked = o.month.value_or(QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
    SheetRefusal why = SheetRefusal::None;
    const std::optional<MonthSheet> sheet = MakeMonthSheet(m.readout().birthDate, year, month, who, &why);
    if (!sheet) {
        switch (why) {
        case SheetRefusal::AfterCalendar:
            context.err << QString::fromUtf8("Kalendarz kończy się 31-12-9999: --month %1\n").arg(asked);
            break;
        case SheetRefusal::BeforeCalendar:
            context.err << QString::fromUtf8("Kalendarz zaczyna się 01-01-1584: --month %1\n").arg(asked);
            break;
        case SheetRefusal::BeforeBirth:
        case SheetRefusal::None:
            context.err << QString::fromUtf8("Miesiąc przed datą urodzenia: --month %1\n").arg(asked);
            break;
        }
        return ExitStatus::Refused;
    }
    const QByteArray pdf = context.drawSheet ? context.drawSheet(*sheet) : QByteArray();
    if (pdf.isEmpty()) return CannotWrite(o.sheet.value_or(QStringLiteral("-")), context);
    if (o.sheet && !WriteOutput(*o.sheet, pdf, context.out)) return CannotWrite(*o.sheet, context);
    if (o.print) {
        PrintWait wait(context.err);
        PrintSetup setup;
        setup.queue = o.printer.value_or(QString());
        setup.wait = wait.Wait();
        // A raw queue gets the document's bytes as they are.
        const auto document = [&pdf] { return pdf; };
        const QString title = QStringLiteral("kalvenrum-%1-%2.pdf").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        if (PrintOnPrn(document, document, title, setup) != FileErrorKind::None) {
            context.err << kPrintFailed.arg(QueueName(o.printer)) << '\n';
            return ExitStatus::Refused;
        }
    }
    return ExitStatus::Done;
}

}  // namespace

// Qt's parser reads the options (--name value and --name=value, the last one
// given counting); the problems it finds are told in the program's words.
std::optional<QString> ParseArguments(const QStringList& args, CommandLineOptions& options) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const ValueOption& o : kValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString(), QStringLiteral("x")));
    for (const FlagOption& o : kFlagOptions) parser.addOption(QCommandLineOption(o.names));
    if (!parser.parse(QStringList{QStringLiteral("kalvenrum")} + args)) {
        // The argument named by the problem, as it was given.
        const auto given = [&](const std::function<bool(const QString& name)>& names) {
            for (const QString& a : args) {
                if (a.startsWith(QLatin1Char('-')) && names(a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1))) return a;
            }
            return QString();
        };
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
            const QString& name = unknown.first();
            return QStringLiteral("Nieznany argument: %1").arg(given([&](const QString& option) {
                return option.section(QLatin1Char('='), 0, 0).contains(name);
            }));
        }
        // An option that takes a value takes the next argument, whatever it
        // is: only the last one can lack its value.
        for (const ValueOption& o : kValueOptions) {
            if (args.last() == QLatin1String("--") + QLatin1String(o.name))
                return QString::fromUtf8(o.missing).arg(QLatin1String(o.name));
        }
        // Else a value given to an option that takes none.
        return QStringLiteral("Opcja bez wartości: %1").arg(given([](const QString& option) {
            return option.contains(QLatin1Char('='));
        }));
    }
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty())
        return QStringLiteral("Nieznany argument: %1").arg(rest.first());
    // Given twice, an option would leave one of its values unused.
    const QStringList found = parser.optionNames();
    for (const ValueOption& o : kValueOptions) {
        if (found.count(QLatin1String(o.name)) > 1)
            return QString::fromUtf8("Opcja podana dwa razy: --%1").arg(QLatin1String(o.name));
    }
    for (const FlagOption& o : kFlagOptions) {
        qsizetype times = 0;
        for (const QString& name : o.names) times += found.count(name);
        if (times > 1) return QString::fromUtf8("Opcja podana dwa razy: --%1").arg(o.names.last());
    }
    for (const FlagOption& o : kFlagOptions) options.*o.target = parser.isSet(o.names.first());
    for (const ValueOption& o : kValueOptions) {
        const QString name = QString::fromLatin1(o.name);
        if (parser.isSet(name)) options.*o.target = parser.value(name);
    }
    return std::nullopt;
}

std::optional<QString> ValidateOptions(CommandLineOptions& o) {
    using Mode = CommandLineOptions::Mode;
    if (o.help || o.version) return std::nullopt;
    if (o.birth && o.person) return QStringLiteral("--birth albo --person, nie oba");
    if (!o.birth && !o.person) return QStringLiteral("Podaj datę urodzenia: --birth DATA");
    const bool ranked = o.best || o.worst;
    if (o.best && o.worst) return QStringLiteral("--best albo --worst, nie oba");
    const int modes = (o.report ? 1 : 0) + (o.critical ? 1 : 0) + (o.chart ? 1 : 0) + (ranked ? 1 : 0) +
                      (o.json && !o.critical && !ranked ? 1 : 0);
    if (modes > 1)
        return QString::fromUtf8(
            "--report, --json, --critical, --best, --worst i --chart wykluczają się "
            "(poza --critical --json, --best --json i --worst --json)");
    const bool sheet = o.sheet || o.print;
    if (sheet && modes > 0)
        return QString::fromUtf8("--sheet i --print wykluczają się z --report, --json, --critical, --best, --worst i --chart");
    if (o.month && !sheet) return QStringLiteral("--month tylko razem z --sheet PLIK lub --print");
    if (o.printer && !o.print && !(o.dest && IsDefaultPrinterName(*o.dest)))
        return QStringLiteral("--printer tylko razem z --print lub --dest PRN");
    if (o.printer && o.printer->trimmed().isEmpty()) return QString::fromUtf8("Podaj nazwę drukarki: --printer KOLEJKA");
    if (o.ics && !o.critical) return QStringLiteral("--ics tylko razem z --critical");
    if (o.ics && o.json) return QString::fromUtf8("--ics albo --json, nie oba");
    if ((o.standard || o.dest) && !o.report) return QStringLiteral("--standard i --dest tylko razem z --report PLIK");
    if (o.dest && !o.standard) return QStringLiteral("--dest tylko razem z --standard");
    if (o.standard && !KnownStandard(*o.standard))
        return QStringLiteral("Nieznany standard: %1 (latin2, mazovia, plain, windows, utf8)").arg(*o.standard);
    if (o.scale && !o.chart) return QStringLiteral("--scale tylko razem z --chart PLIK");
    if (o.days && !o.report && !o.json && !o.critical && !ranked)
        return QStringLiteral("--days tylko razem z --report PLIK, --json, --critical, --best lub --worst");
    if (o.chart) {
        const std::optional<chart::FileFormat> format = chart::FileFormatOf(*o.chart);
        if (!format) return QString::fromUtf8("Wykres tylko do pliku .png lub .svg albo na -: %1").arg(*o.chart);
        if (*format == chart::FileFormat::Svg && o.scale) return QStringLiteral("--scale tylko dla wykresu PNG");
        o.chartFormat = *format;
    }

    if (sheet) {
        o.mode = Mode::Sheet;
        if (o.sheet && *o.sheet != QLatin1String("-") && !o.sheet->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return QString::fromUtf8("Arkusz tylko do pliku .pdf albo na -: %1").arg(*o.sheet);
        if (o.month) {
            o.sheetMonth = ParseSheetMonth(*o.month);
            if (!o.sheetMonth) return QString::fromUtf8("Miesiąc jako ROK-MIESIĄC (np. 2027-01): %1").arg(*o.month);
        }
        return std::nullopt;
    }
    if (o.report) {
        o.mode = Mode::Report;
        // A blank answer would close the window's question without a word.
        if (o.report->trimmed().isEmpty()) return QStringLiteral("Podaj nazwę pliku: --report PLIK");
        if (o.days && o.days->trimmed().isEmpty()) return QStringLiteral("Podaj liczbę dni: --days ODPOWIEDŹ");
        return std::nullopt;
    }
    o.mode = o.critical ? Mode::Critical
             : ranked   ? Mode::Ranked
             : o.chart  ? Mode::Chart
             : o.json   ? Mode::Json
                        : Mode::Readout;
    if (o.days) {
        o.dayCount = Number(*o.days, 1, kMostDays);
        if (!o.dayCount) return QStringLiteral("Liczba dni od 1 do 36500: %1").arg(*o.days);
    }
    if (ranked) {
        o.ranking = o.best ? Ranking::Best : Ranking::Worst;
        const QString& count = o.best ? *o.best : *o.worst;
        const std::optional<int> n = Number(count, 1, kMostDays);
        if (!n) return QStringLiteral("Liczba dni od 1 do 36500: %1").arg(count);
        o.rankedCount = *n;
    }
    if (o.scale) {
        const std::optional<int> k = Number(*o.scale, 1, kMostScale);
        if (!k) return QStringLiteral("Skala od 1 do 16: %1").arg(*o.scale);
        o.chartScale = *k;
    }
    return std::nullopt;
}

ExitStatus RunOptions(const CommandLineOptions& o, const CommandLineContext& context) {
    using Mode = CommandLineOptions::Mode;
    if (o.help) {
        context.out << kHelp;
        return Finish(context, ExitStatus::Done);
    }
    if (o.version) {
        context.out << "Kalvenrum " << kVersion << '\n';
        return Finish(context, ExitStatus::Done);
    }
    // A stored person's birth date is answered as the person: a refusal names --person.
    Session::DateArgument birth;
    if (o.person) {
        const std::optional<QString> stored = StoredBirth(*o.person, context);
        if (!stored) return Finish(context, ExitStatus::Refused);
        birth = {QStringLiteral("--person"), *o.person, *stored};
    } else {
        birth = Session::DateOption(QStringLiteral("--birth"), *o.birth);
    }
    const Dates dates = DatesOf(birth, o.date);
    switch (o.mode) {
    case Mode::Readout: return Readout(dates, context);
    case Mode::Report:
        return Report(dates, *o.report, o.days.value_or(QStringLiteral("48")), context, o.standard, o.dest, o.printer);
    case Mode::Sheet:
    case Mode::Json:
    case Mode::Critical:
    case Mode::Ranked:
    case Mode::Chart: break;
    }
    Session session(context.clock, context.programPath, context.err);
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);
    ExitStatus status = ExitStatus::Done;
    if (o.mode == Mode::Critical) {
        status = RunCritical(session, o.dayCount.value_or(kDefaultCriticalDays), o.json, o.ics, context);
    } else if (o.mode == Mode::Ranked) {
        status = RunRanked(session, o.ranking, o.rankedCount, o.dayCount.value_or(kDefaultRankedDays), o.json, context);
    } else if (o.mode == Mode::Chart) {
        status = RunChart(session, *o.chart, o.chartFormat, o.chartScale, context);
    } else if (o.mode == Mode::Sheet) {
        status = RunSheet(session, o, o.person ? o.person->toUpper() : QString(), context);
    } else {
        status = RunJson(session, o.dayCount, context);
    }
    return Finish(context, status);
}

ExitStatus RunCommandLine(const QStringList& args, const CommandLineContext& context) {
    CommandLineOptions options;
    if (const std::optional<QString> problem = ParseArguments(args, options)) return UsageError(*problem, context);
    if (const std::optional<QString> problem = ValidateOptions(options)) return UsageError(*problem, context);
    return RunOptions(options, context);
}

ExitStatus RunReadout(const QString& birth, const std::optional<QString>& date, const CommandLineContext& context) {
    return Readout(DatesOf(birth, date), context);
}

ExitStatus RunReport(const QString& birth, const std::optional<QString>& date, const QString& fileName,
                     const QString& days, const CommandLineContext& context, const std::optional<QString>& standard,
                     const std::optional<QString>& dest) {
    return Report(DatesOf(birth, date), fileName, days, context, standard, dest);
}

namespace {

// The report's copy in UTF-8 with LF line ends, beside the report unless
// dest names it, as the dialog proposes its converted copy; false when it
// could not be written (said on err).
bool WriteUtf8Copy(Session& session, StandardDialog& d, const std::optional<QString>& dest) {
    if (dest) d.TypeDestination(*dest);
    const QString destination = d.Destination();
    QFile report(d.SourceName);
    if (!report.open(QIODevice::ReadOnly)) {
        session.Print(QString::fromUtf8("Nie mogę znaleźć pliku ") + d.SourceName);
        return false;
    }
    if (!WriteWholeFile(destination, ConvertTextToUtf8(report.readAll()))) {
        session.Print(QString::fromUtf8("Nie mogę zapisać pliku ") + destination);
        return false;
    }
    return true;
}

// The report to a printer without the dialog's conversion: its UTF-8 copy
// (utf8) or its own Windows-1250 bytes; PRN prints its document.
bool PrintUnconverted(StandardDialog& d, const QString& dest, bool utf8, const PrintSetup& printing) {
    QFile report(d.SourceName);
    if (!report.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = report.readAll();
    const QByteArray bytes = utf8 ? ConvertTextToUtf8(text) : text;
    return PrintConvertedReport(text, bytes, dest, QFileInfo(d.SourceName).fileName(), printing) ==
           FileErrorKind::None;
}

ExitStatus Report(const Dates& dates, const QString& fileName, const QString& days, const CommandLineContext& context,
                  const std::optional<QString>& standard, const std::optional<QString>& dest,
                  const std::optional<QString>& printer) {
    Session session(context.clock, context.programPath, context.err);
    WindowModel& model = session.model;
    // PRN's document typeset by the window module, on --printer's queue; a
    // wait for the spooler shown and ended by a signal.
    PrintWait printWait(context.err);
    PrintSetup& printing = session.platform().printing;
    printing.queue = printer.value_or(QString());
    printing.typeset = context.typesetReport;
    printing.wait = printWait.Wait();
    // A printer name means the printer for every standard: utf8 and windows
    // print the report's bytes of that standard (PRN: the report's document).
    const bool printsUnconverted = dest && PrinterPort(*dest) != 0 &&
                                   (standard == kUtf8Standard || standard == QLatin1String("windows"));
    // The conversion dialog: the option of --standard, the destination of
    // --dest (or the proposal), Konwersja; after a failure, or without a
    // standard, Escape. Converting onto the report itself was asked for: Tak.
    // utf8 is no option of the dialog: Escape, and the copy written here.
    bool converting = false;
    bool reportFailed = false;
    bool utf8Failed = false;
    const bool utf8 = standard == kUtf8Standard;
    session.platform().dialogScript = [&](StandardDialog& d) {
        reportFailed = session.refused();
        converting = true;
        if (printsUnconverted && !reportFailed) {
            utf8Failed = !PrintUnconverted(d, *dest, utf8, printing);
            if (utf8Failed) context.err << kPrintFailed.arg(IsDefaultPrinterName(*dest) ? QueueName(printer) : *dest) << '\n';
        } else if (utf8 && !reportFailed) {
            utf8Failed = !WriteUtf8Copy(session, d, dest);
        }
        if (const Control* option = standard && !printsUnconverted ? OptionOf(d, *standard) : nullptr) {
            d.Click(*option);
            if (dest) d.TypeDestination(*dest);
            d.Click(d.form().Command3D1);
        }
        if (!d.closed) d.Escape();
    };
    session.platform().yesNoAnswer = [](const QString&, const QString&) { return true; };
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);

    model.PressButton(model.form().DoPlikuBtn);
    if (model.pendingQuestion() != Question::ReportFileName) return Finish(context, ExitStatus::Refused);
    session.Type(fileName);
    if (model.pendingQuestion() != Question::ReportDayCount) return Finish(context, ExitStatus::Refused);
    session.Type(days);
    // No word of a report written after the report itself failed.
    if (!session.closingMessage() || !converting || reportFailed) return Finish(context, ExitStatus::Refused);
    QString closing = *session.closingMessage();
    // The closing words name the standard of the copy; the dialog was left
    // with the report's own.
    if (utf8 && !utf8Failed) closing = closing.section(LineBreak, 0, -2) + LineBreak + QStringLiteral("Standard UTF-8");
    context.out << closing.replace(LineBreak, QStringLiteral("\n")) << '\n';
    return Finish(context, session.refused() || utf8Failed ? ExitStatus::Refused : ExitStatus::Done);
}

}  // namespace

std::variant<QStringList, QByteArray> DecodeArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (utf8.hasError()) return bytes;
        args << std::move(text);
    }
    return args;
}

int RunCommandLine(int argc, char** argv, const QString& programPath, CommandLineContext::ChartPainter drawChart,
                   decltype(CommandLineContext::typesetReport) typesetReport,
                   decltype(CommandLineContext::drawSheet) drawSheet) {
    QFile standardOutput, standardError;
    standardOutput.open(stdout, QIODevice::WriteOnly);
    standardError.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&standardOutput), err(&standardError);
    const Clock clock;
    const CommandLineContext context{clock,           programPath, out, err, std::move(drawChart), std::move(typesetReport),
                                     std::move(drawSheet)};
    const auto decoded = DecodeArguments(argc, argv);
    if (const QByteArray* bad = std::get_if<QByteArray>(&decoded)) {
        // Shown with every byte outside ASCII as \xNN.
        QString shown;
        for (const char c : *bad) {
            const auto u = static_cast<uchar>(c);
            shown += u < 0x80 ? QString(QLatin1Char(c)) : QString::asprintf("\\x%02X", u);
        }
        return static_cast<int>(
            UsageError(QStringLiteral("Argument nie jest poprawnym tekstem UTF-8: %1").arg(shown), context));
    }
    ExitStatus status = RunCommandLine(std::get<QStringList>(decoded), context);
    // What did not reach standard output (a full disk, a closed pipe) is a
    // failure, never a success.
    if (!standardOutput.flush() || standardOutput.error() != QFileDevice::NoError) {
        err << QString::fromUtf8("Nie mogę zapisać na standardowe wyjście\n");
        err.flush();
        if (status == ExitStatus::Done) status = ExitStatus::Refused;
    }
    return static_cast<int>(status);
}

}  // namespace kalvenrum
