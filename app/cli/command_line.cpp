// The command line. It drives the same window model as the window: the date
// questions are answered through the question panel, the readout is
// recomputed there, and the lines are read back from the model's view of
// that readout, so the command line and the window cannot disagree.
#include "app/cli/command_line.h"

#include "app/cli/one_line.h"
#include "app/cli/output_file.h"
#include "app/cli/print_wait.h"
#include "app/cli/ranked_days_text.h"
#include "app/cli/readout_json.h"
#include "app/cli/session.h"
#include "app/version.h"
#include "core/biorhythm/compatibility.h"
#include "core/biorhythm/critical_days.h"
#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/forecast.h"
#include "core/export/critical_days_text.h"
#include "core/export/icalendar.h"
#include "core/export/printer.h"
#include "core/export/report_names.h"
#include "core/export/utf8_copy.h"
#include "core/text/text.h"
#include "shell/export/standard_dialog.h"
#include "shell/persons/person_store.h"
#include "shell/persons/stored_persons.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>

namespace kalvenrum {
namespace {

const QString kHelp = QStringLiteral(
    "Użycie: kalvenrum --birth DATA [--date DATA] [OPCJE]\n"
    "        kalvenrum --notify [--person OSOBA | --birth DATA] [--ahead N]\n"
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
    "                     {\"meta\": {...}, \"days\": [...]}; meta: program,\n"
    "                     wersja, data biorytmu (date), osoba (person, null\n"
    "                     przy --birth), data urodzenia, dni żądane, objęte\n"
    "                     i wypisane (daysAsked, daysCovered, daysWritten),\n"
    "                     czy zakres ucięto na 31-12-9999 (cut), okresy cykli\n"
    "                     i sposób liczenia dnia życia; każdy dzień w każdym\n"
    "                     trybie ten sam obiekt, klucze w tej kolejności: day\n"
    "                     (date, text, weekday), dayOfLife, physical, emotional,\n"
    "                     intellectual (percent, text, value - sinus od -1 do 1,\n"
    "                     rising, rating, level - od -3 do 3, null bez oceny),\n"
    "                     average, verdict, critical (cykle przechodzące przez\n"
    "                     zero: cycle, direction), age, ageParts, zodiac, birth;\n"
    "                     domyślnie 1 dzień, z --days N: N dni od daty biorytmu\n"
    "  --json-lines       to samo jako JSON Lines: obiekt meta w pierwszym\n"
    "                     wierszu, potem jeden zwarty obiekt dnia na wiersz\n"
    "  --critical         dni krytyczne od daty biorytmu (domyślnie 31 dni,\n"
    "                     --days N: N dni); z --json lub --json-lines ten sam\n"
    "                     obiekt, w \"days\" obiekty dni krytycznych\n"
    "  --ics PLIK         z --critical: dni krytyczne jako kalendarz iCalendar\n"
    "                     (RFC 5545, jedno wydarzenie całodniowe na dzień; z\n"
    "                     --person nazwa osoby w podsumowaniu i identyfikatorze;\n"
    "                     bez dni krytycznych jeden składnik VFREEBUSY)\n"
    "  --best N           N dni o najwyższej średniej trzech biorytmów wśród\n"
    "                     31 dni od daty biorytmu (--days D: D dni), najlepszy\n"
    "                     pierwszy, przy równej średniej wcześniejszy\n"
    "  --worst N          tak samo N dni o najniższej średniej; --best i --worst\n"
    "                     z --json: ten sam obiekt, dni w kolejności w \"days\"\n"
    "  --chart PLIK       rysuje wykres z ekranu 'Wykres': PLIK.png lub - (PNG\n"
    "                     na standardowe wyjście), PLIK.svg (SVG, każda krzywa\n"
    "                     jako grupa z id i tytułem); w miesiącu urodzenia\n"
    "                     (data biorytmu w tym samym miesiącu i roku co data\n"
    "                     urodzenia) wykresu nie ma, jak w oknie: kod 1\n"
    "  --scale K          wykres PNG K razy większy (1 do 16, domyślnie 1)\n"
    "  --compare OSOBA|DATA\n"
    "                     zgodność z drugą osobą: zapisaną (wartość z literami)\n"
    "                     albo urodzoną w DATA; dla różnicy dat urodzenia D dni\n"
    "                     i okresu cyklu P zgodność cyklu to\n"
    "                     50 x (1 + cos(2 x pi x D / P)) procent (100%: krzywe\n"
    "                     się pokrywają, 0%: są przeciwne), razem średnia trzech\n"
    "                     z oceną: od 80% \"Bardzo zgodna para\", od 60%\n"
    "                     \"Dobrze dobrana para\", od 40% \"Przeciętna zgodność\",\n"
    "                     od 20% \"Słaba zgodność\", poniżej \"Biorytmy\n"
    "                     w przeciwfazie\"; z --json {\"meta\": {... \"persons\":\n"
    "                     [...]}, \"compatibility\": {difference, physical,\n"
    "                     emotional, intellectual, average, verdict}}\n"
    "\n"
    "  --notify           powiadomienie pulpitu (org.freedesktop.Notifications)\n"
    "                     o dniach krytycznych od daty biorytmu: jedno na osobę\n"
    "                     z dniem krytycznym (--person, --birth, a bez nich każda\n"
    "                     zapisana osoba raz); bez dni krytycznych nic; bez\n"
    "                     magistrali sesji lub usługi powiadomień jeden wiersz\n"
    "                     i kod 1\n"
    "  --ahead N          z --notify: także N dni po dacie biorytmu (0 do 31,\n"
    "                     domyślnie 1: dziś i jutro)\n"
    "\n"
    "Codziennie bez okna powiadamia jednostka użytkownika systemd\n"
    "kalvenrum-notify.timer, domyślnie wyłączona (włącza ją systemctl, zob.\n"
    "man kalvenrum).\n"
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
    "Nazwa pliku - to standardowe wyjście dla --chart, --ics i --sheet; --report\n"
    "i --dest piszą tylko do plików i odrzucają - (plik o nazwie - to ./-).\n"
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
    "Dzień życia liczy dzień urodzenia jako 1 i od niego liczy się faza:\n"
    "programy, które liczą dni od urodzenia od 0, pokazują te same wartości\n"
    "dzień później.\n"
    "\n"
    "Średnia biorytmów to suma trzech procentów (w całych procentach, jak\n"
    "w oknie) podzielona przez 3, jak w prognozie programu.\n"
    "\n"
    "Z --report zapisuje plik bajt w bajt taki, jak z okna programu\n"
    "(Windows-1250), i wypisuje końcowy komunikat.\n"
    "Pozostałe komunikaty programu trafiają na standardowe wyjście błędów,\n"
    "każdy w jednym wierszu, ze znakami sterującymi jako \\xNN: odrzucona\n"
    "wartość z opcją (np. \"--birth 31-02-75: Podano błędną datę !!!\",\n"
    "\"--best 0: liczba dni od 1 do 36500\"), odmowa zapisu z plikiem, tytułem\n"
    "okna komunikatu i pierwszym zdaniem; błędne wywołanie w jednym wierszu,\n"
    "po którym następuje \"Spróbuj: kalvenrum --help\".\n"
    "\n"
    "Kod wyjścia: 0 - odczyt wypisany, biorytm nagrany lub plik zapisany,\n"
    "1 - dane odrzucone (także data urodzenia późniejsza niż data biorytmu,\n"
    "oraz bez komunikatu, gdy rok lub miesiąc R i M wypada po 31-12-9999)\n"
    "albo konwersja, wykres, kalendarz, powiadomienie lub zapis na standardowe\n"
    "wyjście się nie udały, 2 - błędne wywołanie (także opcja podana dwa razy\n"
    "i nazwa pliku, która nie jest poprawnym tekstem UTF-8). Gdy czytający\n"
    "standardowe wyjście kończy wcześniej (| head), program kończy się bez\n"
    "słowa sygnałem SIGPIPE, jak cat; z ignorowanym SIGPIPE - kodem 1\n"
    "i komunikatem.\n"
    "\n"
    "Kalendarz kończy się 31-12-9999: --json --days, --critical, --best\n"
    "i --worst wypisują dni do tej daty, a na standardowym wyjściu błędów\n"
    "mówią, że dalej ich nie ma.\n");

using Mode = CommandLineOptions::Mode;

// A set of modes, one bit a mode.
using Modes = unsigned;
constexpr Modes Of(Mode mode) { return 1U << static_cast<unsigned>(mode); }
constexpr Modes kEveryMode = ~0U;
constexpr Modes kDayListModes = Of(Mode::Json) | Of(Mode::Critical) | Of(Mode::Ranked);

// An option of the command line: its names, the modes it serves, and for a
// refusal what it goes with. The options that choose a mode name it.
struct OptionUse {
    Modes modes;
    const char* with;  // "tylko razem z <with>"
};

// The options that take a value: where it goes, and the problem when it is missing.
struct ValueOption {
    const char* name;
    std::optional<QString> CommandLineOptions::*target;
    const char* missing;
    OptionUse use;
};
constexpr ValueOption kValueOptions[] = {
    {"birth", &CommandLineOptions::birth, "Brak daty po --%1", {kEveryMode, ""}},
    {"person", &CommandLineOptions::person, "Brak nazwy osoby po --%1", {kEveryMode, ""}},
    {"date", &CommandLineOptions::date, "Brak daty po --%1", {kEveryMode, ""}},
    {"report", &CommandLineOptions::report, "Brak nazwy pliku po --%1", {Of(Mode::Report), ""}},
    {"days",
     &CommandLineOptions::days,
     "Brak liczby dni po --%1",
     {Of(Mode::Report) | kDayListModes, "--report PLIK, --json, --json-lines, --critical, --best lub --worst"}},
    {"standard", &CommandLineOptions::standard, "Brak standardu po --%1", {Of(Mode::Report), "--report PLIK"}},
    {"dest", &CommandLineOptions::dest, "Brak nazwy pliku po --%1", {Of(Mode::Report), "--report PLIK"}},
    {"chart", &CommandLineOptions::chart, "Brak nazwy pliku po --%1", {Of(Mode::Chart), ""}},
    {"scale", &CommandLineOptions::scale, "Brak liczby po --%1", {Of(Mode::Chart), "--chart PLIK"}},
    {"ics", &CommandLineOptions::ics, "Brak nazwy pliku po --%1", {Of(Mode::Critical), "--critical"}},
    {"best", &CommandLineOptions::best, "Brak liczby dni po --%1", {Of(Mode::Ranked), ""}},
    {"worst", &CommandLineOptions::worst, "Brak liczby dni po --%1", {Of(Mode::Ranked), ""}},
    {"ahead", &CommandLineOptions::ahead, "Brak liczby dni po --%1", {Of(Mode::Notify), "--notify"}},
    {"compare", &CommandLineOptions::compare, "Brak osoby lub daty po --%1", {Of(Mode::Compare), ""}},
    {"sheet", &CommandLineOptions::sheet, "Brak nazwy pliku po --%1", {Of(Mode::Sheet), ""}},
    {"month", &CommandLineOptions::month, "Brak miesiąca po --%1", {Of(Mode::Sheet), "--sheet PLIK lub --print"}},
    {"printer",
     &CommandLineOptions::printer,
     "Brak nazwy drukarki po --%1",
     {Of(Mode::Sheet) | Of(Mode::Report), "--print lub --dest PRN"}},
};

struct FlagOption {
    QStringList names;
    bool CommandLineOptions::*target;
    OptionUse use;
};
const FlagOption kFlagOptions[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, &CommandLineOptions::help, {kEveryMode, ""}},
    {{QStringLiteral("version")}, &CommandLineOptions::version, {kEveryMode, ""}},
    {{QStringLiteral("json")},
     &CommandLineOptions::json,
     {kDayListModes | Of(Mode::Compare), "--critical, --best, --worst lub --compare"}},
    {{QStringLiteral("json-lines")},
     &CommandLineOptions::jsonLines,
     {kDayListModes | Of(Mode::Compare), "--critical, --best, --worst lub --compare"}},
    {{QStringLiteral("critical")}, &CommandLineOptions::critical, {Of(Mode::Critical), ""}},
    {{QStringLiteral("notify")}, &CommandLineOptions::notify, {Of(Mode::Notify), ""}},
    {{QStringLiteral("print")}, &CommandLineOptions::print, {Of(Mode::Sheet), ""}},
};

// The options that choose a mode; at most one of them is given.
struct ModeOption {
    const char* name;
    Mode mode;
};
// The options that choose a mode; at most one mode is chosen (--sheet and
// --print both choose the month sheet and go together).
constexpr ModeOption kModeOptions[] = {
    {"report", Mode::Report},   {"critical", Mode::Critical}, {"best", Mode::Ranked},
    {"worst", Mode::Ranked},    {"chart", Mode::Chart},       {"notify", Mode::Notify},
    {"compare", Mode::Compare}, {"sheet", Mode::Sheet},       {"print", Mode::Sheet},
};

bool Given(const CommandLineOptions& o, const QString& name) {
    for (const ValueOption& v : kValueOptions) {
        if (name == QLatin1StringView(v.name)) return (o.*v.target).has_value();
    }
    for (const FlagOption& f : kFlagOptions) {
        if (f.names.last() == name) return o.*f.target;
    }
    return false;
}

// The highest day count of --days; the report's question has the same limit.
constexpr int kMostDays = 36500;
constexpr int kDefaultCriticalDays = 31;
constexpr int kDefaultRankedDays = 31;
constexpr int kMostScale = 16;
constexpr int kMostAhead = 31;

// %1 takes the number of days that exist and %2 the number asked for, in that order.
const QString kEndOfCalendar = QStringLiteral("Kalendarz kończy się 31-12-9999: %1 z %2 dni.");

// The option button of a --standard name; nullptr for windows (Escape).
const Control* OptionOf(const StandardDialog& d, const QString& standard) {
    if (standard == QLatin1String("latin2")) return &d.form().Option3D5;
    if (standard == QLatin1String("mazovia")) return &d.form().Option3D6;
    if (standard == QLatin1String("plain")) return &d.form().Option3D7;
    return nullptr;
}

const QString kUtf8Standard = QStringLiteral("utf8");

// Decides which names ValidateOptions lets through. A name added here without a branch in OptionOf
// would be accepted and then handled like windows.
bool KnownStandard(const QString& standard) {
    return standard == QLatin1String("latin2") || standard == QLatin1String("mazovia") ||
           standard == QLatin1String("plain") || standard == QLatin1String("windows") || standard == kUtf8Standard;
}

// A whole number from low to high, or nullopt.
std::optional<int> Number(const QString& text, int low, int high) {
    // toInt clears ok for empty text, for trailing letters and for values that overflow int, so
    // these are refused together with numbers outside the range. With limits 1 and 36500, "36500"
    // gives 36500, while "0", "36501" and "R" give nullopt.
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

// Passes the status through unchanged, so a caller can flush and return in one expression. Every
// way out of RunOptions goes through here; without it, text could still sit in the stream buffers
// when the outermost function checks standard output for errors.
ExitStatus Finish(const CommandLineContext& context, ExitStatus status) {
    context.out.flush();
    context.err.flush();
    return status;
}

// A JSON document streamed to out: straight to its device as UTF-8 when it
// has one (standard output), else into its string.
JsonWriter JsonTo(QTextStream& out, JsonStyle style) {
    out.flush();
    return JsonWriter([&out](QByteArrayView bytes) { WriteToStandardOutput(out, bytes); }, 1 << 16, style);
}

// One JSON document on out, written by `write`.
void WriteJsonDocument(QTextStream& out, JsonStyle style, const std::function<void(JsonWriter&)>& write) {
    JsonWriter json = JsonTo(out, style);
    write(json);
    json.Finish();
}

// Says on err when the calendar ends within the `days` days from the
// computation date on.
void TellTheCalendarsEnd(const WindowModel& m, int days, const CommandLineContext& context) {
    const long long exist = static_cast<long long>(kLastSupportedDay) - m.readout().computationDate + 1;
    if (exist < days) context.err << kEndOfCalendar.arg(exist).arg(days) << '\n';
}

// A file that could not be written; standard output ("-") is told once, at
// the end, as every output that did not reach it.
ExitStatus CannotWrite(const QString& name, const CommandLineContext& context) {
    if (name != QLatin1String("-"))
        context.err << QString::fromUtf8("Nie mogę zapisać pliku %1\n").arg(OnOneLine(name));
    return ExitStatus::Refused;
}

// The readout of the day as JSON, or of `days` days from it on.
ExitStatus RunJson(Session& session, const DocumentInfo& info, JsonStyle style, const CommandLineContext& context) {
    JsonWriter json = JsonTo(context.out, style);
    const int written = WriteDaysJson(session.model, info, json);
    json.Finish();
    if (written < info.asked) context.err << kEndOfCalendar.arg(written).arg(info.asked) << '\n';
    return ExitStatus::Done;
}

// How many of `days` days from the computation date on the calendar holds.
int Covered(const WindowModel& m, int days) {
    const long long exist = static_cast<long long>(kLastSupportedDay) - m.readout().computationDate + 1;
    return static_cast<int>(std::min<long long>(exist, days));
}

// The critical days as text, as JSON, or as an iCalendar file (ics).
ExitStatus RunCritical(Session& session, DocumentInfo info, bool asJson, JsonStyle style,
                       const std::optional<QString>& ics, const CommandLineContext& context) {
    const WindowModel& m = session.model;
    const std::vector<CriticalDay> critical =
        CriticalDays(m.readout().birthDate, m.readout().computationDate, info.asked);
    info.covered = Covered(m, info.asked);
    if (ics) {
        const QByteArray calendar =
            CriticalDaysCalendar(m.readout().birthDate, critical, QDateTime::currentDateTimeUtc(),
                                 {info.person.value_or(QString()), m.readout().computationDate, info.covered});
        if (!WriteOutput(*ics, calendar, context.out)) return CannotWrite(*ics, context);
    } else if (asJson) {
        WriteJsonDocument(context.out, style,
                          [&](JsonWriter& json) { WriteCriticalDaysJson(m, info, critical, json); });
    } else {
        WriteToStandardOutput(context.out, CriticalDaysText(critical));
    }
    TellTheCalendarsEnd(m, info.asked, context);
    return ExitStatus::Done;
}

// The best or the worst `count` days among `days` days from the computation
// date on, as text or as JSON.
ExitStatus RunRanked(Session& session, Ranking ranking, int count, DocumentInfo info, bool asJson, JsonStyle style,
                     const CommandLineContext& context) {
    const WindowModel& m = session.model;
    const std::vector<RankedDay> ranked =
        RankDays(m.readout().birthDate, m.readout().computationDate, info.asked, count, ranking);
    info.covered = Covered(m, info.asked);
    if (asJson) {
        WriteJsonDocument(context.out, style, [&](JsonWriter& json) { WriteRankedDaysJson(m, info, ranked, json); });
    } else {
        context.out << RankedDaysText(ranked);
    }
    TellTheCalendarsEnd(m, info.asked, context);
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

// The person the window keeps in its profile by that name.
std::optional<StoredPerson> StoredPersonNamed(const QString& person, const CommandLineContext& context) {
    Session lookup(context.clock, context.programPath, context.err);
    if (!lookup.Load()) return std::nullopt;
    std::optional<StoredPerson> stored = FindStoredPerson(lookup.model.paths().profile, person);
    if (!stored) {
        context.err << QString::fromUtf8("Nie znam osoby %1 (plik %2)\n")
                           .arg(OnOneLine(person), OnOneLine(lookup.model.paths().profile));
    }
    return stored;
}

// Handles problems found before any session exists. It flushes by itself, because these paths
// never reach RunOptions.
ExitStatus UsageError(const QString& problem, const CommandLineContext& context) {
    context.err << problem << "\nSpróbuj: kalvenrum --help\n";
    return Finish(context, ExitStatus::Usage);
}

// The dates as the command line answers them, each named by its option.
struct Dates {
    Session::DateArgument birth;
    // Empty when --date was not given; that absence is passed on to AnswerDates instead of a date
    // being filled in here.
    std::optional<Session::DateArgument> date;
};

// Takes a birth argument that is already labelled, which lets a stored person's date carry
// --person. The overload below labels plain text as --birth and then comes here.
Dates DatesOf(const Session::DateArgument& birth, const std::optional<QString>& date) {
    Dates dates{birth, std::nullopt};
    if (date) dates.date = Session::DateOption(QStringLiteral("--date"), *date);
    return dates;
}

ExitStatus Readout(const Dates& dates, const CommandLineContext& context) {
    Session session(context.clock, context.programPath, context.err);
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    // Nothing is printed at this point: the session was given err when it was built, and this
    // function only translates the missing readout into a status.
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);
    PrintReadout(session.model, context.out);
    return Finish(context, ExitStatus::Done);
}

ExitStatus Report(const Dates& dates, const QString& fileName, const QString& days, const CommandLineContext& context,
                  const std::optional<QString>& standard, const std::optional<QString>& dest,
                  const std::optional<QString>& printer = std::nullopt);
ExitStatus RunNotify(const CommandLineOptions& o, const CommandLineContext& context);
ExitStatus RunCompare(Session& session, const std::optional<QString>& person, const Dates& other,
                      const std::optional<QString>& otherPerson, bool asJson, JsonStyle style,
                      const CommandLineContext& context);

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
    if (pdf.isEmpty()) {
        context.err
            << QString::fromUtf8("Nie mogę zapisać pliku %1\n").arg(OnOneLine(o.sheet.value_or(QStringLiteral("-"))));
        return ExitStatus::Refused;
    }
    if (o.sheet && !WriteOutput(*o.sheet, pdf, context.out)) return CannotWrite(*o.sheet, context);
    if (o.print) {
        PrintWait wait(context.err);
        PrintSetup setup;
        setup.queue = o.printer.value_or(QString());
        setup.wait = wait.Wait();
        // A raw queue gets the document's bytes as they are: a shared copy.
        const auto document = [&pdf] { return QByteArray(pdf); };
        const QString title = QStringLiteral("kalvenrum-%1-%2.pdf").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        if (PrintOnPrn(document, document, title, setup) != FileErrorKind::None) {
            context.err << kPrintFailed.arg(QueueName(o.printer)) << '\n';
            return ExitStatus::Refused;
        }
    }
    return ExitStatus::Done;
}

}  // namespace

