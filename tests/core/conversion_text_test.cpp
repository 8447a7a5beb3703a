// The whole text converted in one pass is the text converted line by line,
// each line by the 21 steps and written back with its CR LF.
#include "core/export/conversion.h"
#include "core/export/conversion_file.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace kalvenrum {
namespace {

// The definition: lines end at CR LF; a last line without one gets it.
QByteArray LineByLine(const QByteArray& text, int standard) {
    QByteArray out;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf("\r\n", start);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        if (end < 0) end = text.size();
        out += ConvertLine(text.mid(start, end - start), standard) + "\r\n";
        start = next;
    }
    return out;
}

TEST(ConvertText, IsTheTextConvertedLineByLine) {
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const QByteArray texts[] = {
        "",
        "\r\n",
        "\r\n\r\n",
        "\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xc8\xaa\xac\r\n",
        "\x8cr\xf3"
        "da \xa3\xf3"
        "d\x9f \xbf\xf3\xb3\xe6",            // no line end at all
        "jedna\rdruga\nstrona\r\n\x0c\r\n",  // a lone CR or LF is inside a line
        "koniec z CR\r",
        "\r\n\r\nkoniec\r\n\r",
        everyByte + "\r\n" + everyByte,
    };
    for (int standard : {kStandardLatin2, kStandardMazovia, kStandardPlain}) {
        for (const QByteArray& text : texts) {
            EXPECT_EQ(ConvertText(text, standard), LineByLine(text, standard))
                << "standard " << standard << ", text " << text.toHex().constData();
        }
    }
}

}  // namespace
}  // namespace kalvenrum
