// A started window whose program file lies in a folder of its own, so that
// its profile is beside it, with helpers to put and read the profile's bytes.
#pragma once

#include "commands_fixture.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kalvenrum::testing {

class ProfileTest : public CommandsTest {
protected:
    QTemporaryDir dir;
    QString profile = dir.filePath(QStringLiteral("kalvenrum.INI"));

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
        CommandsTest::SetUp();
        ASSERT_EQ(model.paths.profile, profile);
    }

    void PutProfile(const QByteArray& bytes) {
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Profile() const {
        QFile file(profile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

}  // namespace kalvenrum::testing
