#include "app/cli/json_writer.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <utility>

namespace kalvenrum {
namespace {

// The longest long long, "-9223372036854775808", takes 20 characters, so the 24 always suffice and
// the error code of to_chars needs no check.
void AppendWholeNumber(std::string& out, long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// Qt keeps a whole number as an integer and writes it so; any other number
// in the shortest form that reads back as the same double.
void AppendJsonNumber(std::string& out, double number) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(number)) {
        out.append("null", 4);
    } else if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
        // Below 2^53 a whole double converts to long long exactly: 73.0 gives "73", and -0.0 gives
        // "0".
        AppendWholeNumber(out, static_cast<long long>(number));
    } else {
        const QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        out.append(text.constData(), static_cast<std::size_t>(text.size()));
    }
}

}  // namespace

JsonWriter::JsonWriter(std::function<void(QByteArrayView)> sink, std::size_t flushBytes, JsonStyle style)
    : sink_(std::move(sink)), flushBytes_(flushBytes), style_(style) {
    buffer_.reserve(flushBytes_ + 4096);
}

void JsonWriter::Indent(std::size_t level) {
    if (style_ == JsonStyle::Indented) buffer_.append(4 * level, ' ');
}

// A value inside an array stands on a line of its own, after a comma when
// it is not the first; inside an object its key has placed it already.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    if (open_.back()) buffer_.append(",\n", style_ == JsonStyle::Indented ? 2 : 1);
    open_.back() = true;
    Indent(open_.size());
}

void JsonWriter::Key(QLatin1StringView key) {
    const bool indented = style_ == JsonStyle::Indented;
    if (open_.back()) buffer_.append(",\n", indented ? 2 : 1);
    open_.back() = true;
    Indent(open_.size());
    buffer_ += '"';
    buffer_.append(key.data(), static_cast<std::size_t>(key.size()));
    buffer_.append("\": ", indented ? 3 : 2);
    afterKey_ = true;
}

void JsonWriter::Begin(char bracket) {
    BeforeValue();
    buffer_ += bracket;
    if (style_ == JsonStyle::Indented) buffer_ += '\n';
    open_.push_back(false);
}

// An empty object or array is written as Qt writes it: its brackets on two
// lines.
void JsonWriter::End(char bracket) {
    const bool filled = open_.back();
    open_.pop_back();
    if (filled && style_ == JsonStyle::Indented) buffer_ += '\n';
    Indent(open_.size());
    buffer_ += bracket;
    if (style_ == JsonStyle::Lines && open_.empty()) buffer_ += '\n';
    FlushIfFull();
}

void JsonWriter::BeginObject() { Begin('{'); }
void JsonWriter::EndObject() { End('}'); }
void JsonWriter::BeginArray() { Begin('['); }
void JsonWriter::EndArray() { End(']'); }

void JsonWriter::Value(QStringView text) {
    BeforeValue();
    buffer_ += '"';
    AppendJsonString(buffer_, text);
    buffer_ += '"';
}

void JsonWriter::Value(std::string_view plain) {
    BeforeValue();
    buffer_ += '"';
    buffer_.append(plain);
    buffer_ += '"';
}

void JsonWriter::Value(long long number) {
    BeforeValue();
    AppendNumber(number);
}

void JsonWriter::Value(double number) {
    BeforeValue();
    AppendJsonNumber(buffer_, number);
}

void JsonWriter::Null() {
    BeforeValue();
    buffer_.append("null", 4);
}

void JsonWriter::Json(std::string_view json) {
    BeforeValue();
    buffer_.append(json);
    // The scalar Value methods do not check the limit; what they add waits for the next End, Json,
    // Insert or Finish.
    FlushIfFull();
}

JsonWriter JsonWriter::Part(std::size_t depth, JsonStyle style) {
    JsonWriter part(nullptr, 0, style);
    part.open_.assign(depth, true);
    return part;
}

std::string JsonWriter::TakePart() { return std::exchange(buffer_, std::string()); }

void JsonWriter::Insert(std::string_view part) {
    // No comma is added, because the part brings its own. The open container must therefore
    // already hold a value.
    buffer_.append(part);
    open_.back() = true;
    FlushIfFull();
}

