#include "app/cli/readout_json.h"

#include "app/version.h"
#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/cycles.h"
#include "core/biorhythm/forecast.h"
#include "core/biorhythm/verdict.h"
#include "core/biorhythm/zodiac_age.h"
#include "core/calendar/iso_date.h"
#include "core/text/digits.h"
#include "core/text/text.h"
#include "shell/window_model.h"

#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kalvenrum {
namespace {

using Key = QLatin1StringView;

// The cycles' keys, as object keys.
const std::array<QByteArray, kCycleCount>& CycleKeys() {
    static const std::array<QByteArray, kCycleCount> keys = [] {
        std::array<QByteArray, kCycleCount> k;
        for (Cycle c : kCycles) k[static_cast<std::size_t>(c)] = CycleKey(c).toLatin1();
        return k;
    }();
    return keys;
}

QLatin1StringView KeyOf(Cycle cycle) {
    const QByteArray& key = CycleKeys()[static_cast<std::size_t>(cycle)];
    return QLatin1StringView(key.constData(), key.size());
}

// The crossing cycles of a day, in the order of kCycles, with their directions.
void WriteCrossings(JsonWriter& json, const std::array<Crossing, kCycleCount>& crossings) {
    json.BeginArray();
    for (Cycle c : kCycles) {
        const Crossing crossing = crossings[static_cast<std::size_t>(c)];
        if (crossing == Crossing::None) continue;
        const QLatin1StringView key = KeyOf(c);
        json.BeginObject();
        json.Key(Key("cycle"));
        json.Value(std::string_view(key.data(), static_cast<std::size_t>(key.size())));
        json.Key(Key("direction"));
        json.Value(std::string_view(crossing == Crossing::Up ? "up" : "down"));
        json.EndObject();
    }
    json.EndArray();
}

// The birth date as the window shows it, and the day the readouts start on.
void WriteDate(JsonWriter& json, std::string_view iso, std::string_view text, std::string_view weekday) {
    // The three texts must already be JSON strings with their quotes, as Json copies them
    // unchanged.
    json.BeginObject();
    json.Key(Key("date"));
    json.Json(iso);
    json.Key(Key("text"));
    json.Json(text);
    json.Key(Key("weekday"));
    json.Json(weekday);
    json.EndObject();
}

// The same text as WriteIsoDate writes, but quoted and returned, for callers that pass it on to
// Json.
std::string IsoJson(DayNumber day) {
    QByteArray iso;
    AppendIsoDate(iso, day);
    return '"' + iso.toStdString() + '"';
}

// The convention of the day of life, for the scripts that hold the days
// against other programs.
const QString kDayOfLifeConvention = QString::fromUtf8(
    "Dzień urodzenia to dzień życia 1 i od niego liczy się faza cykli; programy, które liczą dni od urodzenia od 0, "
    "pokazują te same wartości dzień później.");

void WriteCyclePeriods(JsonWriter& json) {
    json.Key(Key("cycles"));
    json.BeginObject();
    for (Cycle c : kCycles) {
        json.Key(KeyOf(c));
        json.Value(Period(c));
    }
    json.EndObject();
    json.Key(Key("dayOfLifeOfBirth"));
    json.Value(1);
    json.Key(Key("dayOfLifeConvention"));
    json.Value(kDayOfLifeConvention);
}

void WriteProgram(JsonWriter& json, const WindowModel& model) {
    json.Key(Key("program"));
    json.Value(std::string_view("kalvenrum"));
    json.Key(Key("version"));
    json.Value(std::string_view(kVersion));
    json.Key(Key("date"));
    json.Json(IsoJson(model.readout().computationDate));
}

void WritePerson(JsonWriter& json, const WindowModel& model, const std::optional<QString>& name) {
    const WindowModel::ReadoutView r = model.readoutView();
    json.Key(Key("person"));
    if (name) {
        json.Value(*name);
    } else {
        json.Null();
    }
    json.Key(Key("birth"));
    WriteDate(json, IsoJson(r.state.birthDate), JsonText(r.birthText), JsonText(r.birthWeekday));
}

// The meta object opened: inside the document's object, or in JSON lines an
// object of its own on the first line.
void BeginMeta(JsonWriter& json) {
    if (json.style() != JsonStyle::Lines) {
        json.BeginObject();
        json.Key(Key("meta"));
    }
    json.BeginObject();
}

// The document's start: the object, its meta, and the key of its days; in
// JSON lines the meta object's line.
void BeginDocument(JsonWriter& json, const WindowModel& model, const DocumentInfo& info) {
    const bool lines = json.style() == JsonStyle::Lines;
    BeginMeta(json);
    WriteProgram(json, model);
    WritePerson(json, model, info.person);
    json.Key(Key("daysAsked"));
    json.Value(info.asked);
    json.Key(Key("daysCovered"));
    json.Value(info.covered);
    json.Key(Key("daysWritten"));
    json.Value(info.written);
    json.Key(Key("cut"));
    json.Value(info.covered < info.asked);
    WriteCyclePeriods(json);
    json.EndObject();
    if (!lines) {
        json.Key(Key("days"));
        json.BeginArray();
    }
}

void EndDocument(JsonWriter& json) {
    if (json.style() == JsonStyle::Lines) return;
    json.EndArray();
    json.EndObject();
}

// A date in ISO 8601 and as the date panel shows it (FormatDate: "DD-MM-YYYY",
// "DD-MM-YY" in the 1900s), with their quotes.
struct DateTexts {
    // Twelve characters and the terminating zero. The constructor overwrites the letters, while
    // the quotes and dashes stay.
    char iso[13] = "\"yyyy-mm-dd\"";
    char panel[13] = "\"dd-mm-yyyy\"";
    std::size_t panelSize = 12;
    explicit DateTexts(const CalendarDate& d) {
        const auto put = [](char* p, int value, int count) {
            // Fills the digits from the right, so 7 in two places becomes "07". Digits beyond
            // count would be dropped, which is how a year needs to fit in four.
            for (int i = count - 1; i >= 0; --i, value /= 10) p[i] = static_cast<char>('0' + value % 10);
        };
        put(iso + 1, d.year, 4);
        put(iso + 6, d.month, 2);
        put(iso + 9, d.day, 2);
        put(panel + 1, d.day, 2);
        put(panel + 4, d.month, 2);
        if (d.year >= 1900 && d.year <= 1999) {
            put(panel + 7, d.year % 100, 2);
            // The closing quote moves up behind the short year: 21-06-1997 becomes "21-06-97", 10
            // characters with its quotes. The old characters after it remain, so panel must be
            // read with panelSize.
            panel[9] = '"';
            panelSize = 10;
        } else {
            put(panel + 7, d.year, 4);
        }
    }
};

// The per-day objects, each built from its date and its day of life as the
// window shows that day after its next-day command. Most of an object is
// written ahead, as parts: the birth date and the zodiac sign stay, a
// cycle's member depends on its position alone, the crossings on the three
// positions, the verdict on the three ratings and the average on the sum of
// the whole percents.
class DayObjects {
public:
    // Where a day's members stand: in the day object, in the document's
    // list, in the document; in JSON lines in the day object alone.
    DayObjects(const WindowModel& model, JsonStyle style)
        : model_(model), style_(style), depth_(style == JsonStyle::Indented ? 3 : 1) {
        const WindowModel::ReadoutView shown = model.readoutView();
        birthFields_ = ReadDateFields(shown.birthText);
        JsonWriter zodiacAndBirth = JsonWriter::Part(depth_, style_);
        zodiacAndBirth.Key(Key("zodiac"));
        zodiacAndBirth.Value(ZodiacSign(shown.birthText, shown.computationText, shown.dayOfLifeText));
        zodiacAndBirth.Key(Key("birth"));
        WriteDate(zodiacAndBirth, IsoJson(shown.state.birthDate), JsonText(shown.birthText),
                  JsonText(shown.birthWeekday));
        zodiacAndBirth_ = zodiacAndBirth.TakePart();
        for (Cycle c : kCycles) {
            std::vector<Position>& positions = positions_[static_cast<std::size_t>(c)];
            for (int p = 0; p < Period(c); ++p) {
                const CycleReading& r = ReadingAtPosition(c, static_cast<std::size_t>(p));
                const QString rating = r.rating.value_or(QString());
                const std::optional<int> level = RatingLevel(rating);
                JsonWriter part = JsonWriter::Part(depth_, style_);
                part.Key(KeyOf(c));
                part.BeginObject();
                part.Key(Key("percent"));
                part.ValueInTenths(std::llround(r.value * 100 * 10));
                part.Key(Key("text"));
                part.Value(r.percentText);
                part.Key(Key("value"));
                part.Value(r.value);
                part.Key(Key("rising"));
                part.Value(r.rising);
                part.Key(Key("rating"));
                part.Value(rating);
                part.Key(Key("level"));
                if (level) {
                    part.Value(*level);
                } else {
                    part.Null();
                }
                part.EndObject();
                positions.push_back({part.TakePart(), level.value_or(0) + 3, r.whole, ZeroCrossing(c, p)});
            }
        }
        for (std::size_t w = 0; w < weekdays_.size(); ++w) weekdays_[w] = JsonText(WeekdayNames()[static_cast<int>(w)]);
        for (std::size_t m = 0; m < months_.size(); ++m) months_[m] = JsonText(MonthsText(static_cast<int>(m)));
        for (std::size_t d = 0; d < days_.size(); ++d) days_[d] = JsonText(DaysText(static_cast<int>(d)));
    }

