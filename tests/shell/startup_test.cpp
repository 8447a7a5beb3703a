// Start-up: the single instance, the companion paths, the window's place.
#include "files.h"
#include "model_fixture.h"
#include "without_root.h"

#include "persons/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace kalvenrum::testing {
namespace {

using StartupTest = ModelTest;

TEST_F(StartupTest, SecondInstanceShowsTheBoxAndDoesNothingElse) {
    platform.singleInstance = false;
    const std::string before = Snapshot();
    EXPECT_FALSE(model.Load());
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, QString::fromUtf8("Kalvenrum jest już uruchomiony !!!"));
    EXPECT_EQ(platform.boxes[0].title, QStringLiteral("Kalvenrum 1.6"));
    EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Stop);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(platform.moves.empty());
    EXPECT_EQ(platform.repaints, 0);
    EXPECT_TRUE(model.paths.profile.isEmpty());
    EXPECT_FALSE(platform.quit);
}

TEST_F(StartupTest, FirstInstanceStartsCentredWithAnEmptyReadout) {
    platform.programPath = QStringLiteral("/usr/bin/kalvenrum");
    platform.screenSize = {19200, 14401};
    platform.outerSize = {8295, 4755};
    EXPECT_EQ(f.Timer1.interval, 1000);  // as the layout has it
    ASSERT_TRUE(model.Load());
    EXPECT_EQ(f.Timer1.interval, 2000);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.singleInstanceCalls, 1);
    EXPECT_EQ(model.paths.profile, QStringLiteral("/usr/bin/kalvenrum.INI"));
    ASSERT_EQ(platform.moves.size(), 1u);
    EXPECT_EQ(platform.moves[0].x, 5453);  // (19200 - 8295) / 2 = 5452.5
    EXPECT_EQ(platform.moves[0].y, 4823);  // (14401 - 4755) / 2
    EXPECT_EQ(model.ChartAllowed, 1);
    EXPECT_EQ(model.CharStandard, 2);
    EXPECT_TRUE(f.D1.caption.isEmpty());
    EXPECT_EQ(f.D2.caption, QStringLiteral("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("???"));
}

TEST(CompanionPathsTest, OnlyTheFileNamesExtensionIsReplaced) {
    struct Case {
        const char* program;
        const char* base;
    };
    const Case cases[] = {
        {"/opt/kalvenrum/kalvenrum", "/opt/kalvenrum/kalvenrum."},
        {"/home/u/.local/bin/kalvenrum", "/home/u/.local/bin/kalvenrum."},
        {"/x/A.B.EXE", "/x/A.B."},
        {"/x/KALVO16.EXE", "/x/KALVO16."},
        {"/opt/kalvenrum-1.6/kalvenrum", "/opt/kalvenrum-1.6/kalvenrum."},
        {"kalvenrum.bin", "kalvenrum."},
    };
    for (const Case& c : cases) {
        const CompanionPaths p = CompanionPathsFor(QString::fromUtf8(c.program));
        const QString base = QString::fromUtf8(c.base);
        EXPECT_EQ(p.profile, base + "INI") << c.program;
        EXPECT_EQ(p.reportDefault, base + "PRN") << c.program;
        EXPECT_EQ(p.helpFile, base + "TXT") << c.program;
    }
}

// ===== The window's place, kept in the profile ==============================

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A window whose program lies in a folder of its own, the profile beside it.
class PositionTest : public ModelTest {
protected:
    QTemporaryDir dir;
    QString profile = dir.filePath(QStringLiteral("kalvenrum.INI"));
    void SetUp() override {
        platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
        platform.screenSize = {19200, 14400};
        platform.outerSize = {8295, 4755};
    }
    static void Tak(WindowModel& m) {
        m.PressButton(m.form.WyjscieBtn);
        m.PressButton(m.form.TakBtn);
    }
};

TEST_F(PositionTest, ExitStoresThePlaceAndTheNextStartUsesIt) {
    ASSERT_TRUE(model.Load());
    EXPECT_FALSE(QFile::exists(profile));  // starting writes nothing
    platform.position = {1234, -567};
    model.PressButton(f.WyjscieBtn);
    model.PressButton(f.NieBtn);
    EXPECT_FALSE(QFile::exists(profile));  // Nie is no exit
    Tak(model);
    EXPECT_TRUE(platform.quit);
    EXPECT_EQ(ReadAll(profile), QByteArray("[Kalvo]\r\nLeft=1234\r\nTop=-567\r\n"));

    FakePlatform next;
    next.programPath = platform.programPath;
    WindowModel again(next);
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(next.moves.size(), 1u);
    EXPECT_EQ(next.moves[0].x, 1234);
    EXPECT_EQ(next.moves[0].y, -567);
}

TEST_F(PositionTest, ExitChangesOnlyThePlace) {
    ASSERT_TRUE(WriteFile(profile, QByteArray("[Kalvo]\r\nData=15-06-75\r\nTop=10\r\nOsoba=JAN\r\nLeft=20\r\n")));
    ASSERT_TRUE(model.Load());
    EXPECT_EQ(platform.moves.back().x, 20);
    EXPECT_EQ(platform.moves.back().y, 10);
    platform.position = {300, 400};
    Tak(model);
    EXPECT_EQ(ReadAll(profile), QByteArray("[Kalvo]\r\nData=15-06-75\r\nTop=400\r\nOsoba=JAN\r\nLeft=300\r\n"));
}

// A place no part of the window would be seen at (a profile written on a
// larger screen) gives the centred place; a place partly on the screen stays.
TEST_F(PositionTest, PlacesOffTheScreenAreCentred) {
    struct Case {
        const char* profile;
        int x, y;
    };
    const int cx = 5453, cy = 4823;  // (19200 - 8295) / 2 rounded, (14400 - 4755) / 2 rounded
    const Case cases[] = {
        {"", cx, cy},
        {"Left=0\r\nTop=0", 0, 0},
        {"Left=100", 100, cy},
        {"Top=100", cx, 100},
        {"Left=-8294\r\nTop=-4754", -8294, -4754},
        {"Left=19199\r\nTop=14399", 19199, 14399},
        {"Left=-8295\r\nTop=0", cx, cy},
        {"Left=0\r\nTop=-4755", cx, cy},
        {"Left=19200\r\nTop=0", cx, cy},
        {"Left=0\r\nTop=14400", cx, cy},
        {"Left=30000\r\nTop=20000", cx, cy},
        {"Left=99999999999999\r\nTop=99999999999999", cx, cy},
        {"Left=-99999999999999\r\nTop=5", cx, cy},
        {"Left=abc\r\nTop=", 0, cy},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        p.programPath = platform.programPath;
        p.screenSize = platform.screenSize;
        p.outerSize = platform.outerSize;
        ASSERT_TRUE(WriteFile(profile, QByteArray("[Kalvo]\r\n") + c.profile + "\r\n"));
        WindowModel m(p);
        ASSERT_TRUE(m.Load());
        ASSERT_EQ(p.moves.size(), 1u) << c.profile;
        EXPECT_EQ(p.moves[0].x, c.x) << c.profile;
        EXPECT_EQ(p.moves[0].y, c.y) << c.profile;
    }
}

// ===== Where the companion files live =======================================


class CompanionFoldersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString config = dir.filePath(QStringLiteral("home/.config"));
    QString Path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }
};

