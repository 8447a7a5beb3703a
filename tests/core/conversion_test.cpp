// The Polish letters rewritten into Latin 2, Mazovia and plain letters: the
// 21 steps in their order, and the one-pass map made of them.
#include "core/export/conversion.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kalvenrum {
namespace {

// Checks the rewriting of Windows-1250 bytes against byte lists written out by hand and against
// the one-pass map. Lines are built as raw bytes and passed through ConvertLine, which can load
// its tables itself or take ones already loaded. The tests that run once per standard go through
// all 256 byte values; the later ones look at whole lines, at letters parked on an intermediate
// code, and at the tables and names. The tests share no state, so their order does not matter.
QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
    QByteArray out;
    for (unsigned char b : bytes) out.append(static_cast<char>(b));
    return out;
}

// A letter missing from the map goes through toLatin1, which gives 0 for anything outside Latin-1.
// A new test line with, say, ę therefore needs its code added here first, or it would hold a zero
// byte.
QByteArray Windows1250(const char* utf8) {
    // The letters of the tests, spelled out: Ś Ł ó ź ż ł ć.
    static const std::map<QChar, unsigned char> letters{
        {QChar(0x015A), 0x8C}, {QChar(0x0141), 0xA3}, {QChar(0x00F3), 0xF3}, {QChar(0x017A), 0x9F},
        {QChar(0x017C), 0xBF}, {QChar(0x0142), 0xB3}, {QChar(0x0107), 0xE6},
    };
    QByteArray out;
    for (QChar c : QString::fromUtf8(utf8)) {
        const auto it = letters.find(c);
        out.append(static_cast<char>(it == letters.end() ? c.toLatin1() : it->second));
    }
    return out;
}

// The net effect of the steps as the tables of the three code pages give it:
// source byte -> byte in the standard; every other byte stays.
std::map<unsigned char, unsigned char> NetEffect(int standard) {
    // The entries for C8, AA and AC are not letters of the source but parking codes. Such a byte
    // already in the input is picked up by the closing steps as if it had been parked: in Latin 2
    // a C8 ends as 8F, just like a real Ć (C6).
    switch (standard) {
    case kStandardLatin2:
        return {{0xA5, 0xA4}, {0xC6, 0x8F}, {0xCA, 0xA8}, {0xA3, 0x9D}, {0xD1, 0xE3}, {0xD3, 0xE0}, {0x8C, 0x97},
                {0x8F, 0x8D}, {0xAF, 0xBD}, {0xB9, 0xA5}, {0xE6, 0x86}, {0xEA, 0xA9}, {0xB3, 0x88}, {0xF1, 0xE4},
                {0xF3, 0xA2}, {0x9C, 0x98}, {0x9F, 0xAB}, {0xBF, 0xBE}, {0xC8, 0x8F}, {0xAA, 0xC8}, {0xAC, 0x9D}};
    case kStandardMazovia:
        return {{0xA5, 0x8F}, {0xC6, 0x95}, {0xCA, 0x90}, {0xA3, 0x9C}, {0xD1, 0xA5}, {0xD3, 0xA3}, {0x8C, 0x98},
                {0x8F, 0xA0}, {0xAF, 0xA1}, {0xB9, 0x86}, {0xE6, 0x8D}, {0xEA, 0x91}, {0xB3, 0x92}, {0xF1, 0xA4},
                {0xF3, 0xA2}, {0x9C, 0x9E}, {0x9F, 0xA6}, {0xBF, 0xA7}, {0xAA, 0x8F}, {0xAC, 0x9C}};
    // Ź (8F) and Ż (AF) both become Z, so this conversion cannot be undone.
    case kStandardPlain:
        return {{0xA5, 'A'}, {0xC6, 'C'}, {0xCA, 'E'}, {0xA3, 'L'}, {0xD1, 'N'}, {0xD3, 'O'}, {0x8C, 'S'},
                {0x8F, 'Z'}, {0xAF, 'Z'}, {0xB9, 'a'}, {0xE6, 'c'}, {0xEA, 'e'}, {0xB3, 'l'}, {0xF1, 'n'},
                {0xF3, 'o'}, {0x9C, 's'}, {0x9F, 'z'}, {0xBF, 'z'}, {0xC8, 'C'}, {0xAA, 'A'}, {0xAC, 'L'}};
    // An empty map makes the caller expect every byte back unchanged, which is the rule for
    // kStandardWindows.
    default: return {};
    }
}

class EveryStandard : public ::testing::TestWithParam<int> {};

TEST_P(EveryStandard, EachByteBecomesWhatTheCodePageSays) {
    const int standard = GetParam();
    const auto expected = NetEffect(standard);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const auto it = expected.find(static_cast<unsigned char>(b));
        const unsigned char want = it == expected.end() ? static_cast<unsigned char>(b) : it->second;
        EXPECT_EQ(ConvertLine(Bytes({static_cast<unsigned char>(b)}), standard), Bytes({want}));
    }
}

TEST_P(EveryStandard, OnePassMapEqualsTheStepsOnEveryByte) {
    const int standard = GetParam();
    const ConversionTables tables = LoadConversionTables();
    const ByteMap map = ConversionMap(standard, tables);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QByteArray one = Bytes({static_cast<unsigned char>(b)});
        QByteArray mapped = one;
        // ApplyMap works in place, so it gets a copy and the untouched byte goes to the steps.
        ApplyMap(mapped, map);
        EXPECT_EQ(mapped, ConvertLine(one, standard, tables));
    }
    // And on a long line holding every byte many times, in any order.
    QByteArray line;
    // Seeding with the standard's number gives the same line on every run, so a failure can be
    // repeated. With 5000 bytes each value turns up about 20 times.
    std::mt19937 random(static_cast<std::mt19937::result_type>(standard));
    for (int i = 0; i < 5000; ++i) line.append(static_cast<char>(random() % 256));
    QByteArray mapped = line;
    ApplyMap(mapped, map);
    EXPECT_EQ(mapped, ConvertLine(line, standard, tables));
}

