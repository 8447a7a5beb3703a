// ISO 8601 dates answered to the date questions as their day-first form:
// the same range rules and messages.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include "core/calendar/iso_date.h"

namespace kalvenrum::testing {
namespace {

using IsoDateAnswerTest = CommandsTest;

// Messages are compared whole, including the line break they open with. The cases below keep
// pointers to these strings, with null standing for no message.
const QString kBadDate = U("\r\nPodano błędną datę !!!\r\n\r\nSpróbuj jeszcze raz !");
const QString kBirthOutOfRange =
    U("\r\nData urodzenia poza zakresem.\r\nProgram przyjmuje lata 1584-9999 n.e."
      "\r\n\r\nPopraw dane !");
const QString kComputationOutOfRange =
    U("\r\nData biorytmu poza zakresem.\r\nProgram przyjmuje lata 1584-9999 n.e."
      "\r\n\r\nPopraw dane !");

// Each ISO date is turned round and then typed into the birth date question. A day that does not
// exist, such as 1975-02-31, still converts; it is the question that rejects it, with the ordinary
// message.
TEST_F(IsoDateAnswerTest, BirthDates) {
    struct Case {
        const char* iso;
        const char* d1;  // after the answer (today is 01-01-2000)
        const QString* message;
    };
    const Case cases[] = {
        {"1975-03-05", "05-03-75", nullptr},
        {"2000-01-01", "01-01-2000", nullptr},
        {"1975-02-31", "", &kBadDate},
        {"1500-01-01", "01-01-2000", &kBirthOutOfRange},  // a four-digit year before 1584: today
        {"0999-01-01", "01-01-1584", &kBirthOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        // A rejected date leaves D1 as it was. Without clearing, 1975-02-31 would find 01-01-2000
        // from the case before it instead of an empty caption.
        WindowModelTestAccess::ClearReadout(model);
        const std::optional<QString> answer = DayFirstFromIso(QString::fromLatin1(c.iso));
        ASSERT_TRUE(answer.has_value());
        EnterBirthDate(*answer);
        EXPECT_EQ(f.D1.caption, QString::fromLatin1(c.d1));
        EXPECT_EQ(Message(), c.message ? *c.message : QString());
    }
}

// Both ends of the range are touched: 9999-12-31 is accepted as it stands, while 1583-12-31, one
// day too early, gives a message and becomes 01-01-1584.
TEST_F(IsoDateAnswerTest, ComputationDates) {
    struct Case {
        const char* iso;
        const char* d2;
        const QString* message;
    };
    const Case cases[] = {
        {"1997-06-21", "21-06-97", nullptr},
        {"9999-12-31", "31-12-9999", nullptr},
        {"1997-06-31", "01-01-2000", &kBadDate},
        {"1583-12-31", "01-01-1584", &kComputationOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        // Resets both dates for every case: the 01-01-2000 expected after the bad date 1997-06-31
        // is the one entered here, not the 31-12-9999 of the case before.
        EnterDates(U("1-1-1584"), U("1-1-2000"));
        EnterComputationDate(*DayFirstFromIso(QString::fromLatin1(c.iso)));
        EXPECT_EQ(f.D2.caption, QString::fromLatin1(c.d2));
        EXPECT_EQ(Message(), c.message ? *c.message : QString());
    }
}

}  // namespace
}  // namespace kalvenrum::testing
