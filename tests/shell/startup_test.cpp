// Start-up: the single instance, the companion paths, the window's place.
#include "tests/support/empty_root.h"
#include "tests/support/files.h"
#include "tests/support/model_fixture.h"

#include "shell/persons/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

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
    EXPECT_TRUE(model.paths().profile.isEmpty());
    EXPECT_FALSE(platform.quit);
}

// No safe place for the lock: the start is refused with its own box.
TEST_F(StartupTest, NoSafePlaceForTheLockRefusesTheStart) {
    platform.safeLockPlace = false;
    EXPECT_FALSE(model.Load());
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              QString::fromUtf8("Brak bezpiecznego folderu na blokadę programu - Kalvenrum nie zostanie uruchomiony."));
    EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Stop);
    EXPECT_TRUE(model.paths().profile.isEmpty());
}

TEST_F(StartupTest, FirstInstanceStartsCentredWithAnEmptyReadout) {
    platform.programPath = InEmptyRoot(QStringLiteral("usr/bin/kalvenrum"));
    platform.screenSize = {19200, 14401};
    platform.outerSize = {8295, 4755};
    EXPECT_EQ(f.Timer1.interval, 1000);  // as the layout has it
    ASSERT_TRUE(model.Load());
    EXPECT_EQ(f.Timer1.interval, 2000);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.singleInstanceCalls, 1);
    EXPECT_EQ(model.paths().profile, InEmptyRoot(QStringLiteral("usr/bin/kalvenrum.INI")));
    ASSERT_EQ(platform.moves.size(), 1u);
    EXPECT_EQ(platform.moves[0].x, 5453);  // (19200 - 8295) / 2 = 5452.5
    EXPECT_EQ(platform.moves[0].y, 4823);  // (14401 - 4755) / 2
    EXPECT_TRUE(model.readout().chartAllowed);
    EXPECT_EQ(model.report().charStandard, 2);
    EXPECT_TRUE(f.D1.caption.isEmpty());
    EXPECT_EQ(f.D2.caption, QStringLiteral("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, QStringLiteral("???"));
}

// Writes killed midway left their temporary files beside the profile and the
// report (beside the program that is not installed): the next start removes
// those no writer holds once they are a few seconds old, and only those.
TEST_F(StartupTest, StartRemovesWhatKilledWritesLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform.programPath = dir.filePath(QStringLiteral("kalvenrum"));
    const QDir home(dir.path());
    const QString old = dir.filePath(QStringLiteral(".kalvenrum.INI.kalvenrum-tmp-Xy12Zq"));
    const QString young = dir.filePath(QStringLiteral(".kalvenrum.INI.kalvenrum-tmp-Ab34Cd"));
    const QString report = home.filePath(QStringLiteral(".KALVO.PRN.kalvenrum-tmp-Qw56Er"));
    const QString usersOwn = home.filePath(QStringLiteral(".notatki.kalvenrum-tmp"));
    for (const QString& name : {old, young, report, usersOwn}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Kalvo]\r\nTo");
    }
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    for (const QString& name : {old, report, usersOwn}) {
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), hourAgo, 0), 0);
    }
    ASSERT_TRUE(model.Load());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(report));
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(usersOwn));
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
        m.PressButton(m.form().WyjscieBtn);
        m.PressButton(m.form().TakBtn);
    }
    // A start with these profile lines (and screens, if any) moves the
    // window once, to x, y.
    void ExpectPlacedAt(const char* lines, const std::vector<RectTwips>& screens, int x, int y) {
        FakePlatform p;
        p.programPath = platform.programPath;
        p.screenSize = platform.screenSize;
        p.outerSize = platform.outerSize;
        p.screenAreas = screens;
        ASSERT_TRUE(WriteFile(profile, QByteArray("[Kalvo]\r\n") + lines + "\r\n"));
        WindowModel m(p);
        ASSERT_TRUE(m.Load());
        ASSERT_EQ(p.moves.size(), 1u) << lines;
        EXPECT_EQ(p.moves[0].x, x) << lines;
        EXPECT_EQ(p.moves[0].y, y) << lines;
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
    for (const Case& c : cases) ExpectPlacedAt(c.profile, {}, c.x, c.y);
}

// A window kept on a second monitor comes back there: the place counts as
// on the screen when any screen shows part of the window.
TEST_F(PositionTest, EveryScreenCountsForThePlace) {
    struct Case {
        const char* profile;
        int x, y;
    };
    const int cx = 5453, cy = 4823;  // centred on the first screen
    const Case cases[] = {
        {"Left=25000\r\nTop=3000", 25000, 3000},    // on the second screen
        {"Left=19199\r\nTop=-2999", 19199, -2999},  // its top edge
        {"Left=38399\r\nTop=100", 38399, 100},      // its right edge
        {"Left=38400\r\nTop=100", cx, cy},          // right of both
        {"Left=25000\r\nTop=-7755", cx, cy},        // above the second
        {"Left=25000\r\nTop=14400", 25000, 14400},  // low on the second
        {"Left=25000\r\nTop=16200", cx, cy},        // below both
    };
    // A second screen to the right, 3000 twips higher and taller.
    const std::vector<RectTwips> screens = {{0, 0, 19200, 14400}, {19200, -3000, 19200, 19200}};
    for (const Case& c : cases) ExpectPlacedAt(c.profile, screens, c.x, c.y);
}