INSTANTIATE_TEST_SUITE_P(Standards, EveryStandard,
                         ::testing::Values(kStandardLatin2, kStandardMazovia, kStandardPlain, kStandardWindows));

TEST(Conversion, ExampleLineInEveryStandard) {
    const QByteArray line = Windows1250("Środa Łódź żółć");
    // Proves the helper's bytes first, since a wrong input line would make the four comparisons
    // below meaningless.
    ASSERT_EQ(line, Bytes({0x8C, 'r', 'o', 'd', 'a', ' ', 0xA3, 0xF3, 'd', 0x9F, ' ', 0xBF, 0xF3, 0xB3, 0xE6}));
    EXPECT_EQ(ConvertLine(line, kStandardLatin2),
              Bytes({0x97, 'r', 'o', 'd', 'a', ' ', 0x9D, 0xA2, 'd', 0xAB, ' ', 0xBE, 0xA2, 0x88, 0x86}));
    EXPECT_EQ(ConvertLine(line, kStandardMazovia),
              Bytes({0x98, 'r', 'o', 'd', 'a', ' ', 0x9C, 0xA2, 'd', 0xA6, ' ', 0xA7, 0xA2, 0x92, 0x8D}));
    EXPECT_EQ(ConvertLine(line, kStandardPlain), QByteArray("Sroda Lodz zolc"));
    EXPECT_EQ(ConvertLine(line, kStandardWindows), line);
}

TEST(Conversion, ParkedLettersAreNotCaughtByALaterStep) {
    struct Case {
        unsigned char in;
        int standard;
        unsigned char out;
    } cases[] = {
        {0x8F, kStandardLatin2, 0x8D},   // Ź
        {0xC6, kStandardLatin2, 0x8F},   // Ć: parked on C8, not taken for Ź by step 8
        {0xA5, kStandardMazovia, 0x8F},  // Ą: parked on AA, not A0
        {0xA3, kStandardMazovia, 0x9C},  // Ł: parked on AC, not 9E by step 16
        {0x9C, kStandardMazovia, 0x9E},  // ś
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The byte is doubled so that a step changing just the first occurrence would fail.
        EXPECT_EQ(ConvertLine(Bytes({c.in, c.in}), c.standard), Bytes({c.out, c.out}));
    }
}

TEST(Conversion, LineWithoutPolishLettersStaysExceptForTheParkingCodes) {
    const QByteArray plain("| 12345 | 21-06-1997 | So | ++  | --  | --- | ~!@#$%^&*()_+{}[]<>?/\\ |");
    for (int standard : {kStandardLatin2, kStandardMazovia, kStandardPlain}) {
        EXPECT_EQ(ConvertLine(plain, standard), plain);
        EXPECT_EQ(ConvertLine(QByteArray(), standard), QByteArray());
        // AA is a parking code and does change: to C8 in Latin 2, 8F in Mazovia and A in plain
        // letters.
        EXPECT_NE(ConvertLine(plain + Bytes({0xAA}), standard), plain + Bytes({0xAA}));
    }
    // Mazovia leaves C8 alone.
    EXPECT_EQ(ConvertLine(Bytes({0xC8}), kStandardMazovia), Bytes({0xC8}));
}

TEST(Conversion, ReplaceAllChangesEveryOccurrenceOrNothing) {
    QByteArray line("abcabca");
    // The new b's can no longer be told from the old ones. That is why a step must not write a
    // code which a later step searches for, and why such letters are parked.
    ReplaceAll(line, 'a', 'b');
    EXPECT_EQ(line, QByteArray("bbcbbcb"));
    ReplaceAll(line, 'c', 'c');
    EXPECT_EQ(line, QByteArray("bbcbbcb"));
    ReplaceAll(line, 'x', 'y');
    EXPECT_EQ(line, QByteArray("bbcbbcb"));
}

TEST(Conversion, TablesHoldTheStepsInOrder) {
    const ConversionTables t = LoadConversionTables();
    EXPECT_EQ(t.windows.front(), 0xA5);
    // Index 7 is step 8, which searches for 8F. Had step 2 written Ć straight to its Latin 2 code
    // 8F, this step would have turned it into 8D, the code of Ź.
    EXPECT_EQ(t.windows[7], 0x8F);
    EXPECT_EQ(t.windows.back(), 0xAC);
    EXPECT_EQ(t.latin2[1], 0xC8);   // Ć parked
    EXPECT_EQ(t.mazovia[0], 0xAA);  // Ą parked
    EXPECT_EQ(t.mazovia[18], 0xC8);
    EXPECT_EQ(t.plain[18], 'C');
    // These two standards have no column, so a caller must test for null before reading codes.
    EXPECT_EQ(t.Column(kStandardWindows), nullptr);
    EXPECT_EQ(t.Column(kStandardFailed), nullptr);
}

TEST(Conversion, StandardNames) {
    // Plain numbers are used instead of the constants, so renumbering the standards would show up
    // here.
    EXPECT_EQ(StandardName(1), QStringLiteral("Standard Latin2"));
    EXPECT_EQ(StandardName(2), QStringLiteral("Standard Mazovia"));
    EXPECT_EQ(StandardName(3), QString::fromUtf8("Bez polskich znaków"));
    EXPECT_EQ(StandardName(4), QStringLiteral("Standard Windows"));
}

}  // namespace
}  // namespace kalvenrum
