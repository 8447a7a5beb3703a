// The profile file: reading by the private-profile rules, writing that keeps
// every byte it does not own, and files that are no profile at all.
#include "core/persons/profile_file.h"
#include "core/io/posix_file.h"
#include "tests/support/bytes.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"
#include "tests/support/profile_write.h"
#include "tests/support/without_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvenrum {
namespace {

using testing::Bytes;
using testing::FifoReader;
using testing::InChildWithoutRoot;
using testing::MakeFifo;
using testing::WriteFile;

// The test source is UTF-8, so names and expected values pass through here, while bytes of
// Windows-1250 files are written as escapes. The text ends at the first NUL, which is why an
// expected value with a NUL in it is put together from QChar(0) instead.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kKalvo = QStringLiteral("Kalvo");

// ===== Reading ==============================================================

struct ReadCase {
    const char* what;
    // Raw bytes and not text, since some cases hold NULs and bytes that have no character in
    // Windows-1250.
    QByteArray file;
    const char* section;
    const char* key;
    // No value means that the key was not found. That differs from an empty string, which is what
    // "Osoba=" gives.
    std::optional<QString> value;
};

TEST(ProfileText, ReadsByThePrivateProfileRules) {
    // 300 characters are more than the 254 a value reads back with. In quotes the line holds 302:
    // cutting first would leave the opening quote and 253 x, so the expected 254 x show that the
    // quotes go before the cut.
    const QString longValue(300, QLatin1Char('x'));
    // The search goes on through later sections of the same name until the key turns up. With Data
    // missing from the first [Kalvo], Data=x under [Inne] is passed over, [KALVO] gives 2, and
    // Data=3 further down is not reached. In the NUL case the first [Kalvo] is no header because
    // two bytes stand before it on its line, while the second one is, as text after the bracket
    // does not count.
    const ReadCase cases[] = {
        {"plain", Bytes("[Kalvo]\r\nData=15-06-75\r\n"), "Kalvo", "Data", U("15-06-75")},
        {"Polish key and value in Windows-1250", Bytes("[Kalvo]\r\nDzie\xf1Tygodnia=\x8Croda\r\n"), "Kalvo",
         "DzieńTygodnia", U("Środa")},
        {"names without regard to case, Polish letters too", Bytes("[kALVO]\r\nDZIE\xd1TYGODNIA=Wtorek\r\n"), "Kalvo",
         "dzieńtygodnia", U("Wtorek")},
        {"blanks around section, key and value", Bytes("  [ Kalvo ]  \r\n  Osoba   =   JAN  \t\r\n"), "Kalvo", "Osoba",
         U("JAN")},
        {"one pair of quotes goes, blanks inside stay", Bytes("[Kalvo]\r\nOsoba= \"  JAN \" \r\n"), "Kalvo", "Osoba",
         U("  JAN ")},
        {"only one pair of quotes goes", Bytes("[Kalvo]\r\nOsoba=\"\"A\"\"\r\n"), "Kalvo", "Osoba", U("\"A\"")},
        {"a lone quote stays", Bytes("[Kalvo]\r\nOsoba=\"A\r\n"), "Kalvo", "Osoba", U("\"A")},
        {"the first key counts", Bytes("[Kalvo]\r\nData=1\r\ndata=2\r\n"), "Kalvo", "Data", U("1")},
        {"the first section counts, its key found later too",
         Bytes("[Kalvo]\r\nTop=5\r\n[Inne]\r\nData=x\r\n[KALVO]\r\nData=2\r\n[Kalvo]\r\nData=3\r\n"), "Kalvo", "Data",
         U("2")},
        {"a key of another section", Bytes("[Inne]\r\nData=1\r\n[Kalvo]\r\nTop=2\r\n"), "Kalvo", "Data", std::nullopt},
        {"a key before any section", Bytes("Data=1\r\n[Kalvo]\r\n"), "Kalvo", "Data", std::nullopt},
        {"a comment is no key", Bytes("[Kalvo]\r\n;Data=1\r\n"), "Kalvo", "Data", std::nullopt},
        {"a line without = is no key", Bytes("[Kalvo]\r\nData\r\n"), "Kalvo", "Data", std::nullopt},
        {"everything after the first =", Bytes("[Kalvo]\r\nData=a=b\r\n"), "Kalvo", "Data", U("a=b")},
        {"an empty value", Bytes("[Kalvo]\r\nOsoba=\r\n"), "Kalvo", "Osoba", U("")},
        {"text after the bracket", Bytes("[Kalvo] ; mine\r\nData=1\r\n"), "Kalvo", "Data", U("1")},
        {"LF alone ends a line", Bytes("[Kalvo]\nData=1\nTop=2\n"), "Kalvo", "Top", U("2")},
        {"no line end at the end", Bytes("[Kalvo]\r\nData=15-0"), "Kalvo", "Data", U("15-0")},
        {"a missing section", Bytes("[Kalv]\r\nData=1\r\n"), "Kalvo", "Data", std::nullopt},
        {"an empty file", QByteArray(), "Kalvo", "Data", std::nullopt},
        {"NUL bytes and unassigned bytes", Bytes("\x00\x81[Kalvo]\r\n[Kalvo]\x00\r\nData=\x98\x00x\r\n"), "Kalvo",
         "Data", QString(QChar(0x98)) + QChar(0) + QLatin1Char('x')},
        {"a long value reads back cut to 254", QByteArray("[Kalvo]\r\nOsoba=") + longValue.toLatin1() + "\r\n", "Kalvo",
         "Osoba", longValue.left(254)},
        {"cut after its quotes went", QByteArray("[Kalvo]\r\nOsoba=\"") + longValue.toLatin1() + "\"\r\n", "Kalvo",
         "Osoba", longValue.left(254)},
    };
    for (const ReadCase& c : cases) {
        // Section and key are decoded to characters before the lookup, so "DzieńTygodnia" has to
        // match the single byte F1 in the file. The case's description names the row that failed.
        EXPECT_EQ(ProfileText(c.file).Value(U(c.section), U(c.key)), c.value) << c.what;
    }
}

// A UTF-8 file: its ASCII keys read, the Polish key is another key.
TEST(ProfileText, Utf8FileGivesItsAsciiKeys) {
    // Encoded as UTF-8, each Polish letter takes two bytes, which a reader of Windows-1250 sees as
    // two separate characters.
    const QByteArray utf8 = U("\xEF\xBB\xBF; zapisane w UTF-8\r\n[Kalvo]\r\nData=15-06-75\r\n"
                              "DzieńTygodnia=Środa\r\nOsoba=ŁUCJA\r\n")
                                .toUtf8();
    const ProfileText text(utf8);
    EXPECT_EQ(text.Value(kKalvo, U("Data")), U("15-06-75"));
    // The ń is stored as C5 84, which reads as two characters, so the name in the file is one
    // character longer than the one asked for.
    EXPECT_EQ(text.Value(kKalvo, U("DzieńTygodnia")), std::nullopt);
    // Read as Windows-1250, as the file claims to be.
    EXPECT_EQ(text.Value(kKalvo, U("Osoba")), U("Ĺ") + QChar(0x81) + U("UCJA"));
}

// Random bytes: no crash, and a readable key among them is found.
TEST(ProfileText, BinaryFilesGiveTheirReadableKeys) {
    // The fixed seed gives the same junk on each run, so the round number printed with a failure
    // is enough to get the same bytes again.
    std::mt19937 rng(1250);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        QByteArray junk;
        const int size = std::uniform_int_distribution<int>(0, 4000)(rng);
        for (int i = 0; i < size; ++i) junk.append(static_cast<char>(byte(rng)));
        // Nothing is expected of the result here. The lookup only has to come to an end on input
        // without any structure.
        const ProfileText plain(junk);
        (void)plain.Value(kKalvo, U("Data"));
        // The leading line feed ends whatever line the junk stopped in. Without it the header
        // would be the tail of a junk line and would not count as a section.
        const ProfileText tailed(junk + "\n[Kalvo]\r\nLeft=120\r\n");
        EXPECT_EQ(tailed.Value(kKalvo, U("Left")), U("120")) << round;
        ProfileText written(junk);
        written.SetValue(kKalvo, U("Top"), U("7"));
        // Junk practically never holds a [Kalvo] header, so the section is added at the end and
        // the old bytes must be an untouched prefix of the result.
        EXPECT_TRUE(written.bytes().startsWith(junk)) << round;
        EXPECT_EQ(written.Value(kKalvo, U("Top")), U("7")) << round;
    }
}

