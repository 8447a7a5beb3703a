// The day verdict: the table of sentence numbers and its three exceptions.
#include "core/biorhythm/verdict.h"
#include "core/biorhythm/cycles.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <array>
#include <tuple>

namespace kalvenrum {
namespace {

// Ranks run from 0 to 6, worst to best. The rank-based tests take their symbols from the program's
// own table through this helper, so they follow a change of spelling there, while the tests with
// literal symbols would fail on it.
const QString& Sym(int rank) { return kRatingSymbols.at(static_cast<std::size_t>(rank)); }

// One row covers a pair of lowest and middle rank, with worst <= second. byBest is indexed by the
// highest rank, so the cells before index second are 0: they would put the best below the middle.
// For example {3, 4, {0, 0, 0, 0, 30, 30, 30}} gives 30 to "0" and "+" joined by "+", "++" or
// "+++".
struct TableRow {
    int worst, second;
    std::array<int, 7> byBest;  // 0: no such cell
};

// Ranks: 0 "- - -", 1 "- -", 2 "-", 3 "0", 4 "+", 5 "++", 6 "+++".
const TableRow kTable[] = {
    {0, 0, {1, 2, 3, 9, 15, 12, 13}},  {0, 1, {0, 4, 4, 4, 8, 8, 8}},      {0, 2, {0, 0, 7, 7, 7, 7, 7}},
    {0, 3, {0, 0, 0, 21, 21, 21, 21}}, {0, 4, {0, 0, 0, 0, 25, 25, 25}},   {0, 5, {0, 0, 0, 0, 0, 11, 11}},
    {0, 6, {0, 0, 0, 0, 0, 0, 23}},    {1, 1, {0, 14, 5, 5, 5, 5, 5}},     {1, 2, {0, 0, 6, 6, 6, 6, 6}},
    {1, 3, {0, 0, 0, 20, 20, 20, 20}}, {1, 4, {0, 0, 0, 0, 20, 20, 20}},   {1, 5, {0, 0, 0, 0, 0, 25, 25}},
    {1, 6, {0, 0, 0, 0, 0, 0, 26}},    {2, 2, {0, 0, 16, 10, 10, 10, 10}}, {2, 3, {0, 0, 0, 17, 17, 17, 17}},
    {2, 4, {0, 0, 0, 0, 19, 18, 19}},  {2, 5, {0, 0, 0, 0, 0, 19, 18}},    {2, 6, {0, 0, 0, 0, 0, 0, 18}},
    {3, 3, {0, 0, 0, 19, 20, 20, 20}}, {3, 4, {0, 0, 0, 0, 30, 30, 30}},   {3, 5, {0, 0, 0, 0, 0, 30, 27}},
    {3, 6, {0, 0, 0, 0, 0, 0, 27}},    {4, 4, {0, 0, 0, 0, 24, 22, 22}},   {4, 5, {0, 0, 0, 0, 0, 31, 31}},
    {4, 6, {0, 0, 0, 0, 0, 0, 28}},    {5, 5, {0, 0, 0, 0, 0, 29, 32}},    {5, 6, {0, 0, 0, 0, 0, 0, 33}},
    {6, 6, {0, 0, 0, 0, 0, 0, 34}},
};

// The ranks stand in the argument order of VerdictNumber, not sorted as in TableRow, because here
// it matters which cycle has which rank.
struct Exception {
    int fiz, emo, intl;
    int number;
};
// Each entry overrides the table cell of the same three ranks. Sorted, 1, 0, 4 is row {0, 1} at
// best 4, which holds 8 and not 7; 1, 6, 2 would give 6 and not 5; 4, 2, 6 would give 19 and not
// 18.
const Exception kExceptions[] = {{1, 0, 4, 7}, {1, 6, 2, 5}, {4, 2, 6, 18}};

// Compares position by position, so (1, 0, 4) is an exception while (0, 1, 4), the same ranks on
// other cycles, is not.
bool IsException(int f, int e, int i) {
    return std::any_of(std::begin(kExceptions), std::end(kExceptions),
                       [&](const Exception& x) { return x.fiz == f && x.emo == e && x.intl == i; });
}

TEST(Verdict, EveryCellOfTheTable) {
    int cells = 0;
    for (const TableRow& row : kTable) {
        // Starting at row.second skips the cells that cannot exist: row {2, 4} is read at 4, 5 and
        // 6 only.
        for (int best = row.second; best < 7; ++best) {
            SCOPED_TRACE(testing::Message() << row.worst << "," << row.second << "," << best);
            const int cell = row.byBest[static_cast<std::size_t>(best)];
            // A zero here means a mistake in kTable itself, so the test stops before comparing the
            // program with it.
            ASSERT_NE(cell, 0);
            // Best first, worst last: no exception has this assignment.
            EXPECT_EQ(VerdictNumber(Sym(best), Sym(row.second), Sym(row.worst)), cell);
            ++cells;
        }
    }
    // Each middle rank s has s + 1 rows of 7 - s cells: 7 + 12 + 15 + 16 + 15 + 12 + 7 = 84. A row
    // lost from kTable would otherwise go unnoticed, since the loop checks only what is there.
    EXPECT_EQ(cells, 84);  // every multiset of three of the seven symbols
}

TEST(Verdict, ExceptionsWinOverTheTable) {
    struct Case {
        const char *fiz, *emo, *intl;
        int number;
    };
    // The cases come in pairs with the same three symbols: first the exception, then another
    // assignment that must fall back to the table. "- -", "- - -", "+" gives 7, but with the first
    // two swapped it gives 8.
    const Case cases[] = {
        {"- -", "- - -", "+", 7}, {"- - -", "- -", "+", 8}, {"- -", "+++", "-", 5},
        {"- -", "-", "+++", 6},   {"+", "-", "+++", 18},    {"-", "+", "+++", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fiz << " | " << c.emo << " | " << c.intl);
        EXPECT_EQ(VerdictNumber(QString::fromUtf8(c.fiz), QString::fromUtf8(c.emo), QString::fromUtf8(c.intl)),
                  c.number);
    }
}

// Goes through all 343 assignments of seven symbols to three cycles and compares each with every
// reordering of itself.
TEST(Verdict, OutsideTheExceptionsTheAssignmentToCyclesDoesNotMatter) {
    QSet<int> seen;
    for (int f = 0; f < 7; ++f) {
        for (int e = 0; e < 7; ++e) {
            for (int i = 0; i < 7; ++i) {
                const auto number = VerdictNumber(Sym(f), Sym(e), Sym(i));
                // The value is dereferenced below, so an empty result has to end the test here.
                ASSERT_TRUE(number.has_value());
                ASSERT_GE(*number, 1);
                ASSERT_LE(*number, 34);
                // Recorded before the exceptions are skipped, so their numbers count towards the
                // 34 as well.
                seen.insert(*number);
                if (IsException(f, e, i)) continue;
                std::array<int, 3> p{f, e, i};
                // std::next_permutation returns false once it wraps round to ascending order, so
                // only a sorted start visits every ordering. Equal ranks are not repeated: 1, 1, 4
                // has three orderings, not six.
                std::sort(p.begin(), p.end());
                do {
                    // In a do-while loop continue jumps to the condition, so the next permutation
                    // is still produced and the loop cannot hang here.
                    if (IsException(p[0], p[1], p[2])) continue;
                    EXPECT_EQ(VerdictNumber(Sym(p[0]), Sym(p[1]), Sym(p[2])), number)
                        << f << e << i << " vs " << p[0] << p[1] << p[2];
                } while (std::next_permutation(p.begin(), p.end()));
            }
        }
    }
    // With each number already held between 1 and 34, 34 distinct values leave no gap.
    EXPECT_EQ(seen.size(), 34);  // every sentence can be the day's verdict
}

TEST(Verdict, SentencesAndTheirNumbers) {
    const QStringList& texts = VerdictTexts();
    ASSERT_EQ(texts.size(), 34);
    // The set drops duplicates, so a sentence entered twice makes it smaller than the list.
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), 34);
    // These go the whole way from symbols to sentence. "0", "- - -", "+++" sorts to ranks 0, 3, 6,
    // whose cell holds 21, the 21st sentence. The two cases with "- -", "- - -" and "+" show that
    // the exceptions reach the text too.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"+++", "+++", "+++", "Taki dzień zdarza się raz"},
        {"- - -", "- - -", "- - -", "Gorszego dnia już nie będzie!"},
        {"0", "0", "0", "Normalny dzień"},
        {"-", "-", "-", "Raczej bez sukcesów"},
        {"- -", "- -", "- -", "Potraktuj ten dzień -na luzie-"},
        {"+", "+", "+", "Obiecujący dzień"},
        {"++", "++", "++", "Powodzenie przez okrągłą dobę"},
        {"- -", "- - -", "+", "Jest sporo lepszych dni"},
        {"- - -", "- -", "+", "Nie tak łatwy dzień"},
        {"0", "- - -", "+++", "Zupełnie przyzwoity dzień"},
        {"++", "0", "+++", "Dzień - okazja"},
    };
    for (const auto& [f, e, i, text] : cases) {
        EXPECT_EQ(VerdictFor(QString::fromUtf8(f), QString::fromUtf8(e), QString::fromUtf8(i)),
                  QString::fromUtf8(text));
    }
}

