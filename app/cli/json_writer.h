// A JSON writer that streams: it writes the document as it goes, in the
// indented form Qt's QJsonDocument writes (four spaces a level, "key": value,
// numbers in their shortest exact form, whole numbers without a decimal
// point), or as JSON lines (compact, each outermost value on a line of its
// own), so a long list is never held as a tree in memory. Object keys are
// written in the order given.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvenrum {

enum class JsonStyle {
    Indented,  // as QJsonDocument::Indented
    Lines,     // compact, a line end after each outermost value
};

class JsonWriter {
public:
    // sink receives the text written so far, in UTF-8, in pieces of about
    // flushBytes bytes, and the rest at Finish().
    explicit JsonWriter(std::function<void(QByteArrayView)> sink, std::size_t flushBytes = 1 << 16,
                        JsonStyle style = JsonStyle::Indented);

    JsonStyle style() const { return style_; }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value inside an object.
    void Key(QLatin1StringView key);

    void Value(QStringView text);
    // A text of ASCII letters, digits and punctuation that needs no escape.
    void Value(std::string_view plain);
    void Value(long long number);
    void Value(int number) { Value(static_cast<long long>(number)); }
    void Value(double number);
    void Value(bool flag);
    // The number tenths / 10, written as Value(tenths / 10.0) writes it.
    void ValueInTenths(long long tenths);
    void Null();
    // A value already written as JSON: a number, null, or a string with its
    // quotes (JsonText), for values a long document repeats.
    void Json(std::string_view json);

    // Ends the document (a line end after the outermost value, which JSON
    // lines have already) and hands the rest to the sink.
    void Finish();

    // A part of a document written ahead, for the parts a long document
    // repeats: what is written into it stands as it would inside `depth`
    // open objects or arrays that already hold a value (each member or value
    // after its comma). TakePart() gives the text; it has no sink.
    static JsonWriter Part(std::size_t depth, JsonStyle style = JsonStyle::Indented);
    std::string TakePart();
    // Places such a part, written for the depth open here, after a value.
    void Insert(std::string_view part);
    // Room for a value of at most `most` bytes written straight in at the
    // pointer given, after the comma and the indent its place takes (an
    // object with its brackets, as written for this depth); EndValue takes
    // the end of what was written there.
    char* BeginValue(std::size_t most);
    void EndValue(const char* end);

private:
    void BeforeValue();
    void Begin(char bracket);
    void End(char bracket);
    void Indent(std::size_t level);
    void FlushIfFull();
    void AppendNumber(long long number);

    std::function<void(QByteArrayView)> sink_;
    std::size_t flushBytes_;
    std::string buffer_;
    // One entry per open object or array: whether it holds a value yet
    // (bytes, not the packed bits of vector<bool>, which every value reads).
    std::vector<char> open_;
    bool afterKey_ = false;
    JsonStyle style_;
};

// The text as a JSON string's content, escaped as Qt escapes it.
void AppendJsonString(std::string& out, QStringView text);
// The text as a JSON string, with its quotes; the number as Value(double)
// writes it.
std::string JsonText(QStringView text);
std::string JsonNumber(double number);

}  // namespace kalvenrum
