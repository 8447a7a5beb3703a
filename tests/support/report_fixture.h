// A started window whose program lives in a temporary folder, with helpers
// that run the report's two questions the way the user answers them.
#pragma once

#include "tests/support/model_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace kalvenrum::testing {

class ReportTest : public ModelTest {
protected:
    QTemporaryDir dir;
    std::vector<QString> messages;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
        model.SetMessageObserver([this](const QString& m) { messages.push_back(m); });
        ASSERT_TRUE(model.Load());
    }

    QString In(const QString& name) const { return dir.filePath(name); }

    // F7 and its two answers; the day count only when given.
    [[nodiscard]] ::testing::AssertionResult Report(const QString& fileName, const std::optional<QString>& days) {
        model.PressButton(f.DoPlikuBtn);
        if (model.pendingQuestion() != Question::ReportFileName)
            return ::testing::AssertionFailure() << "no file name question";
        model.TextChanged(f.PytajText, fileName);
        model.PressButton(f.OKBtn);
        if (!days) return ::testing::AssertionSuccess();
        if (model.pendingQuestion() != Question::ReportDayCount) {
            return ::testing::AssertionFailure() << "no day count question: " << Message().toStdString();
        }
        model.TextChanged(f.PytajText, *days);
        model.PressButton(f.OKBtn);
        return ::testing::AssertionSuccess();
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }
    static QByteArray Cp1250(const QString& text) {
        QStringEncoder encoder("windows-1250");
        return encoder.encode(text);
    }
    // The lines of a report file, decoded, without their CR LF.
    static QStringList LinesOf(const QByteArray& bytes) {
        QStringDecoder decoder("windows-1250");
        QStringList lines = QString(decoder.decode(bytes)).split(LineBreak);
        return lines;
    }
    // The day rows of a report file.
    static QStringList RowsOf(const QByteArray& bytes) {
        QStringList rows;
        for (const QString& line : LinesOf(bytes)) {
            static const QRegularExpression row(QStringLiteral("^\\| +\\d+ \\| "));
            if (row.match(line).hasMatch()) rows << line;
        }
        return rows;
    }
};

}  // namespace kalvenrum::testing