TEST(Verdict, NothingForTextsThatAreNoSymbol) {
    // Symbols match by exact text, inner spaces included: "- -" is one, "--" is not, and neither
    // is "- - - " with its trailing space.
    const char* bad[] = {"", "--", "---", "- - - ", " +", "++++", "1", "???"};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        const QString s = QString::fromUtf8(b);
        // The bad text takes each of the three positions in turn, the last through VerdictFor,
        // because one valid symbol too few must be enough for no result.
        EXPECT_EQ(VerdictNumber(s, QStringLiteral("+"), QStringLiteral("+")), std::nullopt);
        EXPECT_EQ(VerdictNumber(QStringLiteral("0"), s, QStringLiteral("0")), std::nullopt);
        EXPECT_EQ(VerdictFor(QStringLiteral("-"), QStringLiteral("-"), s), std::nullopt);
    }
}

// The 34 sentences of the numbered table, written out once more by hand:
// a misspelt sentence anywhere in the program's table shows here.
TEST(Verdict, EverySentenceByItsNumber) {
    // Order is part of what is tested: the sentence with number n stands at index n - 1, so two
    // swapped sentences fail just as a misspelt one does.
    const char* const expected[34] = {
        "Gorszego dnia już nie będzie!",
        "Może lepiej pozostać w domu?",
        "Uważaj na siebie!",
        "Bądź szczególnie ostrożny",
        "Trzymaj się, bo będzie ciężko!",
        "Dość trudny dzień",
        "Jest sporo lepszych dni",
        "Nie tak łatwy dzień",
        "Dzień najeżony kłopotami",
        "Nie ma się z czego cieszyć",
        "Bywają lepsze dni",
        "Takie dni hartują",
        "Ten dzień da się przeżyć!",
        "Potraktuj ten dzień -na luzie-",
        "Taki dzień się pamięta",
        "Raczej bez sukcesów",
        "Nie najgorszy dzień",
        "Szczęśliwy dzień",
        "Normalny dzień",
        "Dzień jak co dzień",
        "Zupełnie przyzwoity dzień",
        "Dzień pomyślności",
        "W sumie dobry dzień",
        "Obiecujący dzień",
        "Niezły dzień",
        "Byle tylko tak dalej",
        "Dzień - okazja",
        "Oby więcej takich dni",
        "Powodzenie przez okrągłą dobę",
        "Dzień lepszy niż przeciętnie",
        "Bardzo korzystny dzień",
        "Wykorzystaj wspaniały dzień!",
        "Załatw najtrudniejsze sprawy!",
        "Taki dzień zdarza się raz",
    };
    const QStringList& texts = VerdictTexts();
    // Checked first because the loop indexes up to texts[33].
    ASSERT_EQ(texts.size(), 34);
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(texts[n - 1], QString::fromUtf8(expected[n - 1])) << "sentence " << n;
}

}  // namespace
}  // namespace kalvenrum
