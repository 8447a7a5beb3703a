#include "app/cli/one_line.h"

#include "core/text/text.h"

#include <QRegularExpression>
#include <QStringList>

namespace kalvenrum {

QString OnOneLine(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) {
            shown += QString::asprintf("\\x%02X", static_cast<unsigned>(u));
        } else if (u == 0x2028 || u == 0x2029) {
            shown += QString::asprintf("\\u%04X", static_cast<unsigned>(u));
        } else if (u == '\\') {
            shown += QStringLiteral("\\\\");
        } else {
            shown += c;
        }
    }
    return shown;
}

QString FirstSentence(const QString& text) {
    QStringList lines;
    bool headings = false;
    static const QRegularExpression heading(QStringLiteral("^-+\\s*(.*?)\\s*-+$"));
    for (const QString& line : QString(text).replace(LineBreak, QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = heading.match(line.trimmed()); m.hasMatch()) {
            // A heading inside the text ("--- Zła ścieżka ---"): a title.
            lines << m.captured(1) + QLatin1Char(':');
            headings = true;
        } else if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        } else if (lines.size() > (headings ? 1 : 0)) {
            break;
        }
    }
    const QString paragraph = lines.join(QLatin1Char(' '));
    const auto ends = [](QChar c) { return c == u'.' || c == u'!' || c == u'?'; };
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (!ends(paragraph[i])) continue;
        qsizetype end = i;
        while (end < paragraph.size() && ends(paragraph[end])) ++end;
        if (end == paragraph.size() || paragraph[end] == u' ') return OnOneLine(paragraph.left(end));
        i = end;
    }
    return OnOneLine(paragraph);
}

}  // namespace kalvenrum