char* JsonWriter::BeginValue(std::size_t most) {
    BeforeValue();
    const std::size_t used = buffer_.size();
    buffer_.resize(used + most);
    return buffer_.data() + used;
}

void JsonWriter::EndValue(const char* end) {
    buffer_.resize(static_cast<std::size_t>(end - buffer_.data()));
    FlushIfFull();
}

void JsonWriter::AppendNumber(long long number) { AppendWholeNumber(buffer_, number); }

// tenths / 10 as the shortest text of the double nearest to it: "-62.3",
// and a whole number without its ".0".
void JsonWriter::ValueInTenths(long long tenths) {
    BeforeValue();
    if (tenths < 0) buffer_ += '-';
    // The sign is written apart, so -5 gives "-0.5" though 5 / 10 is 0. Negating as unsigned also
    // covers the smallest long long, which has no positive counterpart.
    const unsigned long long magnitude =
        tenths < 0 ? 0ULL - static_cast<unsigned long long>(tenths) : static_cast<unsigned long long>(tenths);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude / 10).ptr;
    buffer_.append(digits, static_cast<std::size_t>(end - digits));
    if (magnitude % 10 != 0) {
        buffer_ += '.';
        buffer_ += static_cast<char>('0' + magnitude % 10);
    }
}

void JsonWriter::Value(bool flag) {
    BeforeValue();
    if (flag) {
        buffer_.append("true", 4);
    } else {
        buffer_.append("false", 5);
    }
}

void JsonWriter::FlushIfFull() {
    if (buffer_.size() < flushBytes_ || !sink_) return;
    sink_(QByteArrayView(buffer_.data(), static_cast<qsizetype>(buffer_.size())));
    buffer_.clear();
}

void JsonWriter::Finish() {
    if (style_ == JsonStyle::Indented) buffer_ += '\n';
    sink_(QByteArrayView(buffer_.data(), static_cast<qsizetype>(buffer_.size())));
    buffer_.clear();
}

void AppendJsonString(std::string& out, QStringView text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // At most six bytes a UTF-16 unit (an escape); written in place.
    const std::size_t start = out.size();
    out.resize(start + 6 * static_cast<std::size_t>(text.size()));
    char* w = out.data() + start;
    const auto escape = [&](char16_t u) {
        *w++ = '\\';
        *w++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4) *w++ = kHex[(u >> shift) & 0xf];
    };
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char16_t u = *p++;
        if (u >= 0x80) {
            // UTF-8; a surrogate without its other half as an escape.
            char32_t c = u;
            // A pair becomes one code point of four bytes: d83d de00 is U+1F600, written f0 9f 98
            // 80. The low half is consumed here too.
            if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                c = QChar::surrogateToUcs4(u, *p++);
            } else if (QChar::isSurrogate(u)) {
                escape(u);
                continue;
            }
            if (c < 0x800) {
                *w++ = static_cast<char>(0xc0 | (c >> 6));
            } else {
                if (c < 0x10000) {
                    *w++ = static_cast<char>(0xe0 | (c >> 12));
                } else {
                    *w++ = static_cast<char>(0xf0 | (c >> 18));
                    *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
                }
                *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            }
            *w++ = static_cast<char>(0x80 | (c & 0x3f));
            continue;
        }
        if (u >= 0x20 && u != '"' && u != '\\') {
            *w++ = static_cast<char>(u);
            continue;
        }
        *w++ = '\\';
        switch (u) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\b': *w++ = 'b'; break;
        case '\f': *w++ = 'f'; break;
        case '\n': *w++ = 'n'; break;
        case '\r': *w++ = 'r'; break;
        case '\t': *w++ = 't'; break;
        default: --w; escape(u);
        }
    }
    // Cuts off the part of the worst-case room that was not used.
    out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string JsonText(QStringView text) {
    std::string json(1, '"');
    AppendJsonString(json, text);
    json += '"';
    return json;
}

std::string JsonNumber(double number) {
    std::string json;
    AppendJsonNumber(json, number);
    return json;
}

}  // namespace kalvenrum