namespace {

// The first argument, as it was given, that names an option `names`
// accepts: an option's name is what stands before its "=", a single dash
// holds letters; withValue: only "--name=value".
QString GivenArgument(const QStringList& args, const std::function<bool(const QString& name)>& names, bool withValue) {
    for (const QString& a : args) {
        if (a == QLatin1String("--")) break;
        if (a.startsWith(QLatin1String("--"))) {
            if ((!withValue || a.contains(QLatin1Char('='))) && names(a.mid(2).section(QLatin1Char('='), 0, 0)))
                return a;
        } else if (!withValue && a.startsWith(QLatin1Char('-'))) {
            for (const QChar c : a.mid(1)) {
                if (names(QString(c))) return a;
            }
        }
    }
    return QString();
}

bool IsFlag(const QString& name) {
    return std::any_of(std::begin(kFlagOptions), std::end(kFlagOptions),
                       [&](const FlagOption& f) { return f.names.contains(name); });
}

// What Qt's parser refused, in the program's words, naming the argument.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& args) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString& name = unknown.first();
        return QStringLiteral("Nieznany argument: %1")
            .arg(OnOneLine(GivenArgument(
                args, [&](const QString& option) { return option == name; }, false)));
    }
    // An option that takes a value takes the next argument, whatever it is:
    // only the last one can lack its value.
    for (const ValueOption& o : kValueOptions) {
        if (args.last() == QLatin1String("--") + QLatin1String(o.name))
            return QString::fromUtf8(o.missing).arg(QLatin1String(o.name));
    }
    // Else a value given to an option that takes none.
    return QString::fromUtf8("Opcja bez wartości: %1").arg(OnOneLine(GivenArgument(args, IsFlag, true)));
}