// ===== Writing ==============================================================

struct WriteCase {
    const char* what;
    QByteArray before;
    // Plain ASCII in the byte-order mark cases, which convert it with fromLatin1. The larger table
    // converts it with U and may use Polish letters.
    const char* key;
    QString value;
    // The whole file and not just the changed line, so a stray change anywhere else fails the case
    // too.
    QByteArray after;
};

// A UTF-8 byte-order mark that an editor put first is no part of the first
// section's line: it is read past and stays where it is, and the section is
// not added a second time.
TEST(ProfileText, ByteOrderMarkIsSkippedAndKept) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const ProfileText read(bom + Bytes("[Kalvo]\r\nData=15-06-75\r\n"));
    EXPECT_EQ(read.Value(u"Kalvo", u"Data"), U("15-06-75"));
    // In the last case the mark stands before Data and so becomes part of that key's name. Data
    // itself is then missing, and a new line Data=2 goes below the old one. With the mark alone
    // the file counts as empty: the header follows the mark directly, without the blank line that
    // sets a new section off from earlier text.
    const WriteCase cases[] = {
        {"a key changed", bom + Bytes("[Kalvo]\r\nData=1\r\n"), "Data", U("2"), bom + Bytes("[Kalvo]\r\nData=2\r\n")},
        {"a key added", bom + Bytes("[Kalvo]\r\nData=1\r\n"), "Top", U("2"),
         bom + Bytes("[Kalvo]\r\nData=1\r\nTop=2\r\n")},
        {"the mark alone", bom, "Top", U("2"), bom + Bytes("[Kalvo]\r\nTop=2\r\n")},
        {"a mark elsewhere is text", Bytes("[Kalvo]\r\n") + bom + Bytes("Data=1\r\n"), "Data", U("2"),
         Bytes("[Kalvo]\r\n") + bom + Bytes("Data=1\r\nData=2\r\n")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileText text(c.before);
        text.SetValue(u"Kalvo", QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(text.bytes(), c.after);
        // The text is compared with its exact case, so a second header written by SetValue would
        // make the count 2.
        EXPECT_EQ(text.bytes().count("[Kalvo]"), 1);
    }
}

TEST(ProfileText, WritingChangesOnlyItsOwnKey) {
    // A changed line keeps what stands up to and including the =, and its own line end: "  data =
    // 1  " becomes "  data =15-06-75". A new line ends in CRLF. After "x=1" without a line end, a
    // new section first needs CRLF to finish that line, then CRLF for a blank line, then its
    // header.
    const WriteCase cases[] = {
        {"a new file", QByteArray(), "Data", U("15-06-75"), Bytes("[Kalvo]\r\nData=15-06-75\r\n")},
        {"the value after the first =, the key as it was written", Bytes("[Kalvo]\r\n  data =  1  \r\nTop=2\r\n"),
         "Data", U("15-06-75"), Bytes("[Kalvo]\r\n  data =15-06-75\r\nTop=2\r\n")},
        {"the line end as it was", Bytes("[Kalvo]\nData=1\nTop=2"), "Data", U("3"), Bytes("[Kalvo]\nData=3\nTop=2")},
        {"the first of two keys", Bytes("[Kalvo]\r\nData=1\r\nDATA=2\r\n"), "Data", U("3"),
         Bytes("[Kalvo]\r\nData=3\r\nDATA=2\r\n")},
        {"the first key in a later section of the name",
         Bytes("[Kalvo]\r\nTop=1\r\n[Inne]\r\nData=x\r\n[kalvo]\r\nData=2\r\n"), "Data", U("3"),
         Bytes("[Kalvo]\r\nTop=1\r\n[Inne]\r\nData=x\r\n[kalvo]\r\nData=3\r\n")},
        {"a new key below the section's last key, before its blank lines and comments",
         Bytes("[Kalvo]\r\nTop=1\r\n\r\n; inne\r\n[Inne]\r\nx=1\r\n"), "Left", U("5"),
         Bytes("[Kalvo]\r\nTop=1\r\nLeft=5\r\n\r\n; inne\r\n[Inne]\r\nx=1\r\n")},
        {"a new key under the header of an empty section", Bytes("[Kalvo]\r\n\r\n[Inne]\r\n"), "Left", U("5"),
         Bytes("[Kalvo]\r\nLeft=5\r\n\r\n[Inne]\r\n")},
        {"a new key after a last line without line end", Bytes("[Kalvo]\r\nTop=1"), "Left", U("5"),
         Bytes("[Kalvo]\r\nTop=1\r\nLeft=5\r\n")},
        {"a new section after everything", Bytes("; moje\r\n[Inne]\r\nx=1\r\n"), "Data", U("1"),
         Bytes("; moje\r\n[Inne]\r\nx=1\r\n\r\n[Kalvo]\r\nData=1\r\n")},
        {"a new section after a last line without line end", Bytes("[Inne]\r\nx=1"), "Data", U("1"),
         Bytes("[Inne]\r\nx=1\r\n\r\n[Kalvo]\r\nData=1\r\n")},
        {"Polish letters in Windows-1250", Bytes("[Kalvo]\r\n"), "DzieńTygodnia", U("Środa"),
         Bytes("[Kalvo]\r\nDzie\xf1Tygodnia=\x8Croda\r\n")},
        {"line breaks in a value become blanks: no key or section slips in", Bytes("[Kalvo]\r\n"), "Osoba",
         U("A\r\n[Inne]\r\nData=1\nB\r"), Bytes("[Kalvo]\r\nOsoba=A  [Inne]  Data=1 B \r\n")},
        {"characters without a byte become ?", Bytes("[Kalvo]\r\n"), "Osoba", U("日本 ŁÓDŹ 😀"),
         Bytes("[Kalvo]\r\nOsoba=?? \xa3\xd3"
               "D\x8f ??\r\n")},
        {"bytes around it are kept, even those that are no text",
         Bytes("\x00\x81\xff\r\r\n[Kalvo]\r\nData=\x98\x00\r\n\x1a\r\n"), "Data", U("2"),
         Bytes("\x00\x81\xff\r\r\n[Kalvo]\r\nData=2\r\n\x1a\r\n")},
    };
    for (const WriteCase& c : cases) {
        // The replacement of characters goes one by one. CR and LF each become a blank, so a CRLF
        // in a value leaves two. 日本 gives two question marks, and the single 😀 gives two as well,
        // because a QString holds it as a surrogate pair.
        ProfileText text(c.before);
        text.SetValue(kKalvo, U(c.key), c.value);
        EXPECT_EQ(text.bytes(), c.after) << c.what;
    }
}

// ===== Files ================================================================

class ProfileFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, since a fixture object is made for each one. It must be
    // declared before the path, which is built from it during construction.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("kalvenrum.INI"));

    // The marker text keeps a file that cannot be opened from looking like an empty one in a
    // comparison.
    static QByteArray Get(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Temporary files of a write have names that begin with a dot, so without QDir::Hidden one
    // left behind would not show up here.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// A user's whole profile: every section, comment, blank line and byte that is
// not ours survives our writes, and ours read back.
TEST_F(ProfileFileTest, PolishRoundTripKeepsEverythingElse) {
    // The traps are in the details: a Data key in a foreign section that must not be touched, a
    // header in capitals, a blank before an =, one line ending in LF alone, bytes that are no
    // text, and a last line without a line end.
    const QByteArray theirs = Bytes(
        "; Profil u\xbfytkownika\r\n"
        "\r\n"
        "[Ustawienia]\r\n"
        "J\xeazyk=polski\r\n"
        "Data=nie moja\r\n"
        "\r\n"
        "[KALVO]\r\n"
        "Left = 1500\r\n"
        "Notatka=\x81\x00 \"cytat\"\n"
        "\r\n"
        "[Koniec]\r\n"
        "x=1");
    ASSERT_TRUE(WriteFile(path, theirs));
    const QString name = U("ŻÓŁĆ GĘŚLĄ JAŹŃ");
    // The three keys are new to the section, so they are added in the order of this list. They go
    // below Notatka, the section's last key, and above the blank line that follows it.
    ASSERT_TRUE(WriteProfileStrings(
        path, kKalvo, {{U("Data"), U("15-06-75")}, {U("DzieńTygodnia"), U("Niedziela")}, {U("Osoba"), name}}));
    // Left is there already, so its line is changed where it stands: "Left = 1500" becomes "Left
    // =-150", with the blank before the = kept.
    ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Left"), U("-150")));

    const QByteArray expected = Bytes(
        "; Profil u\xbfytkownika\r\n"
        "\r\n"
        "[Ustawienia]\r\n"
        "J\xeazyk=polski\r\n"
        "Data=nie moja\r\n"
        "\r\n"
        "[KALVO]\r\n"
        "Left =-150\r\n"
        "Notatka=\x81\x00 \"cytat\"\n"
        "Data=15-06-75\r\n"
        "Dzie\xf1Tygodnia=Niedziela\r\n"
        "Osoba=\xaf\xd3\xa3\xc6 G\xca\x8cL\xa5 JA\x8f\xd1\r\n"
        "\r\n"
        "[Koniec]\r\n"
        "x=1");
    EXPECT_EQ(Get(path), expected);
    EXPECT_EQ(ReadProfileString(path, kKalvo, U("Osoba"), U("?")), name);
    EXPECT_EQ(ReadProfileString(path, U("kalvo"), U("dzieńtygodnia"), U("?")), U("Niedziela"));
    EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Left"), 0), -150);
    EXPECT_EQ(ReadProfileString(path, U("Ustawienia"), U("Język"), U("?")), U("polski"));
    // Only the profile is in the folder: no temporary file stayed behind.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kalvenrum.INI")});
}

TEST_F(ProfileFileTest, MissingFileGivesDefaultsAndIsCreatedByAWrite) {
    EXPECT_EQ(ReadProfileString(path, kKalvo, U("Osoba"), U("PODSUMOWANIE")), U("PODSUMOWANIE"));
    EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Left"), 4321), 4321);
    // Reading must not create the file. Only the write below does.
    EXPECT_TRUE(Files().isEmpty());
    ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Top"), U("30")));
    EXPECT_EQ(Get(path), Bytes("[Kalvo]\r\nTop=30\r\n"));
}

TEST_F(ProfileFileTest, WholeNumbers) {
    struct Case {
        const char* line;
        int value;
    };
    // Reading stops at the first character that is no digit, so "12px" is 12 and "abc" is 0, not
    // the default. The default 999 is for a missing key and for a value that is empty or blank.
    // Numbers too large for an int stop at its limits instead of wrapping round.
    const Case cases[] = {
        {"Left=1500", 1500},
        {"Left=-150", -150},
        {"Left=  42  ", 42},
        {"Left=\"7\"", 7},
        {"Left=12px", 12},
        {"Left=abc", 0},
        {"Left=", 999},
        {"Left=   ", 999},
        {"Top=5", 999},
        {"Left=99999999999999999999", std::numeric_limits<int>::max()},
        {"Left=-99999999999999999999", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFile(path, QByteArray("[Kalvo]\r\n") + c.line + "\r\n"));
        EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Left"), 999), c.value) << c.line;
    }
}

// What is no regular file is no profile: defaults, and nothing written.
TEST_F(ProfileFileTest, FoldersAndDevicesAreNoProfile) {
    // A folder takes the profile's own name, so opening and replacing both meet something that is
    // no file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kalvenrum.INI")));
    EXPECT_EQ(ReadProfileString(path, kKalvo, U("Data"), U("d")), U("d"));
    EXPECT_FALSE(WriteProfileString(path, kKalvo, U("Data"), U("1")));
    EXPECT_TRUE(QFileInfo(path).isDir());

    // /dev/zero has no end: a reader that trusted the path and read until the end of the file
    // would never come back.
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        EXPECT_EQ(ReadProfileString(U(device), kKalvo, U("Data"), U("d")), U("d")) << device;
        EXPECT_EQ(ReadProfileInt(U(device), kKalvo, U("Left"), 3), 3) << device;
    }
    // A device (here a FIFO with a reader) stays one: a rename over it would
    // replace it.
    const QString device = dir.filePath(QStringLiteral("device.INI"));
    ASSERT_TRUE(MakeFifo(device));
    // Opening a FIFO for writing waits for a reader, or fails at once if it may not wait. With a
    // reader there, a refused write comes from the kind of file and not from a missing partner.
    FifoReader reader(device);
    EXPECT_FALSE(WriteProfileString(device, kKalvo, U("Data"), U("1")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Nothing may have gone into the FIFO before the write was refused.
    EXPECT_TRUE(reader.ReadAvailable().isEmpty());
}

TEST_F(ProfileFileTest, MissingFolderIsNotCreated) {
    const QString deep = dir.filePath(QStringLiteral("nie/ma/kalvenrum.INI"));
    EXPECT_FALSE(WriteProfileString(deep, kKalvo, U("Data"), U("1")));
    // The uppermost missing folder is the one to look for, as a deeper one could not exist without
    // it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nie"))));
}

// The replacement is the same file to its owner: its permissions stay, and a
// profile that is a link to another file stays a link.
TEST_F(ProfileFileTest, ReplacementKeepsPermissionsAndLinks) {
    // The real file lies in another folder than the link, so a write that replaced the link itself
    // would leave the old content here and a plain file there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dane")));
    const QString real = dir.filePath(QStringLiteral("dane/profil.ini"));
    ASSERT_TRUE(WriteFile(real, Bytes("[Kalvo]\r\nTop=1\r\n")));
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::link(real, path));

    ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Top"), U("2")));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(Get(real), Bytes("[Kalvo]\r\nTop=2\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The folder of the real file is looked through as well, since a temporary file could be left
    // there instead of beside the link.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("dane"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("profil.ini")});
}

// Of a huge file the beginning is read and nothing is rewritten.
TEST_F(ProfileFileTest, HugeFileIsReadFromItsStartAndLeftAlone) {
    QByteArray huge("[Kalvo]\r\nLeft=77\r\n");
    // The filler alone is as long as the limit, so the second section lies beyond what is read.
    // Left=77 is found before it, while Top=88 is not seen and gives the default 5.
    huge.append(QByteArray(kProfileMaxBytes, 'x'));
    huge.append("\r\n[Kalvo]\r\nTop=88\r\n");
    ASSERT_TRUE(WriteFile(path, huge));
    EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Left"), 0), 77);
    EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Top"), 5), 5);
    // A rewrite from the part that was read would drop the rest of the file, so the write has to
    // fail.
    EXPECT_FALSE(WriteProfileString(path, kKalvo, U("Left"), U("1")));
    EXPECT_EQ(QFileInfo(path).size(), huge.size());
    EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Left"), 0), 77);
}

// The rights for others matter when the tests run as root, because the child then works as a
// different user. Without root the child goes by the owner's rights. The execute bits are what
// lets a process reach files inside a folder.
constexpr QFileDevice::Permissions kEveryone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
// Without the write bit no name can be added, renamed or removed in the folder, while the files in
// it can still be reached.
constexpr QFileDevice::Permissions kReadOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kEveryoneWrites =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther;

// A read-only folder or a full disk: the write fails, the profile stays as it
// was, and no temporary file is left.
TEST_F(ProfileFileTest, FailedWriteLosesNothing) {
    const QByteArray stored = Bytes("[Kalvo]\r\nData=15-06-75\r\nOsoba=JAN\r\n");
    ASSERT_TRUE(WriteFile(path, stored));
    ASSERT_TRUE(QFile::setPermissions(path, kEveryoneWrites));

    // A read-only folder: the file itself could be written, but not replaced.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kReadOnlyFolder));
    // The child can report only a number: 1 means that the profile could not be read, 2 that the
    // write went through against expectation, and 0 that both went as they should.
    EXPECT_EQ(InChildWithoutRoot([&] {
                  if (ReadProfileString(path, kKalvo, U("Osoba"), U("?")) != U("JAN")) return 1;
                  return WriteProfileString(path, kKalvo, U("Osoba"), U("ANNA")) ? 2 : 0;
              }),
              0);
    EXPECT_EQ(Get(path), stored);

    // A disk that takes no more than 16 bytes of any file. The profile is the
    // child's own: a file of another user could not keep its owner.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kEveryone));
    // Without root the file belongs to the user running the tests already, and giving it away
    // would not be allowed.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    // The result is 3 if the limit could not be set, 2 if the write failed and 0 if it succeeded,
    // so a broken set-up is not taken for a full disk.
    const auto write = [&](bool diskFull) {
        return InChildWithoutRoot([&] {
            if (diskFull) {
                // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored,
                // it lets the write call fail with an error that the profile code can handle.
                std::signal(SIGXFSZ, SIG_IGN);
                // The new profile would be 42 bytes long (9 for the header, 15 for Data, 18 for
                // Osoba), so writing breaks off partway. The limit is set in the child and does
                // not touch the test process.
                const rlimit limit{16, 16};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            }
            return WriteProfileString(path, kKalvo, U("Osoba"), U("ANNA MARIA")) ? 0 : 2;
        });
    };
    EXPECT_EQ(write(true), 2);
    EXPECT_EQ(Get(path), stored);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kalvenrum.INI")});
    // The same write with room on the disk goes through.
    EXPECT_EQ(write(false), 0);
    EXPECT_EQ(Get(path), Bytes("[Kalvo]\r\nData=15-06-75\r\nOsoba=ANNA MARIA\r\n"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kalvenrum.INI")});
}

// A profile that cannot be read cannot be kept: it is not replaced.
TEST_F(ProfileFileTest, UnreadableProfileIsNotReplaced) {
    ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nOsoba=JAN\r\n")));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteOther));
    // The folder allows a replacement, so what stops the write must be that the old content cannot
    // be read.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kEveryone));
    EXPECT_EQ(InChildWithoutRoot([&] {
                  if (ReadProfileString(path, kKalvo, U("Osoba"), U("?")) != U("?")) return 1;
                  return WriteProfileString(path, kKalvo, U("Top"), U("1")) ? 2 : 0;
              }),
              0);
    // Reading is allowed again because Get runs as the user of the tests, who may not be root.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(Get(path), Bytes("[Kalvo]\r\nOsoba=JAN\r\n"));
}

// The mode of the replaced profile stays, 0600 being what a new temporary
// file has anyway.
TEST_F(ProfileFileTest, ReplacementKeepsTheFileMode) {
    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nTop=1\r\n")));
        // The mode is set with chmod because the umask may take bits away when a file is created.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        // The mode doubles as the value, so each round writes something new: 0644 is stored as the
        // decimal number 420.
        ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Top"), QString::number(mode)));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(ReadProfileInt(path, kKalvo, U("Top"), 0), int(mode));
    }
}

TEST_F(ProfileFileTest, ReplacedProfileReachesTheDiskBeforeTheRename) {
    ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nTop=1\r\n")));
    // The replaced calls are lambdas without captures, which can still reach a static variable. As
    // it outlives the test, it is emptied first for the case that the test is repeated in one
    // process.
    static std::vector<std::string> seen;
    seen.clear();
    posix::FileCalls calls = posix::SystemFileCalls();
    // Each replacement notes its name and then makes the real call, so the write works as usual
    // and leaves its order behind.
    calls.fsync = [](int fd) {
        seen.push_back("fsync");
        return posix::SystemFileCalls().fsync(fd);
    };
    // If the rename came before the first fsync, a power cut could leave the profile's name on a
    // file whose content had not reached the disk.
    calls.rename = [](const char* from, const char* to) {
        seen.push_back("rename");
        return posix::SystemFileCalls().rename(from, to);
    };
    {
        posix::ScopedFileCalls watched(calls);
        ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Top"), U("2")));
    }
    // The file, then the folder that holds the new name.
    EXPECT_EQ(seen, (std::vector<std::string>{"fsync", "rename", "fsync"}));
}

// Mode 0444 forbids writing the file; replacing it needs only the folder.
TEST_F(ProfileFileTest, ReadOnlyProfileIsNotWritten) {
    const QByteArray stored = Bytes("[Kalvo]\r\nOsoba=JAN\r\n");
    ASSERT_TRUE(WriteFile(path, stored));
    // The owner may read but not write. The folder below is open, so a rename would succeed if the
    // mode of the profile were not looked at first.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kEveryone));
    // As root the file is handed over so that the mode is what decides, and not a difference of
    // owner.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    EXPECT_EQ(InChildWithoutRoot([&] { return WriteProfileString(path, kKalvo, U("Osoba"), U("ANNA")) ? 1 : 0; }), 0);
    EXPECT_EQ(Get(path), stored);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("kalvenrum.INI")});
}

// Root writing a profile that is a link to another user's file: the file
// stays that user's, with its mode.
TEST_F(ProfileFileTest, ProfileOfAnotherUserKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    ASSERT_TRUE(WriteFile(theirs, Bytes("[Kalvo]\r\nTop=1\r\n")));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(theirs, path));
    ASSERT_TRUE(WriteProfileString(path, kKalvo, U("Top"), U("2")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(theirs).constData(), &st), 0);
    // A file that root creates belongs to root, so the replacement has to be given the old owner
    // and group on purpose.
    EXPECT_EQ(st.st_uid, uid_t(65534));
    EXPECT_EQ(st.st_gid, gid_t(65534));
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(Get(theirs), Bytes("[Kalvo]\r\nTop=2\r\n"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// Writes killed midway leave temporary files beside the profile: those of
// the user that no writer holds and that are a few seconds old go at start,
// nothing else.
TEST_F(ProfileFileTest, LeftoversOfKilledWritesAreRemoved) {
    // The time is handed to the clean-up and the files are dated back from it, so the result does
    // not hang on the real clock.
    const std::int64_t now = 1'000'000'000;
    const struct {
        // A name counts if it has a leading dot, some file name, the fixed middle part and six
        // characters at the end. Three or seven do not fit. The file name need not be the
        // profile's: the leftover of RAPORT.PRN goes too.
        const char* name;
        // Taken off the fixed time to date the file. 11 seconds are old enough to be removed and 5
        // are not.
        std::int64_t age;  // seconds
        bool ours;         // owned by the user
        bool removed;
    } cases[] = {
        {".KALVO.INI.kalvenrum-tmp-a1B2c3", 3600, true, true},
        {".RAPORT.PRN.kalvenrum-tmp-zzzzzz", 11, true, true},
        {".KALVO.INI.kalvenrum-tmp-young1", 5, true, false},  // a write going on now
        {".KALVO.INI.kalvenrum-tmp-abc", 3600, true, false},  // not a name a write makes
        {".KALVO.INI.kalvenrum-tmp-abcdefg", 3600, true, false},
        {".kalvenrum-profile-a1B2c3", 3600, true, false},
        {"KALVO.INI.kalvenrum-tmp-a1B2c3", 3600, true, false},
        {".KALVO.INI.kalvenrum-tmp-other1", 3600, false, false},  // another user's
    };
    ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nTop=1\r\n")));
    int expected = 0;
    for (const auto& c : cases) {
        // The check after the clean-up skips the same rows. A row left out here but looked for
        // there would be reported as removed.
        if (!c.ours && ::geteuid() != 0) continue;  // only root can make another user's file
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFile(file, "half a profile"));
        const timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
        // This has to follow the writing of the content, which would set the modification time to
        // the present again.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        if (!c.ours) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        }
        expected += c.removed ? 1 : 0;
    }
    // A link of that name is no leftover, whatever it points at.
    const QString link = dir.filePath(QStringLiteral(".KALVO.INI.kalvenrum-tmp-link01"));
    ASSERT_TRUE(QFile::link(path, link));
    // One a running writer holds (locked) stays, however old.
    const QString held = dir.filePath(QStringLiteral(".KALVO.INI.kalvenrum-tmp-held01"));
    ASSERT_TRUE(WriteFile(held, "a write going on"));
    // As old as leftovers that are removed, so the lock alone is what keeps this file.
    const timespec hourAgo[2] = {{now - 3600, 0}, {now - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(held).constData(), hourAgo, 0), 0);
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the opened file and not to the process, so it also stands against a
    // second open in this same process. That is why the test can play the running writer itself.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    // The count covers the table's rows alone: neither the link nor the held file may add to it.
    // The holder must still be open at this point, as closing it gives up the lock.
    EXPECT_EQ(posix::RemoveLeftoversBeside(path, now), expected);
    EXPECT_TRUE(QFileInfo::exists(held));
    ::close(holder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.ours && ::geteuid() != 0) continue;
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.name))), !c.removed);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The link pointed at the profile, so a clean-up that followed it would have harmed this file.
    EXPECT_EQ(Get(path), Bytes("[Kalvo]\r\nTop=1\r\n"));
}

}  // namespace
}  // namespace kalvenrum
