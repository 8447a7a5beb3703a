#include "export/utf8_copy.h"

#include <QString>
#include <QStringDecoder>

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
            const char byte = static_cast<char>(b);
            QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
            QString c = decoder.decode(QByteArrayView(&byte, 1));
            if (c.size() != 1 || decoder.hasError()) c = QString(QChar::ReplacementCharacter);
            const QByteArray utf8 = c.toUtf8();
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
    QByteArray out;
    out.reserve(windows1250.size() + windows1250.size() / 8 + 1);
    const qsizetype n = windows1250.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char b = windows1250[i];
        if (b == '\r' && i + 1 < n && windows1250[i + 1] == '\n') continue;  // the LF follows
        const Utf8Of& entry = table[static_cast<unsigned char>(b)];
        out.append(entry.bytes.data(), entry.size);
    }
    if (!out.isEmpty() && !out.endsWith('\n')) out.append('\n');
    return out;
}

}  // namespace kalvenrum