    void Write(JsonWriter& json, DayNumber day, long long dayOfLife) {
        const CalendarDate date = Step(day);
        if (day != model_.readout().computationDate && WriteFromParts(json, date, weekday_, dayOfLife)) return;
        const DateTexts texts(date);
        if (day == model_.readout().computationDate) {
            // The first day's panels may hold the date as it was typed.
            const WindowModel::ReadoutView r = model_.readoutView();
            Write(json, dayOfLife, ReadDateFields(r.computationText), texts.iso, JsonText(r.computationText),
                  JsonText(r.computationWeekday));
        } else {
            Write(json, dayOfLife, DateFields{date.day, date.month, date.year}, texts.iso,
                  std::string_view(texts.panel, texts.panelSize),
                  weekdays_[static_cast<std::size_t>(WeekdayOf(day) - 1)]);
        }
    }

private:
    struct Position {
        std::string member;  // the cycle's member of the day object
        int symbol;          // the index of its rating symbol (its level + 3)
        int whole;           // its whole percent
        Crossing crossing;   // whether the cycle crosses zero on the day
    };

    // The places of a day object's values, in their order (Write's), with
    // three lines of age: piece i of PiecesFor(3) stands before value i, and
    // the last piece after them all. The six members written ahead follow
    // each other with nothing between them.
    enum ValueAt : std::size_t {
        kIso,
        kPanel,
        kWeekday,
        kDayOfLife,
        kMembers,
        kAgeLines = kMembers + 6,
        kAgeYears = kAgeLines + 3,
        kAgeMonths,
        kAgeDays,
        kAfterAll,
    };

