#include "core/export/utf8_copy.h"

#include "core/text/windows1250.h"

#include <QString>

#include <array>

namespace kalvenrum {
namespace {

// The UTF-8 bytes of every byte of the code page (one to three bytes each).
struct Utf8Of {
    std::array<char, 3> bytes{};
    int size = 0;
};

const std::array<Utf8Of, 256>& Utf8Table() {
    static const std::array<Utf8Of, 256> table = [] {
        std::array<Utf8Of, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 = QString(QChar(Windows1250Char(static_cast<unsigned char>(b)))).toUtf8();
            Utf8Of& entry = t[static_cast<std::size_t>(b)];
            entry.size = static_cast<int>(utf8.size());
            for (int i = 0; i < entry.size; ++i) entry.bytes[static_cast<std::size_t>(i)] = utf8[i];
        }
        return t;
    }();
    return table;
}

}  // namespace

QByteArray ConvertTextToUtf8(QByteArrayView windows1250) {
    const auto& table = Utf8Table();
    const qsizetype n = windows1250.size();
    // Room for every character (up to three bytes for one of the upper half)
    // and for the line end a last line may lack.
    qsizetype room = n + 1;
    for (const char b : windows1250) room += static_cast<unsigned char>(b) >= 0x80 ? 2 : 0;
    QByteArray out(room, Qt::Uninitialized);
    char* const begin = out.data();
    char* p = begin;
    for (qsizetype i = 0; i < n; ++i) {
        const char b = windows1250[i];
        if (static_cast<unsigned char>(b) < 0x80) {
            if (b == '\r' && i + 1 < n && windows1250[i + 1] == '\n') continue;  // the LF follows
            *p++ = b;
            continue;
        }
        const Utf8Of& entry = table[static_cast<unsigned char>(b)];
        for (int k = 0; k < entry.size; ++k) *p++ = entry.bytes[static_cast<std::size_t>(k)];
    }
    if (p != begin && p[-1] != '\n') *p++ = '\n';
    out.truncate(p - begin);
    return out;
}

}  // namespace kalvenrum