TEST_F(CompanionFoldersTest, BesideAWritableProgram) {
    const QString program = Path("kalvenrum");
    const CompanionPaths p = CompanionPathsFor(program, home, config);
    EXPECT_EQ(p.profile, Path("kalvenrum.INI"));
    EXPECT_EQ(p.reportDefault, Path("kalvenrum.PRN"));
    EXPECT_EQ(p.helpFile, Path("kalvenrum.TXT"));
    EXPECT_FALSE(p.profileInConfigFolder);
}

// An installed copy: the profile in the configuration folder, the report
// proposal in the home folder, the help file still beside the program.
TEST_F(CompanionFoldersTest, InstalledCopyWritesIntoTheUsersFolders) {
    ASSERT_TRUE(QDir().mkpath(Path("usr/bin")));
    const auto check = [&](const QString& program, const QString& folder) {
        const CompanionPaths p = CompanionPathsFor(program, home, config);
        return p.profile == config + QStringLiteral("/kalvenrum/kalvenrum.INI") &&
               p.profileInConfigFolder && p.reportDefault == home + QStringLiteral("/kalvenrum.PRN") &&
               p.helpFile == folder + QStringLiteral("/kalvenrum.TXT");
    };
    // A folder that is not there can be written by nobody.
    EXPECT_TRUE(check(Path("opt/kalvenrum/kalvenrum"), Path("opt/kalvenrum")));
    // A read-only folder.
    ASSERT_TRUE(QFile::setPermissions(Path("usr/bin"), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
    EXPECT_EQ(InChildWithoutRoot([&] { return check(Path("usr/bin/kalvenrum"), Path("usr/bin")) ? 0 : 1; }), 0);
    // Without the user's folders everything stays beside the program.
    const CompanionPaths unknown = CompanionPathsFor(Path("opt/kalvenrum/kalvenrum"), QString(), QString());
    EXPECT_EQ(unknown.profile, Path("opt/kalvenrum/kalvenrum.INI"));
    EXPECT_EQ(unknown.reportDefault, Path("opt/kalvenrum/kalvenrum.PRN"));
    EXPECT_FALSE(unknown.profileInConfigFolder);
}

// The configuration folder appears with the first write, not at start.
TEST_F(CompanionFoldersTest, ConfigurationFolderIsCreatedWhenFirstWritten) {
    FakePlatform platform;
    platform.programPath = Path("opt/kalvenrum/kalvenrum");
    platform.homeFolder = home;
    platform.configFolder = config;
    WindowModel model(platform);
    ASSERT_TRUE(model.Load());
    platform.position = {45, 60};
    EXPECT_EQ(model.paths.profile, config + QStringLiteral("/kalvenrum/kalvenrum.INI"));
    EXPECT_EQ(model.paths.reportDefault, home + QStringLiteral("/kalvenrum.PRN"));
    EXPECT_FALSE(QFileInfo::exists(home));
    model.PressButton(model.form.WyjscieBtn);
    model.PressButton(model.form.TakBtn);
    EXPECT_EQ(ReadAll(model.paths.profile), QByteArray("[Kalvo]\r\nLeft=45\r\nTop=60\r\n"));
    EXPECT_FALSE(QFileInfo::exists(Path("opt")));
}

TEST(UserFoldersTest, ConfigurationFolderByTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/conf", "/home/ala", "/x/conf"},
        {"", "/home/ala", "/home/ala/.config"},
        {"conf", "/home/ala", "/home/ala/.config"},  // a relative one counts for nothing
        {"/x/conf", "", "/x/conf"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigFolderFrom(QString::fromUtf8(c.xdg), QString::fromUtf8(c.home)),
                  QString::fromUtf8(c.folder))
            << c.xdg << " " << c.home;
    }
}

}  // namespace
}  // namespace kalvenrum::testing
