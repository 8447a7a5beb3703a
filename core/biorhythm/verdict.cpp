/*
 * Picks the sentence of the day from three rating symbols. RankOf turns each symbol into a rank
 * from 0 (worst) to 6 (best), NumberOfRanks finds the sentence number for three ranks, and
 * VerdictNumber keeps the results for all combinations in an array filled on its first call.
 * VerdictFor then fetches the text. Sentence numbers start at 1, and 0 inside this code means that
 * there is none. Which cycle holds which rating matters only for the few exceptions, since the
 * table is searched with sorted ranks.
 */
#include "core/biorhythm/verdict.h"

#include "core/biorhythm/cycles.h"

#include <algorithm>
#include <array>

namespace kalvenrum {
namespace {

// The rank of a symbol, read from its characters (every day of a report asks
// three times): its index in kRatingSymbols, which runs worst first.
std::optional<int> RankOf(const QString& symbol) {
    const QChar* c = symbol.constData();
    // The length is settled first, so the characters read in each case are sure to exist. The
    // ranks are literals here: a change to the order of kRatingSymbols has to be repeated in this
    // switch.
    switch (symbol.size()) {
    case 1:
        if (c[0] == u'-') return 2;
        if (c[0] == u'0') return 3;
        if (c[0] == u'+') return 4;
        return std::nullopt;
    case 2:
        if (c[0] == u'+' && c[1] == u'+') return 5;
        return std::nullopt;
    case 3:
        if (c[0] == u'-' && c[1] == u' ' && c[2] == u'-') return 1;
        if (c[0] == u'+' && c[1] == u'+' && c[2] == u'+') return 6;
        return std::nullopt;
    case 5:
        if (symbol == kRatingSymbols[0]) return 0;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// One row per pair of the two worst ranks; the columns are the best rank,
// from "- - -" to "+++". 0 marks a column the best symbol cannot take.
struct VerdictRow {
    int worst;
    int second;
    // Indexed by the best rank. As the best is never below the second, the cells left of the
    // second rank's column are 0.
    std::array<int, 7> byBest;
};

// These must equal the ranks RankOf returns, for instance 1 for "- -" and 4 for "+", because they
// serve both as row keys and in the exceptions.
constexpr int MMM = 0, MM = 1, M = 2, Z = 3, P = 4, PP = 5, PPP = 6;

// Seven ranks give 28 pairs with worst not above second, one row each. Ranks 4, 1 and 3 sort to 1,
// 3, 4, which is row {MM, Z}, column 4: sentence 20.
constexpr std::array<VerdictRow, 28> kVerdictRows{{
    {MMM, MMM, {1, 2, 3, 9, 15, 12, 13}}, {MMM, MM, {0, 4, 4, 4, 8, 8, 8}},   {MMM, M, {0, 0, 7, 7, 7, 7, 7}},
    {MMM, Z, {0, 0, 0, 21, 21, 21, 21}},  {MMM, P, {0, 0, 0, 0, 25, 25, 25}}, {MMM, PP, {0, 0, 0, 0, 0, 11, 11}},
    {MMM, PPP, {0, 0, 0, 0, 0, 0, 23}},   {MM, MM, {0, 14, 5, 5, 5, 5, 5}},   {MM, M, {0, 0, 6, 6, 6, 6, 6}},
    {MM, Z, {0, 0, 0, 20, 20, 20, 20}},   {MM, P, {0, 0, 0, 0, 20, 20, 20}},  {MM, PP, {0, 0, 0, 0, 0, 25, 25}},
    {MM, PPP, {0, 0, 0, 0, 0, 0, 26}},    {M, M, {0, 0, 16, 10, 10, 10, 10}}, {M, Z, {0, 0, 0, 17, 17, 17, 17}},
    {M, P, {0, 0, 0, 0, 19, 18, 19}},     {M, PP, {0, 0, 0, 0, 0, 19, 18}},   {M, PPP, {0, 0, 0, 0, 0, 0, 18}},
    {Z, Z, {0, 0, 0, 19, 20, 20, 20}},    {Z, P, {0, 0, 0, 0, 30, 30, 30}},   {Z, PP, {0, 0, 0, 0, 0, 30, 27}},
    {Z, PPP, {0, 0, 0, 0, 0, 0, 27}},     {P, P, {0, 0, 0, 0, 24, 22, 22}},   {P, PP, {0, 0, 0, 0, 0, 31, 31}},
    {P, PPP, {0, 0, 0, 0, 0, 0, 28}},     {PP, PP, {0, 0, 0, 0, 0, 29, 32}},  {PP, PPP, {0, 0, 0, 0, 0, 0, 33}},
    {PPP, PPP, {0, 0, 0, 0, 0, 0, 34}},
}};

// Assignments of the symbols to the cycles that do not follow the table.
struct VerdictException {
    // Ranks by cycle, unsorted, unlike the keys of VerdictRow.
    int fiz, emo, intl;
    int number;
};

// The table alone would give 8, 6 and 19 for these three. The same ratings spread over the cycles
// in another way still get those numbers.
constexpr std::array<VerdictException, 3> kExceptions{{
    {MM, MMM, P, 7},
    {MM, PPP, M, 5},
    {P, M, PPP, 18},
}};

}  // namespace

// The position is the sentence number less one. Inserting or moving a sentence shifts what the
// numbers in kVerdictRows and kExceptions point to.
const QStringList& VerdictTexts() {
    static const QStringList texts{
        QStringLiteral("Gorszego dnia już nie będzie!"),
        QStringLiteral("Może lepiej pozostać w domu?"),
        QStringLiteral("Uważaj na siebie!"),
        QStringLiteral("Bądź szczególnie ostrożny"),
        QStringLiteral("Trzymaj się, bo będzie ciężko!"),
        QStringLiteral("Dość trudny dzień"),
        QStringLiteral("Jest sporo lepszych dni"),
        QStringLiteral("Nie tak łatwy dzień"),
        QStringLiteral("Dzień najeżony kłopotami"),
        QStringLiteral("Nie ma się z czego cieszyć"),
        QStringLiteral("Bywają lepsze dni"),
        QStringLiteral("Takie dni hartują"),
        QStringLiteral("Ten dzień da się przeżyć!"),
        QStringLiteral("Potraktuj ten dzień -na luzie-"),
        QStringLiteral("Taki dzień się pamięta"),
        QStringLiteral("Raczej bez sukcesów"),
        QStringLiteral("Nie najgorszy dzień"),
        QStringLiteral("Szczęśliwy dzień"),
        QStringLiteral("Normalny dzień"),
        QStringLiteral("Dzień jak co dzień"),
        QStringLiteral("Zupełnie przyzwoity dzień"),
        QStringLiteral("Dzień pomyślności"),
        QStringLiteral("W sumie dobry dzień"),
        QStringLiteral("Obiecujący dzień"),
        QStringLiteral("Niezły dzień"),
        QStringLiteral("Byle tylko tak dalej"),
        QStringLiteral("Dzień - okazja"),
        QStringLiteral("Oby więcej takich dni"),
        QStringLiteral("Powodzenie przez okrągłą dobę"),
        QStringLiteral("Dzień lepszy niż przeciętnie"),
        QStringLiteral("Bardzo korzystny dzień"),
        QStringLiteral("Wykorzystaj wspaniały dzień!"),
        QStringLiteral("Załatw najtrudniejsze sprawy!"),
        QStringLiteral("Taki dzień zdarza się raz"),
    };
    return texts;
}

namespace {

int NumberOfRanks(int f, int e, int i) {
    // Must run before the sort, which loses the link between rank and cycle.
    for (const auto& ex : kExceptions) {
        if (ex.fiz == f && ex.emo == e && ex.intl == i) return ex.number;
    }

    std::array<int, 3> ranks{f, e, i};
    std::sort(ranks.begin(), ranks.end());
    for (const auto& row : kVerdictRows) {
        if (row.worst == ranks[0] && row.second == ranks[1]) {
            const int number = row.byBest[static_cast<std::size_t>(ranks[2])];
            if (number > 0) return number;
            break;
        }
    }
    return 0;  // unreachable: every sorted triple has its cell
}

}  // namespace

std::optional<int> VerdictNumber(const QString& fiz, const QString& emo, const QString& intl) {
    const auto f = RankOf(fiz), e = RankOf(emo), i = RankOf(intl);
    if (!f || !e || !i) return std::nullopt;
    // Every triple of ranks worked out once.
    static const std::array<int, 343> numbers = [] {
        std::array<int, 343> n{};
        for (int a = 0; a < 7; ++a) {
            for (int b = 0; b < 7; ++b) {
                for (int c = 0; c < 7; ++c) n[static_cast<std::size_t>(a * 49 + b * 7 + c)] = NumberOfRanks(a, b, c);
            }
        }
        return n;
    }();
    // Same base-7 index as in the filling loop: ranks 1, 3, 4 give 49 + 21 + 4 = 74, and the
    // highest, 6, 6, 6, gives 342, the last cell.
    const int number = numbers[static_cast<std::size_t>(*f * 49 + *e * 7 + *i)];
    if (number == 0) return std::nullopt;
    return number;
}

std::optional<QString> VerdictFor(const QString& fiz, const QString& emo, const QString& intl) {
    const auto number = VerdictNumber(fiz, emo, intl);
    if (!number) return std::nullopt;
    // Numbers start at 1 and the list at 0: sentence 20 is index 19, "Dzień jak co dzień".
    return VerdictTexts().at(*number - 1);
}

}  // namespace kalvenrum