// An option given twice would leave one of its values unused.
std::optional<QString> GivenTwice(const QStringList& found) {
    for (const ValueOption& o : kValueOptions) {
        if (found.count(QLatin1String(o.name)) > 1)
            return QString::fromUtf8("Opcja podana dwa razy: --%1").arg(QLatin1String(o.name));
    }
    for (const FlagOption& o : kFlagOptions) {
        qsizetype times = 0;
        for (const QString& name : o.names) times += found.count(name);
        if (times > 1) return QString::fromUtf8("Opcja podana dwa razy: --%1").arg(o.names.last());
    }
    return std::nullopt;
}

}  // namespace

// Qt's parser reads the options (--name value and --name=value); the
// problems it finds are told in the program's words.
std::optional<QString> ParseArguments(const QStringList& args, CommandLineOptions& options) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const ValueOption& o : kValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString(), QStringLiteral("x")));
    for (const FlagOption& o : kFlagOptions) parser.addOption(QCommandLineOption(o.names));
    if (!parser.parse(QStringList{QStringLiteral("kalvenrum")} + args)) return ParseProblem(parser, args);
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty())
        return QStringLiteral("Nieznany argument: %1").arg(OnOneLine(rest.first()));
    if (auto problem = GivenTwice(parser.optionNames())) return problem;
    for (const FlagOption& o : kFlagOptions) options.*o.target = parser.isSet(o.names.first());
    for (const ValueOption& o : kValueOptions) {
        const QString name = QString::fromLatin1(o.name);
        if (parser.isSet(name)) options.*o.target = parser.value(name);
    }
    return std::nullopt;
}

