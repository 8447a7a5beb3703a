// How the tests print Qt's values when a check fails: a QString as its text
// in quotes, a QByteArray as its bytes with the unprintable ones escaped, a
// list as its items; not as the bytes of the object. Every test target
// includes this first (tests/CMakeLists.txt), so that the printers are there
// wherever Google Test prints a value.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <ostream>

namespace qt_printers {

inline void Escaped(std::ostream& os, char32_t c) {
    switch (c) {
    case '\r': os << "\\r"; return;
    case '\n': os << "\\n"; return;
    case '\t': os << "\\t"; return;
    case '"': os << "\\\""; return;
    case '\\': os << "\\\\"; return;
    default: break;
    }
    char code[16];
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c == 0xFFFD) {
        std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
        os << code;
        return;
    }
    os << QString::fromUcs4(&c, 1).toStdString();
}

}  // namespace qt_printers

inline void PrintTo(const QString& s, std::ostream* os) {
    if (s.isNull()) {
        *os << "QString()";
        return;
    }
    *os << '"';
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A pair of surrogates is one character; a lone half shows as its code.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            qt_printers::Escaped(*os, QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else {
            qt_printers::Escaped(*os, c.unicode());
        }
    }
    *os << '"';
}

inline void PrintTo(QChar c, std::ostream* os) {
    *os << '\'';
    qt_printers::Escaped(*os, c.unicode());
    *os << '\'';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << "b\"";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            *os << '\\' << ch;
        } else if (b == '\r') {
            *os << "\\r";
        } else if (b == '\n') {
            *os << "\\n";
        } else if (b >= 0x20 && b < 0x7F) {
            *os << ch;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            *os << code;
        }
    }
    *os << "\" (" << bytes.size() << " bytes)";
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

inline void PrintTo(const QList<QByteArray>& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}
