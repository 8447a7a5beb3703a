#include "core/text/text.h"

#include <limits>

namespace kalvenrum {

QString JoinLines(const QStringList& lines) { return lines.join(LineBreak); }

long long LeadingNumber(QStringView text) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();

    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude, stopping to grow once it is past the int
    // range: the result saturates there however many digits follow.
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') break;
        if (magnitude <= kMax) magnitude = magnitude * 10 + (c - u'0');
    }
    if (negative) return -magnitude < kMin ? kMin : -magnitude;
    return magnitude > kMax ? kMax : magnitude;
}

}  // namespace kalvenrum