namespace {

// A refused value, named by its option: "--best 0: liczba dni od 1 do 36500".
QString RefusedValue(const char* option, const QString& value, const QString& rule) {
    return QStringLiteral("--%1 %2: %3").arg(QLatin1StringView(option), OnOneLine(value), rule);
}

const QString kDayCountRule = QStringLiteral("liczba dni od 1 do 36500");

// A whole number of an option from low to high into `into`, or the refusal.
std::optional<QString> TakeNumber(const char* option, const QString& value, int low, int high, const QString& rule,
                                  int& into) {
    const std::optional<int> n = Number(value, low, high);
    if (!n) return RefusedValue(option, value, rule);
    into = *n;
    return std::nullopt;
}

std::optional<QString> TakeDayCount(CommandLineOptions& o) {
    if (!o.days) return std::nullopt;
    int n = 0;
    if (auto problem = TakeNumber("days", *o.days, 1, kMostDays, kDayCountRule, n)) return problem;
    o.dayCount = n;
    return std::nullopt;
}

// "-" is standard output for the files the program makes whole (--chart,
// --ics); the report's files are files the window writes, so "-" there is
// refused rather than taken as a file's name.
std::optional<QString> NoStandardOutput(const char* option, const std::optional<QString>& name) {
    if (name != QLatin1String("-")) return std::nullopt;
    return RefusedValue(
        option, *name,
        QString::fromUtf8("tu tylko plik (- to standardowe wyjście dla --chart, --ics i --sheet; plik o "
                          "nazwie - to ./-)"));
}

std::optional<QString> NeedsBirth(const CommandLineOptions& o) {
    if (!o.birth && !o.person) return QString::fromUtf8("Podaj datę urodzenia: --birth DATA albo --person OSOBA");
    return std::nullopt;
}

// --printer names the queue of --print or of the report's --dest PRN.
std::optional<QString> CheckPrinter(const CommandLineOptions& o, bool printing) {
    if (!o.printer) return std::nullopt;
    if (!printing) return QStringLiteral("--printer tylko razem z --print lub --dest PRN");
    if (o.printer->trimmed().isEmpty()) return QString::fromUtf8("Podaj nazwę drukarki: --printer KOLEJKA");
    return std::nullopt;
}

std::optional<QString> ValidateReadout(CommandLineOptions& o) { return NeedsBirth(o); }

std::optional<QString> ValidateJson(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    return TakeDayCount(o);
}

std::optional<QString> ValidateCritical(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    if (o.ics && (o.json || o.jsonLines)) return QString::fromUtf8("--ics albo --json, nie oba");
    return TakeDayCount(o);
}

std::optional<QString> ValidateRanked(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    if (auto problem = TakeDayCount(o)) return problem;
    o.ranking = o.best ? Ranking::Best : Ranking::Worst;
    return o.best ? TakeNumber("best", *o.best, 1, kMostDays, kDayCountRule, o.rankedCount)
                  : TakeNumber("worst", *o.worst, 1, kMostDays, kDayCountRule, o.rankedCount);
}

std::optional<QString> ValidateChart(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    const std::optional<chart::FileFormat> format = chart::FileFormatOf(*o.chart);
    if (!format)
        return RefusedValue("chart", *o.chart, QString::fromUtf8("wykres tylko do pliku .png lub .svg albo na -"));
    o.chartFormat = *format;
    if (!o.scale) return std::nullopt;
    if (*format == chart::FileFormat::Svg)
        return RefusedValue("scale", *o.scale, QStringLiteral("tylko dla wykresu PNG"));
    return TakeNumber("scale", *o.scale, 1, kMostScale, QStringLiteral("skala od 1 do 16"), o.chartScale);
}

std::optional<QString> ValidateReport(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    // A blank answer would close the window's question without a word.
    if (o.report->trimmed().isEmpty()) return QString::fromUtf8("Podaj nazwę pliku: --report PLIK");
    if (auto problem = NoStandardOutput("report", o.report)) return problem;
    if (o.days && o.days->trimmed().isEmpty()) return QString::fromUtf8("Podaj liczbę dni: --days ODPOWIEDŹ");
    if (o.standard && !KnownStandard(*o.standard))
        return RefusedValue("standard", *o.standard,
                            QString::fromUtf8("nieznany standard (latin2, mazovia, plain, windows, utf8)"));
    if (o.dest && !o.standard) return QStringLiteral("--dest tylko razem z --standard");
    if (auto problem = CheckPrinter(o, o.dest && IsDefaultPrinterName(*o.dest))) return problem;
    return NoStandardOutput("dest", o.dest);
}

std::optional<QString> ValidateSheet(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    if (auto problem = CheckPrinter(o, o.print)) return problem;
    if (o.sheet && *o.sheet != QLatin1String("-") && !o.sheet->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return RefusedValue("sheet", *o.sheet, QString::fromUtf8("arkusz tylko do pliku .pdf albo na -"));
    if (!o.month) return std::nullopt;
    o.sheetMonth = ParseSheetMonth(*o.month);
    if (!o.sheetMonth)
        return RefusedValue("month", *o.month, QString::fromUtf8("miesiąc jako ROK-MIESIĄC (np. 2027-01)"));
    return std::nullopt;
}

std::optional<QString> ValidateNotify(CommandLineOptions& o) {
    if (!o.ahead) return std::nullopt;
    return TakeNumber("ahead", *o.ahead, 0, kMostAhead, QStringLiteral("liczba dni od 0 do 31"), o.aheadDays);
}

std::optional<QString> ValidateCompare(CommandLineOptions& o) {
    if (auto problem = NeedsBirth(o)) return problem;
    if (o.compare->trimmed().isEmpty()) return QString::fromUtf8("Podaj drugą osobę: --compare OSOBA|DATA");
    return std::nullopt;
}

// Each mode's own checks, by the mode.
using Validator = std::optional<QString> (*)(CommandLineOptions&);
constexpr std::pair<Mode, Validator> kValidators[] = {
    {Mode::Readout, ValidateReadout}, {Mode::Json, ValidateJson},       {Mode::Critical, ValidateCritical},
    {Mode::Ranked, ValidateRanked},   {Mode::Chart, ValidateChart},     {Mode::Report, ValidateReport},
    {Mode::Notify, ValidateNotify},   {Mode::Compare, ValidateCompare}, {Mode::Sheet, ValidateSheet},
};

// The mode the options choose, and the option that chose it (none for the
// readout and the JSON of the day); a problem when two choose.
std::optional<QString> ChooseMode(CommandLineOptions& o, const char*& chosenBy) {
    chosenBy = nullptr;
    for (const ModeOption& m : kModeOptions) {
        if (!Given(o, QLatin1StringView(m.name))) continue;
        if (chosenBy && (m.mode != o.mode || m.mode != Mode::Sheet))
            return QString::fromUtf8("--%1 albo --%2, nie oba")
                .arg(QLatin1StringView(chosenBy), QLatin1StringView(m.name));
        if (chosenBy) continue;
        chosenBy = m.name;
        o.mode = m.mode;
    }
    if (!chosenBy) o.mode = o.json || o.jsonLines ? Mode::Json : Mode::Readout;
    if (o.json && o.jsonLines) return QString::fromUtf8("--json albo --json-lines, nie oba");
    return std::nullopt;
}

// An option given for another mode.
std::optional<QString> OutOfPlace(const CommandLineOptions& o, const char* chosenBy) {
    const auto check = [&](const QString& name, const OptionUse& use) -> std::optional<QString> {
        if ((use.modes & Of(o.mode)) != 0 || !Given(o, name)) return std::nullopt;
        if (chosenBy) return QString::fromUtf8("--%1 nie działa z --%2").arg(name, QLatin1StringView(chosenBy));
        return QString::fromUtf8("--%1 tylko razem z %2").arg(name, QString::fromUtf8(use.with));
    };
    for (const ValueOption& v : kValueOptions) {
        if (auto problem = check(QString::fromLatin1(v.name), v.use)) return problem;
    }
    for (const FlagOption& f : kFlagOptions) {
        if (auto problem = check(f.names.last(), f.use)) return problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> ValidateOptions(CommandLineOptions& o) {
    if (o.help || o.version) return std::nullopt;
    if (o.birth && o.person) return QStringLiteral("--birth albo --person, nie oba");
    const char* chosenBy = nullptr;
    if (auto problem = ChooseMode(o, chosenBy)) return problem;
    if (auto problem = OutOfPlace(o, chosenBy)) return problem;
    for (const auto& [mode, validate] : kValidators) {
        if (mode == o.mode) return validate(o);
    }
    return std::nullopt;
}

namespace {

// The person of --person (the stored birth date, answered as the person: a
// refusal names --person) or --birth, or of --compare (a value with a
// letter is a stored person's name, any other a birth date); the stored
// name, if any, into `name`.
std::optional<Session::DateArgument> PersonArgument(const QString& option, const QString& value, bool stored,
                                                    const CommandLineContext& context, std::optional<QString>& name) {
    if (!stored) return Session::DateOption(option, value);
    const std::optional<StoredPerson> person = StoredPersonNamed(value, context);
    if (!person) return std::nullopt;
    name = person->name;
    return Session::DateArgument{option, value, person->birth};
}

bool HasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

JsonStyle StyleOf(const CommandLineOptions& o) { return o.jsonLines ? JsonStyle::Lines : JsonStyle::Indented; }

}  // namespace

ExitStatus RunOptions(const CommandLineOptions& o, const CommandLineContext& context) {
    if (o.help) {
        context.out << kHelp;
        return Finish(context, ExitStatus::Done);
    }
    if (o.version) {
        context.out << "Kalvenrum " << kVersion << '\n';
        return Finish(context, ExitStatus::Done);
    }
    if (o.mode == Mode::Notify) return Finish(context, RunNotify(o, context));
    std::optional<QString> person;
    const std::optional<Session::DateArgument> birth =
        o.person ? PersonArgument(QStringLiteral("--person"), *o.person, true, context, person)
                 : PersonArgument(QStringLiteral("--birth"), *o.birth, false, context, person);
    if (!birth) return Finish(context, ExitStatus::Refused);
    const Dates dates = DatesOf(*birth, o.date);
    switch (o.mode) {
    case Mode::Readout: return Readout(dates, context);
    case Mode::Report:
        return Report(dates, *o.report, o.days.value_or(QStringLiteral("48")), context, o.standard, o.dest, o.printer);
    default: break;
    }
    Session session(context.clock, context.programPath, context.err);
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);
    const JsonStyle style = StyleOf(o);
    const bool asJson = o.json || o.jsonLines;
    ExitStatus status = ExitStatus::Done;
    switch (o.mode) {
    case Mode::Critical:
        status =
            RunCritical(session, {person, o.dayCount.value_or(kDefaultCriticalDays)}, asJson, style, o.ics, context);
        break;
    case Mode::Ranked:
        status = RunRanked(session, o.ranking, o.rankedCount, {person, o.dayCount.value_or(kDefaultRankedDays)}, asJson,
                           style, context);
        break;
    case Mode::Chart: status = RunChart(session, *o.chart, o.chartFormat, o.chartScale, context); break;
    case Mode::Compare: {
        std::optional<QString> otherName;
        const bool stored = HasLetter(*o.compare);
        const std::optional<Session::DateArgument> other =
            PersonArgument(QStringLiteral("--compare"), *o.compare, stored, context, otherName);
        if (!other) return Finish(context, ExitStatus::Refused);
        status = RunCompare(session, person, DatesOf(*other, o.date), otherName, asJson, style, context);
        break;
    }
    case Mode::Sheet: status = RunSheet(session, o, person.value_or(QString()), context); break;
    default: status = RunJson(session, {person, o.dayCount.value_or(1)}, style, context); break;
    }
    return Finish(context, status);
}

// Each step runs only if the one before found no problem, so no session is created and no file
// written for a usage error.
ExitStatus RunCommandLine(const QStringList& args, const CommandLineContext& context) {
    CommandLineOptions options;
    if (const std::optional<QString> problem = ParseArguments(args, options)) return UsageError(*problem, context);
    if (const std::optional<QString> problem = ValidateOptions(options)) return UsageError(*problem, context);
    return RunOptions(options, context);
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
        session.NameFile(QStringLiteral("--report"), d.SourceName);
        session.Print(QString::fromUtf8("Nie mogę znaleźć pliku."));
        return false;
    }
    if (!WriteWholeFile(destination, ConvertTextToUtf8(report.readAll()))) {
        session.NameFile(QStringLiteral("--dest"), destination);
        session.Print(QString::fromUtf8("Nie mogę zapisać pliku."));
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
    return PrintConvertedReport(text, bytes, dest, QFileInfo(d.SourceName).fileName(), printing) == FileErrorKind::None;
}

// The conversion dialog as the report's options drive it: the option of
// --standard, the destination of --dest (or the proposal), Konwersja; after
// a failure, or without a standard, Escape. Converting onto the report
// itself was asked for: Tak. utf8 is no option of the dialog: Escape, and the
// copy written here; so is a printer given for utf8 or windows.
struct ReportConversion {
    Session& session;
    const CommandLineContext& context;
    const std::optional<QString>& standard;
    const std::optional<QString>& dest;
    const std::optional<QString>& printer;
    const PrintSetup& printing;
    bool printsUnconverted;
    bool utf8;
    // How it went: the dialog came, the report before it had failed, the
    // copy written here failed.
    bool converting = false;
    bool reportFailed = false;
    bool utf8Failed = false;

    void Run(StandardDialog& d) {
        reportFailed = session.refused();
        converting = true;
        if (!reportFailed) WriteOwnCopy(d);
        if (const Control* option = standard && !printsUnconverted ? OptionOf(d, *standard) : nullptr) {
            d.Click(*option);
            if (dest) d.TypeDestination(*dest);
            session.NameFile(QStringLiteral("--dest"), d.Destination());
            d.Click(d.form().Command3D1);
        }
        if (!d.closed) d.Escape();
    }

    // The copies the dialog does not make: the report's bytes of its
    // standard printed, or its UTF-8 copy written.
    void WriteOwnCopy(StandardDialog& d) {
        if (printsUnconverted) {
            utf8Failed = !PrintUnconverted(d, *dest, utf8, printing);
            if (utf8Failed)
                context.err << kPrintFailed.arg(IsDefaultPrinterName(*dest) ? QueueName(printer) : *dest) << '\n';
        } else if (utf8) {
            utf8Failed = !WriteUtf8Copy(session, d, dest);
        }
    }
};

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
    const bool printsUnconverted =
        dest && PrinterPort(*dest) != 0 && (standard == kUtf8Standard || standard == QLatin1String("windows"));
    ReportConversion conversion{session, context,  standard,          dest,
                                printer, printing, printsUnconverted, standard == kUtf8Standard};
    session.platform().dialogScript = [&conversion](StandardDialog& d) { conversion.Run(d); };
    session.platform().yesNoAnswer = [](const QString&, const QString&) { return true; };
    if (!session.Load()) return Finish(context, ExitStatus::Refused);
    session.AnswerDates(dates.birth, dates.date);
    if (!session.HasReadout()) return Finish(context, ExitStatus::Refused);

    model.PressButton(model.form().DoPlikuBtn);
    if (model.pendingQuestion() != Question::ReportFileName) return Finish(context, ExitStatus::Refused);
    session.NameFile(QStringLiteral("--report"), fileName);
    session.Type(fileName);
    if (model.pendingQuestion() != Question::ReportDayCount) return Finish(context, ExitStatus::Refused);
    // A day count the question refuses names --days; a failure of the
    // report itself names its file.
    const DayCountKind count = ReadDayCount(days).kind;
    if (count != DayCountKind::Number && count != DayCountKind::Year && count != DayCountKind::Month)
        session.NameFile(QStringLiteral("--days"), days);
    session.Type(days);
    // No word of a report written after the report itself failed.
    if (!session.closingMessage() || !conversion.converting || conversion.reportFailed)
        return Finish(context, ExitStatus::Refused);
    QString closing = *session.closingMessage();
    // The closing words name the standard of the copy; the dialog was left
    // with the report's own.
    if (conversion.utf8 && !conversion.utf8Failed)
        closing = closing.section(LineBreak, 0, -2) + LineBreak + QStringLiteral("Standard UTF-8");
    // Each line with its control characters escaped, as the file's name
    // may hold them.
    QStringList lines = closing.split(LineBreak);
    for (QString& line : lines) line = OnOneLine(line);
    context.out << lines.join(QLatin1Char('\n')) << '\n';
    return Finish(context, session.refused() || conversion.utf8Failed ? ExitStatus::Refused : ExitStatus::Done);
}

// The notification of one person's critical days in the span: the summary
// names the person and the first critical day, the body the crossing cycles
// as --critical lists them, a line a day when there are more days.
DesktopNotification CriticalNotification(const QString& person, const std::vector<CriticalDay>& days, DayNumber today) {
    const auto dayName = [today](DayNumber day) {
        if (day == today) return QString::fromUtf8("Dziś");
        if (day == today + 1) return QStringLiteral("Jutro");
        return LongDate(day);
    };
    DesktopNotification n;
    const DayNumber first = days.front().date;
    n.summary = first <= today + 1 ? QString::fromUtf8("%1 dzień krytyczny: %2").arg(dayName(first), person)
                                   : QString::fromUtf8("Dzień krytyczny %1: %2").arg(dayName(first), person);
    QStringList lines;
    for (const CriticalDay& day : days) {
        const QString crossings = CrossingsText(day) + DoubleOrTriple(day);
        lines << (days.size() == 1 ? crossings : dayName(day.date) + QStringLiteral(": ") + crossings);
        n.urgent = n.urgent || day.count() >= 2;
    }
    n.body = lines.join(QLatin1Char('\n'));
    return n;
}

// A person --notify looks at: the birth date as answered, and the name
// (empty: named by the birth date).
struct NotifiedPerson {
    Session::DateArgument birth;
    QString name;
};

// The person of --person or --birth, or else every stored person; none
// (said on err) when there is nobody to look at.
std::vector<NotifiedPerson> PersonsToNotify(const CommandLineOptions& o, const CommandLineContext& context) {
    std::vector<NotifiedPerson> persons;
    if (o.person) {
        if (const std::optional<StoredPerson> stored = StoredPersonNamed(*o.person, context))
            persons.push_back({{QStringLiteral("--person"), *o.person, stored->birth}, stored->name});
        return persons;
    }
    if (o.birth) return {{Session::DateOption(QStringLiteral("--birth"), *o.birth), QString()}};
    Session lookup(context.clock, context.programPath, context.err);
    if (!lookup.Load()) return persons;
    // The profile calls the current person without a name "PODSUMOWANIE" and
    // a slot without one "Pusty": such a person is named by the birth date.
    for (const StoredPerson& p : StoredPersons(lookup.model.paths().profile)) {
        const bool named = NamedInProfile(p.name) && p.name.compare(kEmptySlotName, Qt::CaseInsensitive) != 0;
        persons.push_back({{QStringLiteral("--person"), p.name, p.birth}, named ? p.name : QString()});
    }
    if (persons.empty()) {
        context.err << QString::fromUtf8("Brak zapisanych osób w pliku %1: podaj --person OSOBA albo --birth DATA\n")
                           .arg(OnOneLine(lookup.model.paths().profile));
    }
    return persons;
}

ExitStatus RunNotify(const CommandLineOptions& o, const CommandLineContext& context) {
    const std::vector<NotifiedPerson> persons = PersonsToNotify(o, context);
    if (persons.empty()) return ExitStatus::Refused;
    Notifier send = context.notify;
    if (!send) {
        // The notification module, loaded for the first notification sent.
        send = [programPath = context.programPath,
                loaded = std::optional<LoadedModule<NotifyModule>>()](const DesktopNotification& n) mutable {
            if (!loaded) loaded = LoadNotifyModule(programPath);
            return loaded->module ? loaded->module->send(n) : std::optional<QString>(loaded->problem);
        };
    }
    ExitStatus status = ExitStatus::Done;
    for (const NotifiedPerson& person : persons) {
        Session session(context.clock, context.programPath, context.err);
        if (!session.Load()) return ExitStatus::Refused;
        session.AnswerDates(person.birth, DatesOf(person.birth, o.date).date);
        if (!session.HasReadout()) {
            status = ExitStatus::Refused;
            continue;
        }
        const WindowModel& m = session.model;
        const DayNumber today = m.readout().computationDate;
        const std::vector<CriticalDay> days = CriticalDays(m.readout().birthDate, today, o.aheadDays + 1);
        if (days.empty()) continue;
        const QString name =
            person.name.isEmpty() ? QStringLiteral("ur. %1").arg(m.readoutView().birthText) : person.name;
        if (const std::optional<QString> problem = send(CriticalNotification(name, days, today))) {
            context.err << OnOneLine(*problem) << '\n';
            return ExitStatus::Refused;
        }
    }
    return status;
}

QString DayCount(long long days) {
    return days == 1 ? QString::fromUtf8("1 dzień") : QStringLiteral("%1 dni").arg(days);
}

// The two persons, the days between their birth dates, each cycle's
// compatibility and the average with its verdict.
ExitStatus RunCompare(Session& session, const std::optional<QString>& person, const Dates& other,
                      const std::optional<QString>& otherPerson, bool asJson, JsonStyle style,
                      const CommandLineContext& context) {
    Session second(context.clock, context.programPath, context.err);
    if (!second.Load()) return ExitStatus::Refused;
    second.AnswerDates(other.birth, other.date);
    if (!second.HasReadout()) return ExitStatus::Refused;
    const WindowModel& a = session.model;
    const WindowModel& b = second.model;
    const Compatibility c = CompatibilityOf(a.readout().birthDate, b.readout().birthDate);
    if (asJson) {
        WriteJsonDocument(context.out, style,
                          [&](JsonWriter& json) { WriteCompatibilityJson(a, person, b, otherPerson, c, json); });
        return ExitStatus::Done;
    }
    const auto line = [](const std::optional<QString>& name, const WindowModel& m) {
        const WindowModel::ReadoutView r = m.readoutView();
        const QString date = r.birthText + QStringLiteral(", ") + r.birthWeekday;
        return name ? OnOneLine(*name) + QStringLiteral(", ur. ") + date : QStringLiteral("ur. ") + date;
    };
    context.out << "Osoba: " << line(person, a) << '\n'
                << "Druga osoba: " << line(otherPerson, b) << '\n'
                << QString::fromUtf8("Różnica dat urodzenia: ") << DayCount(c.difference) << '\n';
    for (Cycle cycle : kCycles) {
        const QString name = CycleName(cycle);
        context.out << name.left(1).toUpper() + name.mid(1) << ": "
                    << CompatibilityPercentText(c.percent[static_cast<std::size_t>(cycle)]) << '\n';
    }
    context.out << QString::fromUtf8("Zgodność: ") << CompatibilityPercentText(c.average) << " - "
                << CompatibilityVerdict(c.average) << '\n';
    return ExitStatus::Done;
}

}  // namespace

std::variant<QStringList, QByteArray> DecodeArguments(int argc, char** argv) {
    QStringList args;
    // Starts at 1 to leave out the program name, matching what ParseArguments expects.
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        // A new stateless decoder for each argument: a sequence cut off at the end counts as an
        // error instead of waiting for more bytes, and nothing carries over to the next argument.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        // Returns the raw bytes of the first bad argument and drops those already decoded, so the
        // variant holds either a complete list or the culprit.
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
    const CommandLineContext context{
        clock, programPath, out, err, std::move(drawChart), std::move(typesetReport), std::move(drawSheet)};
    const auto decoded = DecodeArguments(argc, argv);
    if (const QByteArray* bad = std::get_if<QByteArray>(&decoded)) {
        // Shown with every byte outside printable ASCII as \xNN.
        QString shown;
        for (const char c : *bad) {
            const auto u = static_cast<uchar>(c);
            shown += u >= 0x20 && u < 0x7f ? QString(QLatin1Char(c)) : QString::asprintf("\\x%02X", u);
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
