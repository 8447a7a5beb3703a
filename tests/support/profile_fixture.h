// A started window whose program file lies in a folder of its own, so that
// its profile is beside it, with helpers to put and read the profile's bytes.
#pragma once

#include "tests/support/files.h"
#include "tests/support/model_fixture.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kalvenrum::testing {

class ProfileTest : public ModelTest {
protected:
    QTemporaryDir dir;
    QString profile = dir.filePath(QStringLiteral("kalvenrum.INI"));

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
        ASSERT_TRUE(model.Load());
        ASSERT_EQ(model.paths().profile, profile);
    }

    [[nodiscard]] bool PutProfile(const QByteArray& bytes) { return WriteFile(profile, bytes); }
    QByteArray Profile() const {
        QFile file(profile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

}  // namespace kalvenrum::testing