    // The members written ahead for a day of life: the three cycles', the
    // average, the verdict and the critical cycles, in their order.
    std::array<std::string_view, 6> MembersOf(long long dayOfLife) {
        std::array<const Position*, 3> at{};
        int crossings = 0;
        for (Cycle c : kCycles) {
            const auto i = static_cast<std::size_t>(c);
            at[i] = &positions_[i][CyclePosition(c, dayOfLife)];
            crossings = crossings * 3 + static_cast<int>(at[i]->crossing);
        }
        return {at[0]->member,
                at[1]->member,
                at[2]->member,
                Average(at[0]->whole + at[1]->whole + at[2]->whole),
                Verdict(at[0]->symbol, at[1]->symbol, at[2]->symbol),
                Critical(crossings)};
    }

    // The date and weekday (weekday_) of a day: counted on from the day
    // written before when it is the next one, as the list mostly steps.
    CalendarDate Step(DayNumber day) {
        if (day == day_ + 1 && date_.day < 28) {
            ++date_.day;
            weekday_ = weekday_ % 7 + 1;
        } else if (day != day_) {
            date_ = DateOf(day);
            weekday_ = WeekdayOf(day);
        }
        day_ = day;
        return date_;
    }

    static std::string_view Digits(char (&out)[24], long long n) {
        return {out, static_cast<std::size_t>(std::to_chars(out, out + sizeof out, n).ptr - out)};
    }