// A desktop that places every window itself (Wayland): the stored place is
// neither applied nor overwritten with the desktop's numbers.
TEST_F(PositionTest, WhereTheWindowCannotPlaceItselfThePlaceStays) {
    const QByteArray stored("[Kalvo]\r\nLeft=300\r\nTop=400\r\n");
    ASSERT_TRUE(WriteFile(profile, stored));
    platform.canPlaceWindow = false;
    ASSERT_TRUE(model.Load());
    EXPECT_TRUE(platform.moves.empty());
    platform.position = {-45 * 15, -450 * 15};
    Tak(model);
    EXPECT_TRUE(platform.quit);
    EXPECT_EQ(ReadAll(profile), stored);
}

// A signal or the end of the session: the exit sequence without its
// question, from any screen and over any question, and only once.
TEST_F(PositionTest, EndWithoutQuestionStoresThePlaceAndQuits) {
    ASSERT_TRUE(model.Load());
    model.PressButton(f.D1Btn);  // a question is open
    platform.position = {150, 300};
    model.EndWithoutQuestion();
    EXPECT_EQ(platform.quitCalls, 1);
    EXPECT_FALSE(model.exitQuestionOpen());
    EXPECT_FALSE(f.TakBtn.visible);
    EXPECT_EQ(ReadAll(profile), QByteArray("[Kalvo]\r\nLeft=150\r\nTop=300\r\n"));
    platform.position = {1, 2};
    model.EndWithoutQuestion();
    EXPECT_EQ(platform.quitCalls, 1);
    EXPECT_EQ(ReadAll(profile), QByteArray("[Kalvo]\r\nLeft=150\r\nTop=300\r\n"));

    // After Tak the exit sequence has run: a signal then does nothing more.
    FakePlatform p;
    p.programPath = platform.programPath;
    WindowModel m(p);
    ASSERT_TRUE(m.Load());
    Tak(m);
    m.EndWithoutQuestion();
    EXPECT_EQ(p.quitCalls, 1);
}

// A profile copied from Windows in other case is the profile, read and
// written under its own name.
TEST_F(PositionTest, ProfileInOtherCaseIsTheProfile) {
    const QString copied = dir.filePath(QStringLiteral("KALVENRUM.ini"));
    ASSERT_TRUE(WriteFile(copied, QByteArray("[Kalvo]\r\nLeft=20\r\nTop=10\r\n")));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("kalvenrum.INI.old")), QByteArray("[Kalvo]\r\nLeft=1\r\n")));
    ASSERT_TRUE(model.Load());
    EXPECT_EQ(model.paths().profile, copied);
    EXPECT_EQ(platform.moves.back().x, 20);
    EXPECT_EQ(platform.moves.back().y, 10);
    platform.position = {300, 400};
    Tak(model);
    EXPECT_EQ(ReadAll(copied), QByteArray("[Kalvo]\r\nLeft=300\r\nTop=400\r\n"));
    EXPECT_FALSE(QFile::exists(profile));

    // The exact name wins over one in other case.
    ASSERT_TRUE(WriteFile(profile, QByteArray("[Kalvo]\r\nLeft=5\r\nTop=6\r\n")));
    FakePlatform p;
    p.programPath = platform.programPath;
    WindowModel m(p);
    ASSERT_TRUE(m.Load());
    EXPECT_EQ(m.paths().profile, profile);
    EXPECT_EQ(p.moves.back().x, 5);
}

// ===== Where the companion files live =======================================

class CompanionFoldersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString home = dir.filePath(QStringLiteral("home"));
    QString config = dir.filePath(QStringLiteral("home/.config"));
    QString Path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }
};

TEST_F(CompanionFoldersTest, CopyInAFolderOfItsOwnKeepsItsFilesBesideIt) {
    // Even a folder this user cannot write: only the install step's marker
    // makes an installed copy.
    for (const char* program : {"kalvenrum", "usr/bin/kalvenrum", "opt/kalvenrum/kalvenrum"}) {
        const CompanionPaths p = CompanionPathsFor(Path(program), home, config);
        const QString base = Path(program);
        EXPECT_EQ(p.profile, base + QStringLiteral(".INI"));
        EXPECT_EQ(p.reportDefault, base + QStringLiteral(".PRN"));
        EXPECT_EQ(p.helpFile, base + QStringLiteral(".TXT"));
        EXPECT_FALSE(p.profileInConfigFolder);
        EXPECT_TRUE(InstalledPrefixOf(Path(program)).isEmpty());
    }
}

