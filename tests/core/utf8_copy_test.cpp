// The converted copy in UTF-8 with LF line ends, for Linux tools.
#include "core/export/utf8_copy.h"

#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace kalvenrum {
namespace {

TEST(Utf8Copy, LinesAndLetters) {
    struct Case {
        QByteArray windows1250;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x8croda \xa3\xf3"
         "d\x9f \xbf\xf3\xb3\xe6\r\n",
         "Środa Łódź żółć\n"},
        {"\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf \xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\r\n", "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż\n"},
        // The form-feed line at the end of a report stays.
        {"+--- KALVENRUM -+\r\n\x0c\r\n", "+--- KALVENRUM -+\n\f\n"},
        // A last line without its line end gets one.
        {"a\r\nb", "a\nb\n"},
        {"\x0c", "\f\n"},
        // A lone CR or LF is no CR LF.
        {"a\rb\nc\r\n", "a\rb\nc\n"},
        {"a\r\r\n", "a\r\n"},
        // The signs of the chart's legend and the summary: em dash, middle dot, guillemets, en dash.
        {"\x97\xb7\xbb\xab\x96\r\n", "—·»«–\n"},
        // The five bytes the code page leaves unassigned, kept as the control
        // characters of the same numbers.
        {"\x81\x83\x88\x90\x98\r\n", "\u0081\u0083\u0088\u0090\u0098\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertTextToUtf8(c.windows1250), QByteArray(c.utf8)) << c.windows1250.toHex().toStdString();
    }
}

// Every byte of the code page becomes the character the Windows-1250 decoder
// reads from it.
TEST(Utf8Copy, EveryByteAsTheCodePageReadsIt) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') all.append(static_cast<char>(b));
    }
    all.append('\n');
    QStringDecoder decoder("windows-1250");
    const QString expected = decoder.decode(all);
    ASSERT_FALSE(decoder.hasError());
    EXPECT_EQ(QString::fromUtf8(ConvertTextToUtf8(all)), expected);
}

}  // namespace
}  // namespace kalvenrum
