// The command line's streaming JSON writer against Qt's own document writer.
#include "json_writer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalvenrum {
namespace {

QByteArray Streamed(const std::function<void(JsonWriter&)>& write, std::size_t flushBytes = 1 << 16) {
    QByteArray all;
    JsonWriter json([&](QByteArrayView bytes) { all.append(bytes); }, flushBytes);
    write(json);
    json.Finish();
    return all;
}

// Every string and number kind the readout may carry, empty containers,
// nesting, and pieces smaller than one value handed to the sink.
TEST(CommandLineJson, WritesWhatQJsonDocumentWrites) {
    const QString texts[] = {
        QString(),
        QStringLiteral("Środa"),
        QString::fromUtf8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ €"),
        QStringLiteral("\"cudzysłów\" \\ / \b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
        QString::fromUtf8("\xf0\x9f\x98\x80 poza BMP"),
        QString(QChar(0xd800)) + QStringLiteral("x") + QChar(0xdc00),
    };
    const double numbers[] = {0.0, -0.0, 73.1, -62.3, -91.0, 100.0, 0.1 + 0.2, 1e-7, 2931005.0};
    for (std::size_t flush : {std::size_t{1}, std::size_t{1} << 16}) {
        SCOPED_TRACE(flush);
        QJsonArray expected;
        const QByteArray streamed = Streamed(
            [&](JsonWriter& json) {
                json.BeginArray();
                for (const QString& t : texts) {
                    json.Value(t);
                    expected.append(t);
                }
                for (double d : numbers) {
                    json.Value(d);
                    expected.append(d);
                }
                for (long long tenths : {0LL, 1LL, -1LL, 731LL, -623LL, -910LL, 1000LL, -5LL}) {
                    json.ValueInTenths(tenths);
                    expected.append(tenths / 10.0);
                }
                json.Value(2931005LL);
                expected.append(static_cast<qint64>(2931005));
                json.Value(true);
                json.Value(false);
                expected.append(true);
                expected.append(false);
                json.Value(std::string_view("1997-06-21"));
                expected.append(QStringLiteral("1997-06-21"));
                json.BeginArray();
                json.EndArray();
                expected.append(QJsonArray());
                json.BeginObject();
                json.EndObject();
                expected.append(QJsonObject());
                json.BeginObject();
                json.Key(QLatin1StringView("a"));
                json.BeginArray();
                json.BeginObject();
                json.Key(QLatin1StringView("b"));
                json.Value(1);
                json.Key(QLatin1StringView("c"));
                json.BeginObject();
                json.EndObject();
                json.EndObject();
                json.EndArray();
                json.Key(QLatin1StringView("d"));
                json.Value(QStringLiteral("e"));
                json.EndObject();
                expected.append(QJsonObject{
                    {"a", QJsonArray{QJsonObject{{"b", 1}, {"c", QJsonObject()}}}},
                    {"d", "e"},
                });
                json.EndArray();
            },
            flush);
        EXPECT_EQ(streamed, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    }
    EXPECT_EQ(Streamed([](JsonWriter& json) {
                  json.BeginArray();
                  json.EndArray();
              }),
              QJsonDocument(QJsonArray()).toJson(QJsonDocument::Indented));
}

}  // namespace
}  // namespace kalvenrum