// An installed copy (the marker in its prefix): the profile in the
// configuration folder, the report proposal in the home folder, the help
// file in the prefix's share/kalvenrum/; never a file under the prefix to
// write, whoever runs it.
TEST_F(CompanionFoldersTest, InstalledCopyWritesIntoTheUsersFolders) {
    ASSERT_TRUE(QDir().mkpath(Path("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(Path("usr/share/kalvenrum")));
    ASSERT_TRUE(WriteFile(Path("usr/share/kalvenrum/installed"), "x\n"));
    const QString program = Path("usr/bin/kalvenrum");
    EXPECT_EQ(InstalledPrefixOf(program), Path("usr"));
    CompanionPaths p = CompanionPathsFor(program, home, config);
    EXPECT_EQ(p.profile, config + QStringLiteral("/kalvenrum/kalvenrum.INI"));
    EXPECT_TRUE(p.profileInConfigFolder);
    EXPECT_EQ(p.reportDefault, home + QStringLiteral("/kalvenrum.PRN"));
    EXPECT_EQ(p.helpFile, Path("usr/share/kalvenrum/kalvenrum.TXT"));

    // A profile in other case in the configuration folder counts too.
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/kalvenrum")));
    ASSERT_TRUE(WriteFile(config + QStringLiteral("/kalvenrum/Kalvenrum.ini"), "[Kalvo]\r\n"));
    EXPECT_EQ(CompanionPathsFor(program, home, config).profile, config + QStringLiteral("/kalvenrum/Kalvenrum.ini"));

    // Without the user's folders there is no profile, and the report is
    // proposed in the current folder.
    p = CompanionPathsFor(program, QString(), QString());
    EXPECT_TRUE(p.profile.isEmpty());
    EXPECT_FALSE(p.profileInConfigFolder);
    EXPECT_EQ(p.reportDefault, QStringLiteral("kalvenrum.PRN"));
    EXPECT_EQ(p.helpFile, Path("usr/share/kalvenrum/kalvenrum.TXT"));

    // A marker that is a folder is no marker.
    ASSERT_TRUE(QDir().mkpath(Path("opt/share/kalvenrum/installed")));
    EXPECT_TRUE(InstalledPrefixOf(Path("opt/bin/kalvenrum")).isEmpty());
}

// An installed copy without a home folder stores nothing and still ends.
TEST_F(CompanionFoldersTest, InstalledCopyWithoutAHomeWritesNothing) {
    ASSERT_TRUE(QDir().mkpath(Path("usr/bin")));
    ASSERT_TRUE(QDir().mkpath(Path("usr/share/kalvenrum")));
    ASSERT_TRUE(WriteFile(Path("usr/share/kalvenrum/installed"), "x\n"));
    FakePlatform platform;
    platform.programPath = Path("usr/bin/kalvenrum");
    WindowModel model(platform);
    ASSERT_TRUE(model.Load());
    platform.position = {45, 60};
    model.PressButton(model.form().WyjscieBtn);
    model.PressButton(model.form().TakBtn);
    EXPECT_TRUE(platform.quit);
    EXPECT_EQ(QDir(Path("usr/bin")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The configuration folder appears with the first write, not at start.
TEST_F(CompanionFoldersTest, ConfigurationFolderIsCreatedWhenFirstWritten) {
    FakePlatform platform;
    ASSERT_TRUE(QDir().mkpath(Path("opt/share/kalvenrum")));
    ASSERT_TRUE(WriteFile(Path("opt/share/kalvenrum/installed"), "x\n"));
    platform.programPath = Path("opt/bin/kalvenrum");
    platform.homeFolder = home;
    platform.configFolder = config;
    WindowModel model(platform);
    ASSERT_TRUE(model.Load());
    platform.position = {45, 60};
    EXPECT_EQ(model.paths().profile, config + QStringLiteral("/kalvenrum/kalvenrum.INI"));
    EXPECT_EQ(model.paths().reportDefault, home + QStringLiteral("/kalvenrum.PRN"));
    EXPECT_FALSE(QFileInfo::exists(home));
    model.PressButton(model.form().WyjscieBtn);
    model.PressButton(model.form().TakBtn);
    EXPECT_EQ(ReadAll(model.paths().profile), QByteArray("[Kalvo]\r\nLeft=45\r\nTop=60\r\n"));
    EXPECT_FALSE(QFileInfo::exists(Path("opt/bin")));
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
        EXPECT_EQ(ConfigFolderFrom(QString::fromUtf8(c.xdg), QString::fromUtf8(c.home)), QString::fromUtf8(c.folder))
            << c.xdg << " " << c.home;
    }
}

}  // namespace
}  // namespace kalvenrum::testing
