// The one Windows-1250 codec of the report and the profile: the code page's
// table, the five unassigned bytes kept as themselves, "?" for the rest.
#include "core/text/windows1250.h"
#include "core/persons/profile_file.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>

namespace kalvenrum {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr unsigned char kUnassigned[] = {0x81, 0x83, 0x88, 0x90, 0x98};

bool Unassigned(int byte) {
    return std::find(std::begin(kUnassigned), std::end(kUnassigned), byte) != std::end(kUnassigned);
}

// The table agrees with the system's own converter byte for byte, both ways.
TEST(Windows1250, AgreesWithTheSystemConverter) {
    QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) GTEST_SKIP() << "no Windows-1250 converter in this Qt";
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char byte = static_cast<char>(b);
        const QString system = decoder.decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(system.size(), 1);
        // Converters differ on the five bytes the code page leaves unassigned.
        if (Unassigned(b)) continue;
        const char16_t c = Windows1250Char(static_cast<unsigned char>(b));
        EXPECT_EQ(c, system[0].unicode());
        EXPECT_EQ(ToWindows1250(QStringView(&c, 1)), QByteArray(encoder.encode(QStringView(&c, 1))));
    }
}

// Every byte decodes to one character that encodes back to it: a profile
// line read and written again is the same bytes.
TEST(Windows1250, EveryByteComesBackAsItself) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = FromWindows1250(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1250(text), all);
    for (unsigned char b : kUnassigned) EXPECT_EQ(Windows1250Char(b), char16_t(b));
}

TEST(Windows1250, PolishLettersAndCharactersWithoutAByte) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"ąćęłńóśźż", QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf")},
        {"ĄĆĘŁŃÓŚŹŻ", QByteArray("\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf")},
        {"„cytat” – € …", QByteArray("\x84"
                                     "cytat\x94 \x96 \x80 \x85")},
        {"abc +-|=\f\r\n", QByteArray("abc +-|=\f\r\n")},
        // No byte: a letter of another alphabet, a Latin-1 letter that
        // Windows-1250 lacks, a control character of the upper half that is
        // not one of the five, a character beyond 16 bits.
        {"日 À \u0080 😀", QByteArray("? ? ? ??")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToWindows1250(U(c.text)), c.bytes);
        QByteArray out("x");
        AppendWindows1250(out, U(c.text));
        EXPECT_EQ(out, "x" + c.bytes);
    }
}

// A value the profile reads with an unassigned byte in it is written back
// with the same byte, not with "?".
TEST(Windows1250, ProfileKeepsUnassignedBytesOfAValueItRewrites) {
    const ProfileText before(QByteArray("[Kalvo]\r\nOsoba=A\x81\x83\x88\x90\x98Z\r\n"));
    const std::optional<QString> value = before.Value(u"Kalvo", u"Osoba");
    ASSERT_TRUE(value.has_value());
    ProfileText after(QByteArray("[Kalvo]\r\n"));
    after.SetValue(u"Kalvo", QStringLiteral("Osoba1"), *value);
    EXPECT_EQ(after.bytes(), QByteArray("[Kalvo]\r\nOsoba1=A\x81\x83\x88\x90\x98Z\r\n"));
}

}  // namespace
}  // namespace kalvenrum