    // A day after the first whose age is in its three parts (most days),
    // from parts made once: its date and weekday patched into a head made
    // for the weekday, the members, and the age from a part for its year
    // and parts for its months and days. False, with nothing written, for
    // any other day.
    bool WriteFromParts(JsonWriter& json, const CalendarDate& date, int weekday, long long dayOfLife) {
        const DateFields fields{date.day, date.month, date.year};
        const AgeParts age = AgeBetween(birthFields_, fields);
        if (AgeTextKindOf(birthFields_, fields, dayOfLife == 1) != AgeTextKind::Parts || age.months < 0 ||
            age.months >= 12 || age.days < 0 || age.days >= 32) {
            return false;
        }
        const bool shortYear = date.year >= 1900 && date.year <= 1999;
        const Head& head = HeadFor(shortYear, weekday);
        if (age.years != ageYears_ || ageYear_.empty()) {
            const std::vector<std::string>& pieces = PiecesFor(3);
            char digits[24];
            ageYears_ = age.years;
            ageYear_ = pieces[kAgeLines] + std::string(YearsJson(age.years)) + pieces[kAgeLines + 1];
            ageYearDigits_ = Digits(digits, age.years);
        }
        const std::size_t monthsDays = static_cast<std::size_t>(age.months * 32 + age.days);
        std::string& ageLines = ageMonthsDays_[monthsDays];
        std::string& ageNumbers = ageNumbers_[monthsDays];
        if (ageLines.empty()) {
            const std::vector<std::string>& pieces = PiecesFor(3);
            char months[24], days[24];
            ageLines = months_[static_cast<std::size_t>(age.months)] + pieces[kAgeLines + 2] +
                       days_[static_cast<std::size_t>(age.days)] + pieces[kAgeYears];
            ageNumbers = pieces[kAgeMonths] + std::string(Digits(months, age.months)) + pieces[kAgeDays] +
                         std::string(Digits(days, age.days)) + pieces[kAfterAll];
        }
        char dayOfLifeDigits[24];
        const std::array<std::string_view, 6> members = MembersOf(dayOfLife);
        // The parts in their order; the head's dates are patched in after.
        const std::array<std::string_view, 12> parts = {
            head.text,      Digits(dayOfLifeDigits, dayOfLife),
            members[0],     members[1],
            members[2],     members[3],
            members[4],     members[5],
            ageYear_,       ageLines,
            ageYearDigits_, ageNumbers,
        };
        std::size_t most = 0;
        for (const std::string_view part : parts) most += part.size();
        char* const start = json.BeginValue(most);
        char* out = start;
        for (const std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
        head.PatchDate(start, date);
        json.EndValue(out);
        return true;
    }

    // The start of a day object up to its day of life, for a weekday and
    // the date panel's form of the year, with the places of its dates.
    struct Head {
        std::string text;
        std::size_t iso = 0;    // "yyyy-mm-dd"
        std::size_t panel = 0;  // "dd-mm-yy" or "dd-mm-yyyy"
        bool shortYear = false;
        void PatchDate(char* at, const CalendarDate& d) const {
            digits::PutFour(at + iso, d.year);
            digits::PutTwo(at + iso + 5, d.month);
            digits::PutTwo(at + iso + 8, d.day);
            digits::PutTwo(at + panel, d.day);
            digits::PutTwo(at + panel + 3, d.month);
            if (shortYear) {
                digits::PutTwo(at + panel + 6, d.year % 100);
            } else {
                digits::PutFour(at + panel + 6, d.year);
            }
        }
    };

    const Head& HeadFor(bool shortYear, int weekday) {
        Head& head = heads_[shortYear ? 1 : 0][static_cast<std::size_t>(weekday - 1)];
        if (head.text.empty()) {
            const std::vector<std::string>& pieces = PiecesFor(3);
            const std::string panel = shortYear ? "\"dd-mm-yy\"" : "\"dd-mm-yyyy\"";
            const std::string iso = "\"yyyy-mm-dd\"";
            head.iso = pieces[kIso].size() + 1;
            head.panel = pieces[kIso].size() + iso.size() + pieces[kPanel].size() + 1;
            head.shortYear = shortYear;
            head.text = pieces[kIso] + iso + pieces[kPanel] + panel + pieces[kWeekday] +
                        weekdays_[static_cast<std::size_t>(weekday - 1)] + pieces[kDayOfLife];
        }
        return head;
    }

    void Write(JsonWriter& json, long long dayOfLife, const DateFields& fields, std::string_view iso,
               std::string_view text, std::string_view weekday) {
        const AgeParts age = AgeBetween(birthFields_, fields);
        char dayOfLifeDigits[24], years[24], months[24], days[24];
        // The day's values in the order they stand, each after its piece.
        std::vector<std::string_view>& values = values_;
        values.assign({iso, text, weekday, Digits(dayOfLifeDigits, dayOfLife)});
        const std::array<std::string_view, 6> members = MembersOf(dayOfLife);
        values.insert(values.end(), members.begin(), members.end());
        const std::size_t beforeAge = values.size();
        AppendAgeLines(values, age, AgeTextKindOf(birthFields_, fields, dayOfLife == 1));
        const std::size_t ageLines = values.size() - beforeAge;
        values.push_back(Digits(years, age.years));
        values.push_back(Digits(months, age.months));
        values.push_back(Digits(days, age.days));

        const std::vector<std::string>& pieces = PiecesFor(ageLines);
        Q_ASSERT(pieces.size() == values.size() + 1);
        std::size_t most = pieces.back().size();
        for (std::size_t i = 0; i < values.size(); ++i) most += pieces[i].size() + values[i].size();
        char* out = json.BeginValue(most);
        const auto put = [&out](std::string_view bytes) { out = std::copy(bytes.begin(), bytes.end(), out); };
        for (std::size_t i = 0; i < values.size(); ++i) {
            put(pieces[i]);
            put(values[i]);
        }
        put(pieces.back());
        json.EndValue(out);
    }

    // The age's lines as JSON strings: most days the three of its parts.
    void AppendAgeLines(std::vector<std::string_view>& values, const AgeParts& age, AgeTextKind kind) {
        if (kind == AgeTextKind::Parts) {
            values.push_back(YearsJson(age.years));
            values.push_back(Cached(months_, age.months, MonthsText, otherMonths_));
            values.push_back(Cached(days_, age.days, DaysText, otherDays_));
            return;
        }
        otherLines_.clear();
        for (const QStringView line : QStringTokenizer(AgeText(kind, age), LineBreak))
            otherLines_.push_back(JsonText(line));
        values.insert(values.end(), otherLines_.begin(), otherLines_.end());
    }

    // A day object with ageLines lines of age, as the writer writes it, in
    // the pieces between the day's values (Write gives their order): cut
    // where each value goes, at a byte that any JSON text escapes.
    const std::vector<std::string>& PiecesFor(std::size_t ageLines) {
        if (pieces_.size() <= ageLines) pieces_.resize(ageLines + 1);
        std::vector<std::string>& pieces = pieces_[ageLines];
        if (!pieces.empty()) return pieces;
        constexpr std::string_view kCut = "\x01";
        JsonWriter t = JsonWriter::Part(depth_ - 1, style_);
        t.BeginObject();
        // The object from its bracket on: the comma and the indent before it
        // are the document's writer's.
        std::string opening = t.TakePart();
        opening.erase(0, opening.find('{'));
        t.Key(Key("day"));
        WriteDate(t, kCut, kCut, kCut);
        t.Key(Key("dayOfLife"));
        t.Json(kCut);
        for (int member = 0; member < 6; ++member) t.Insert(kCut);  // the cycles, average, verdict, critical
        t.Key(Key("age"));
        t.BeginArray();
        for (std::size_t line = 0; line < ageLines; ++line) t.Json(kCut);
        t.EndArray();
        t.Key(Key("ageParts"));
        t.BeginObject();
        for (const char* key : {"years", "months", "days"}) {
            t.Key(Key(key));
            t.Json(kCut);
        }
        t.EndObject();
        t.Insert(zodiacAndBirth_);
        t.EndObject();
        const std::string text = opening + t.TakePart();
        for (std::size_t from = 0;;) {
            const std::size_t cut = text.find(kCut, from);
            pieces.push_back(text.substr(from, cut - from));
            if (cut == std::string::npos) break;
            from = cut + 1;
        }
        Q_ASSERT(ageLines != 3 || std::all_of(pieces.begin() + kMembers, pieces.begin() + kAgeLines,
                                              [](const std::string& piece) { return piece.empty(); }));
        return pieces;
    }

    // The age's line of years as a JSON string, kept for the year it was
    // last made for.
    std::string_view YearsJson(long long years) {
        if (years != years_ || yearsText_.empty()) {
            years_ = years;
            yearsText_ = JsonText(YearsText(years));
        }
        return yearsText_;
    }

    template <std::size_t N>
    static std::string_view Cached(const std::array<std::string, N>& texts, int n, QString (*make)(int),
                                   std::string& other) {
        if (n >= 0 && static_cast<std::size_t>(n) < N) return texts[static_cast<std::size_t>(n)];
        other = JsonText(make(n));
        return other;
    }

    // By the crossings of the cycles, a base-3 number of Crossing values.
    const std::string& Critical(int crossings) {
        std::string& part = critical_[static_cast<std::size_t>(crossings)];
        if (part.empty()) {
            std::array<Crossing, kCycleCount> each{};
            for (std::size_t i = kCycleCount, rest = static_cast<std::size_t>(crossings); i-- > 0; rest /= 3) {
                each[i] = static_cast<Crossing>(rest % 3);
            }
            JsonWriter json = JsonWriter::Part(depth_, style_);
            json.Key(Key("critical"));
            WriteCrossings(json, each);
            part = json.TakePart();
        }
        return part;
    }

    const std::string& Verdict(int fiz, int emo, int intl) {
        std::string& part = verdicts_[static_cast<std::size_t>((fiz * 7 + emo) * 7 + intl)];
        if (part.empty()) {
            JsonWriter json = JsonWriter::Part(depth_, style_);
            json.Key(Key("verdict"));
            json.Value(VerdictFor(kRatingSymbols[static_cast<std::size_t>(fiz)],
                                  kRatingSymbols[static_cast<std::size_t>(emo)],
                                  kRatingSymbols[static_cast<std::size_t>(intl)])
                           .value_or(kBrakDanych));
            part = json.TakePart();
        }
        return part;
    }

    const std::string& Average(int sum) {
        std::string& part = averages_[static_cast<std::size_t>(sum + 300)];
        if (part.empty()) {
            JsonWriter json = JsonWriter::Part(depth_, style_);
            json.Key(Key("average"));
            json.BeginObject();
            json.Key(Key("percent"));
            json.ValueInTenths(std::llround(static_cast<double>(sum) / 3.0 * 10));
            json.Key(Key("text"));
            json.Value(AverageText(sum, 0, 0));  // the text depends on the sum alone
            json.EndObject();
            part = json.TakePart();
        }
        return part;
    }

    const WindowModel& model_;
    JsonStyle style_;
    std::size_t depth_;
    std::string zodiacAndBirth_;
    DateFields birthFields_;
    std::array<std::vector<Position>, 3> positions_;
    std::array<std::string, 7> weekdays_;
    std::array<std::string, 12> months_;
    std::array<std::string, 32> days_;
    long long years_ = 0;
    std::string yearsText_;
    std::string otherMonths_, otherDays_;  // a month or day count beyond the tables
    std::vector<std::string> otherLines_;  // the lines of an age not in parts
    std::vector<std::string_view> values_;
    std::vector<std::vector<std::string>> pieces_;           // by the age's line count
    DayNumber day_ = std::numeric_limits<DayNumber>::min();  // the day written last, its date and weekday
    CalendarDate date_{};
    int weekday_ = 0;
    std::array<std::array<Head, 7>, 2> heads_;  // by the year's form, by weekday
    long long ageYears_ = -1;
    std::string ageYear_;  // the age's line of years with its pieces
    std::string ageYearDigits_;
    // By months x 32 + days of the age: its lines of months and days, and
    // its numbers of months and days, with their pieces.
    std::array<std::string, std::size_t{12} * 32> ageMonthsDays_, ageNumbers_;
    std::array<std::string, kCrossingCombinations> critical_;
    std::array<std::string, std::size_t{7} * 7 * 7> verdicts_;
    std::array<std::string, 601> averages_;  // by the sum of the whole percents, -300..300
};

}  // namespace

int WriteDaysJson(const WindowModel& model, DocumentInfo info, JsonWriter& json) {
    const long long exist = static_cast<long long>(kLastSupportedDay) - model.readout().computationDate + 1;
    info.covered = static_cast<int>(std::min<long long>(info.asked, exist));
    info.written = info.covered;
    BeginDocument(json, model, info);
    DayObjects objects(model, json.style());
    DayNumber day = model.readout().computationDate;
    long long dayOfLife = model.readout().dayOfLife;
    for (int written = 0; written < info.written; ++written) {
        if (written > 0) {
            const DayNumber next = NextSupportedDay(day);
            dayOfLife += next - day;
            day = next;
        }
        objects.Write(json, day, dayOfLife);
    }
    EndDocument(json);
    return info.written;
}

// The year always has four digits here, unlike the date panel's form for the 1900s.
QString LongDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return QStringLiteral("%1-%2-%3")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

QString DoubleOrTriple(const CriticalDay& day) {
    if (day.count() == 2) return QStringLiteral(" (podwójny)");
    if (day.count() == 3) return QString::fromUtf8(" (potrójny)");
    return QString();
}

void WriteCriticalDaysJson(const WindowModel& model, DocumentInfo info, const std::vector<CriticalDay>& days,
                           JsonWriter& json) {
    info.written = static_cast<int>(days.size());
    BeginDocument(json, model, info);
    DayObjects objects(model, json.style());
    for (const CriticalDay& day : days) objects.Write(json, day.date, day.dayOfLife);
    EndDocument(json);
}

void WriteRankedDaysJson(const WindowModel& model, DocumentInfo info, const std::vector<RankedDay>& days,
                         JsonWriter& json) {
    info.written = static_cast<int>(days.size());
    BeginDocument(json, model, info);
    DayObjects objects(model, json.style());
    for (const RankedDay& day : days) objects.Write(json, day.date, day.dayOfLife);
    EndDocument(json);
}

void WriteCompatibilityJson(const WindowModel& model, const std::optional<QString>& person, const WindowModel& other,
                            const std::optional<QString>& otherPerson, const Compatibility& compatibility,
                            JsonWriter& json) {
    const bool lines = json.style() == JsonStyle::Lines;
    BeginMeta(json);
    WriteProgram(json, model);
    json.Key(Key("persons"));
    json.BeginArray();
    json.BeginObject();
    WritePerson(json, model, person);
    json.EndObject();
    json.BeginObject();
    WritePerson(json, other, otherPerson);
    json.EndObject();
    json.EndArray();
    WriteCyclePeriods(json);
    json.EndObject();
    if (!lines) json.Key(Key("compatibility"));
    json.BeginObject();
    json.Key(Key("difference"));
    json.Value(compatibility.difference);
    const auto percent = [&](double value) {
        json.BeginObject();
        json.Key(Key("percent"));
        json.ValueInTenths(std::llround(value * 10));
        json.Key(Key("text"));
        json.Value(CompatibilityPercentText(value));
        json.Key(Key("value"));
        json.Value(value);
        json.EndObject();
    };
    for (Cycle c : kCycles) {
        json.Key(KeyOf(c));
        percent(compatibility.percent[static_cast<std::size_t>(c)]);
    }
    json.Key(Key("average"));
    percent(compatibility.average);
    json.Key(Key("verdict"));
    json.Value(CompatibilityVerdict(compatibility.average));
    json.EndObject();
    if (!lines) json.EndObject();
}

QString CompatibilityPercentText(double percent) {
    return QString::number(static_cast<double>(std::llround(percent * 10)) / 10, 'f', 1)
               .replace(QLatin1Char('.'), QLatin1Char(',')) +
           QLatin1Char('%');
}

}  // namespace kalvenrum
