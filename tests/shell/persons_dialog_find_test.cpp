// Finding a stored person by name, as the command line does with --person:
// the current person first, then the eight slots of the list.
#include "shell/persons/stored_persons.h"
#include "tests/support/bytes.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace kalvenrum {
namespace {

using testing::Bytes;
using testing::WriteFile;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The current person ANNA NOWAK, a second ANNA NOWAK in slot 4, ŁUCJA in
// slot 2, a name without a birth date in slot 3, a person without a name in
// slot 6 and the rest as the original left them.
const QByteArray kProfile = Bytes(
    "[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\nOsoba=ANNA NOWAK\r\n"
    "Osoba1=Pusty\r\nData2=01-01-1601\r\nDzie\xf1Tygodnia2=Poniedzia\xb3"
    "ek\r\nOsoba2=\xa3UCJA \xaf"
    "AK\r\n"
    "Osoba3=JAN\r\nData4=29-02-60\r\nDzie\xf1Tygodnia4=Poniedzia\xb3"
    "ek\r\nOsoba4=ANNA NOWAK\r\n"
    "Data6=05-03-75\r\nDzie\xf1Tygodnia6=\x8croda\r\nOsoba6=\r\nOsoba8=Pusty\r\n");

class FindStoredPersonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("kalvenrum.INI"));
};

TEST_F(FindStoredPersonTest, NamesMatchWithoutRegardToCaseCurrentPersonFirst) {
    ASSERT_TRUE(WriteFile(path, kProfile));
    struct Case {
        const char* name;
        std::optional<StoredPerson> found;
    };
    const StoredPerson current{U("15-06-75"), U("Niedziela"), U("ANNA NOWAK")};
    const StoredPerson lucja{U("01-01-1601"), U("Poniedziałek"), U("ŁUCJA ŻAK")};
    const Case cases[] = {
        {"ANNA NOWAK", current},  // the current person before slot 4
        {"anna nowak", current},    {"  Anna Nowak  ", current},
        {"łucja żak", lucja},  // Polish letters fold too
        {"ŁUCJA ŻAK", lucja},       {"LUCJA ZAK", std::nullopt},
        {"ŁUCJA", std::nullopt},  // whole names only
        {"JAN", std::nullopt},    // a name without a birth date
        {"Pusty", std::nullopt},  // empty slots
        {"", std::nullopt},       // slot 6 has no name, and no one is called ""
        {"   ", std::nullopt},      {"PODSUMOWANIE", std::nullopt},
        {"05-03-75", std::nullopt},  // the caption of slot 6 is no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<StoredPerson> got = FindStoredPerson(path, U(c.name));
        ASSERT_EQ(got.has_value(), c.found.has_value());
        if (!got) continue;
        EXPECT_EQ(got->birth, c.found->birth);
        EXPECT_EQ(got->weekday, c.found->weekday);
        EXPECT_EQ(got->name, c.found->name);
    }
}

TEST_F(FindStoredPersonTest, SlotsAreSearchedInOrderAfterTheCurrentPerson) {
    // The current person has another name; of two slots with the name, the
    // first counts.
    ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nData=15-06-75\r\nOsoba=EWA\r\n"
                                      "Data7=01-01-90\r\nOsoba7=JAN\r\nData5=02-02-92\r\nOsoba5=jan\r\n")));
    const auto jan = FindStoredPerson(path, U("Jan"));
    ASSERT_TRUE(jan.has_value());
    EXPECT_EQ(jan->birth, U("02-02-92"));
    EXPECT_EQ(jan->name, U("jan"));
    EXPECT_EQ(jan->weekday, QString());  // not stored: none
    // A current person saved without a birth date is not found, a slot is.
    ASSERT_TRUE(WriteFile(
        path, Bytes("[Kalvo]\r\nData=\r\nDzie\xf1Tygodnia=\r\nOsoba=JAN\r\nData1=03-03-93\r\nOsoba1=JAN\r\n")));
    ASSERT_TRUE(FindStoredPerson(path, U("jan")).has_value());
    EXPECT_EQ(FindStoredPerson(path, U("jan"))->birth, U("03-03-93"));
}

TEST_F(FindStoredPersonTest, CurrentPersonWithoutANameIsPodsumowanie) {
    ASSERT_TRUE(WriteFile(path, Bytes("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\n")));
    const auto p = FindStoredPerson(path, U("podsumowanie"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->birth, U("15-06-75"));
    EXPECT_EQ(p->name, U("PODSUMOWANIE"));
}

TEST_F(FindStoredPersonTest, MissingOrForeignProfilesHoldNoOne) {
    EXPECT_FALSE(FindStoredPerson(path, U("PODSUMOWANIE")).has_value());  // no file: no defaults
    EXPECT_FALSE(FindStoredPerson(dir.path(), U("JAN")).has_value());     // a folder
    ASSERT_TRUE(WriteFile(path, Bytes("[Inne]\r\nData=15-06-75\r\nOsoba=JAN\r\nData1=15-06-75\r\nOsoba1=JAN\r\n")));
    EXPECT_FALSE(FindStoredPerson(path, U("JAN")).has_value());
}

TEST_F(FindStoredPersonTest, SlotsReadTrimmedWithTheOriginalsDefault) {
    ASSERT_TRUE(WriteFile(path, kProfile));
    const auto list = ReadPersonSlots(path);
    QStringList captions;
    for (const StoredPerson& p : list) captions << SlotCaption(p);
    EXPECT_EQ(captions, (QStringList{U("Pusty"), U("ŁUCJA ŻAK"), U("JAN"), U("ANNA NOWAK"), U("Pusty"), U("05-03-75"),
                                     U("Pusty"), U("Pusty")}));
    EXPECT_FALSE(HoldsPerson(list[2]));
    EXPECT_TRUE(HoldsPerson(list[5]));
    EXPECT_EQ(list[5].weekday, U("Środa"));
    EXPECT_EQ(profile::SlotBirthDateKey(1), U("Data1"));
    EXPECT_EQ(profile::SlotWeekdayKey(8), U("DzieńTygodnia8"));
    EXPECT_EQ(profile::SlotNameKey(5), U("Osoba5"));
}

}  // namespace
}  // namespace kalvenrum
