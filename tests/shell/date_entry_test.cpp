// Entering the birth date and the computation date through the question panel.
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include <vector>

namespace kalvenrum::testing {
namespace {

// Drives the two date questions of the window model and checks what each answer leaves in the
// captions, the day numbers and the message. D1Btn opens the birth-date question, D2Btn the
// computation-date one; the answer goes into PytajText and is confirmed. The expected values rest
// on a today of 01-01-2000, day number 36526. An answer that is no date changes nothing, while a
// three-digit year gives the other message and can still move the dates.
const QString kBadDate = U("\r\nPodano błędną datę !!!\r\n\r\nSpróbuj jeszcze raz !");
const QString kThreeDigitYear = U("\r\nPodano błędną datę !!!\r\n\r\nZakres działania -> 1584-9999 n.e.");

using DateEntryTest = CommandsTest;

TEST_F(DateEntryTest, QuestionsProposeTheShownDateOrToday) {
    model.PressButton(f.D1Btn);
    EXPECT_EQ(model.pendingQuestion(), Question::BirthDate);
    EXPECT_EQ(f.PytajLabel.caption, U("\r\nPODAJ DATĘ URODZENIA\r\nDZIEŃ - MIESIĄC - ROK\r\n"
                                      "(Oddzielaj spacją, pauzą lub przecinkiem)"));
    EXPECT_EQ(f.PytajText.caption, U("01-01-2000"));  // D1 empty: today
    // While the birth-date question is open, the other date button is disabled.
    EXPECT_FALSE(f.D2Btn.enabled);
    model.TextChanged(f.PytajText, U("15 6 1975"));
    model.PressButton(f.OKBtn);

    model.PressButton(f.D1Btn);
    EXPECT_EQ(f.PytajText.caption, U("15-06-75"));
    // Cancelling closes the second birth-date question, so that the next date can be entered.
    model.PressButton(f.AnulujBtn);

    EnterComputationDate(U("7 3 2001"));
    model.PressButton(f.D2Btn);
    EXPECT_EQ(model.pendingQuestion(), Question::ComputationDate);
    EXPECT_NE(model.pendingQuestion(), Question::BirthDate);
    EXPECT_EQ(f.PytajLabel.caption, U("\r\nPODAJ DATĘ WYZNACZENIA BIORYTMU\r\nDZIEŃ - MIESIĄC - ROK\r\n"
                                      "(Oddzielaj spacją, pauzą lub przecinkiem)"));
    EXPECT_EQ(f.PytajText.caption, U("07-03-2001"));
    // Ten is the full length of 07-03-2001, so the whole proposal is selected.
    EXPECT_EQ(model.answerSelection().length, 10);
}

TEST_F(DateEntryTest, BirthDateIsNormalisedAndRestartsAtToday) {
    // Starts from a computation date other than today and a name that is set; otherwise the reset
    // and the clearing checked below would pass without happening.
    EnterDates(U("1-1-1990"), U("15-03-2001"));
    WindowModelTestAccess::SetPersonName(model, U("JAN KOWALSKI"));

    EnterBirthDate(U("15 6 1975"));
    // Blanks come back as dashes, the month is padded, and 1975 is shown with two digits.
    EXPECT_EQ(f.D1.caption, U("15-06-75"));
    EXPECT_EQ(f.DT1.caption, U("Niedziela"));
    EXPECT_EQ(model.readout().birthDate, 27560);
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));  // back at today
    EXPECT_EQ(f.DT2.caption, U("Sobota"));
    EXPECT_EQ(model.readout().computationDate, 36526);
    // The day of birth counts as day 1: 36526 - 27560 + 1 = 8967.
    EXPECT_EQ(f.Wynik.caption, U("8967"));
    // 8967 leaves 20 when divided by 23, and sin(2π · 20/23) is about -0.731.
    EXPECT_EQ(f.FizProcent.caption, U("-73,1%"));
    EXPECT_TRUE(model.personName().isEmpty());
    EXPECT_EQ(Message(), QString());
}

TEST_F(DateEntryTest, ComputationDateKeepsTheBirthDate) {
    EnterBirthDate(U("15-06-1975"));
    WindowModelTestAccess::SetPersonName(model, U("JAN KOWALSKI"));
    EnterComputationDate(U("5,1,2000"));
    EXPECT_EQ(f.D1.caption, U("15-06-75"));
    EXPECT_EQ(f.D2.caption, U("05-01-2000"));
    EXPECT_EQ(f.DT2.caption, U("Środa"));
    EXPECT_EQ(model.readout().computationDate, 36530);
    // Four days after 01-01-2000: 36530 - 27560 + 1 = 8971.
    EXPECT_EQ(f.Wynik.caption, U("8971"));
    // The name survives here, whereas a new birth date clears it.
    EXPECT_EQ(model.personName(), U("JAN KOWALSKI"));
}

// Answers that are no date leave everything as it was, apart from M1.
TEST_F(DateEntryTest, NoDateGivesTheRetryMessageAndChangesNothing) {
    EnterDates(U("15-06-1975"), U("05-01-2000"));
    // One string of all six captions, taken once before the loop. As no answer may change
    // anything, it stays the reference for every pass, and a change left by one answer would also
    // show in the later ones.
    const std::string before = [&] {
        QString s =
            f.D1.caption + f.DT1.caption + f.D2.caption + f.DT2.caption + f.Wynik.caption + f.FizProcent.caption;
        return s.toStdString();
    }();
    // Among these, 1900 is no leap year, the slash is not an accepted separator, and a doubled
    // dash leaves a field empty. The year 099 counts as no date, although 999 gets the range
    // message in the tests below.
    for (const char* answer : {"31-02-1990", "29-02-1900", "99-99-99", "15-06", "1-1-10000", "15/06/1975", "abc",
                               "15--06-1975", "0-1-2000", "1-1-099"}) {
        for (const Control* button : {&f.D1Btn, &f.D2Btn}) {
            Answer(*button, U(answer));
            EXPECT_EQ(Message(), kBadDate) << answer;
            const QString after =
                f.D1.caption + f.DT1.caption + f.D2.caption + f.DT2.caption + f.Wynik.caption + f.FizProcent.caption;
            EXPECT_EQ(after.toStdString(), before) << answer;
            // The day numbers are checked as well, since the captions alone would not show that
            // they had moved.
            EXPECT_EQ(model.readout().birthDate, 27560);
            EXPECT_EQ(model.readout().computationDate, 36530);
        }
    }
}

TEST_F(DateEntryTest, BlankAnswersDoNothingAtAll) {
    EnterDates(U("15-06-1975"), U("05-01-2000"));
    WindowModelTestAccess::SetPersonName(model, U("JAN KOWALSKI"));
    // Blank input is told apart from a wrong date: it gives no message, even with ten blanks, the
    // length of a full date.
    for (const char* answer : {"", " ", "          "}) {
        for (const Control* button : {&f.D1Btn, &f.D2Btn}) {
            const int repaints = platform.repaints;
            Answer(*button, U(answer));
            EXPECT_EQ(Message(), QString());
            EXPECT_EQ(f.D1.caption, U("15-06-75"));
            EXPECT_EQ(f.D2.caption, U("05-01-2000"));
            EXPECT_EQ(model.personName(), U("JAN KOWALSKI"));
            // Only the closing of the question repaints; no recomputation ran.
            EXPECT_LE(platform.repaints - repaints, 1);
        }
    }
}

TEST_F(DateEntryTest, ThreeDigitBirthYearWithoutBirthDateTakesToday) {
    EnterBirthDate(U("01-01-999"));
    EXPECT_EQ(Message(), kThreeDigitYear);
    EXPECT_EQ(f.D1.caption, U("01-01-2000"));
    EXPECT_EQ(f.DT1.caption, U("Sobota"));
    // Both dates are today now, so the count is 36526 - 36526 + 1 = 1.
    EXPECT_EQ(f.Wynik.caption, U("1"));
}

TEST_F(DateEntryTest, ThreeDigitBirthYearKeepsTheShownBirthDateButRestarts) {
    EnterDates(U("15-06-1975"), U("05-01-2001"));
    WindowModelTestAccess::SetPersonName(model, U("JAN KOWALSKI"));
    EnterBirthDate(U("01-01-999"));
    EXPECT_EQ(Message(), kThreeDigitYear);
    EXPECT_EQ(f.D1.caption, U("15-06-75"));
    EXPECT_EQ(model.readout().birthDate, 27560);
    // The computation date falls back from 05-01-2001 to today although the birth date was kept,
    // so the count is 8967 and not 9337.
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, U("8967"));
    EXPECT_TRUE(model.personName().isEmpty());

    // Any length: "1-1-999" is caught the same way.
    EnterBirthDate(U("1-1-999"));
    EXPECT_EQ(Message(), kThreeDigitYear);
    EXPECT_EQ(f.D1.caption, U("15-06-75"));
}

TEST_F(DateEntryTest, FourDigitBirthYearBeforeTheRangeIsReportedByTheRecomputation) {
    EnterBirthDate(U("01-01-1500"));
    // A four-digit year gets past the three-digit check, so this message differs from
    // kThreeDigitYear; the birth date still falls back to today.
    EXPECT_EQ(Message(), U("\r\nData urodzenia poza zakresem.\r\nProgram przyjmuje lata "
                           "1584-9999 n.e.\r\n\r\nPopraw dane !"));
    EXPECT_EQ(f.D1.caption, U("01-01-2000"));
    EXPECT_EQ(model.readout().birthDate, 36526);
    EXPECT_EQ(f.Wynik.caption, U("1"));
}

TEST_F(DateEntryTest, ThreeDigitComputationYearKeepsOrResetsByLength) {
    EnterDates(U("15-06-1975"), U("05-01-2001"));
    EnterComputationDate(U("01-01-999"));  // 9 characters: the date stays
    EXPECT_EQ(Message(), kThreeDigitYear);
    EXPECT_EQ(f.D2.caption, U("05-01-2001"));
    // 2000 has 366 days, so 05-01-2001 is 36526 + 366 + 4 = 36896, and the count below is 36896 -
    // 27560 + 1 = 9337.
    EXPECT_EQ(model.readout().computationDate, 36896);
    EXPECT_EQ(f.Wynik.caption, U("9337"));

    EnterComputationDate(U("1-1-999"));  // 7 characters: today
    EXPECT_EQ(Message(), kThreeDigitYear);
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    EXPECT_EQ(model.readout().computationDate, 36526);
    EXPECT_EQ(f.Wynik.caption, U("8967"));
}

// Whatever is typed, the program goes on and never shows a readout for a
// day outside 1584-9999; the date panels and the day numbers agree.
TEST_F(DateEntryTest, HostileAnswersNeverLeaveTheRange) {
    // Blank, oversized and control-character input, look-alike signs and digits, and both edges of
    // the range: 1 1 1584 and 31 12 9999 lie just inside, 31-12-1583 just outside.
    const std::vector<QString> answers{
        QString(),
        U("   "),
        U("dziś"),
        QString(1000, QLatin1Char('7')),
        QString(1000, QLatin1Char('-')),
        QString(997, QLatin1Char('1')) + U("-1-1"),
        U("1-1-") + QString(996, QLatin1Char('9')),
        QString(300, QLatin1Char(' ')) + U("1 1 2000") + QString(300, QLatin1Char(' ')),
        U("\t15-06-1975"),
        U("15-06-1975\r\n"),
        QString(QChar(0)) + U("1-1-2000"),
        U("\x01\x02\x1b"),
        U("15−06−1975"),  // minus signs, not dashes
        U("١٥-٠٦-١٩٧٥"),  // other digits
        U("15-06-1975 😀"),
        U("99-99-99"),
        U("01-01-10000"),
        U("1 1 999"),  // three digits after a blank
        U("1,1,0100"),
        U("01-01-0999"),
        U("1-1-100"),
        U("31 12 9999"),
        U("1 1 1584"),
        U("31-12-1583"),
        U("-1--1--1"),
        U("1-1-1-1"),
    };
    for (const QString& answer : answers) {
        for (bool birth : {true, false}) {
            // Both dates are entered again on each pass, because the previous answer may have
            // moved either of them.
            EnterDates(U("15-06-1975"), U("05-01-2000"));
            Answer(birth ? f.D1Btn : f.D2Btn, answer);
            const auto d1 = ParseDate(f.D1.caption);
            const auto d2 = ParseDate(f.D2.caption);
            // Stops the test if a caption does not parse, as the lines below dereference both
            // results.
            ASSERT_TRUE(d1 && d2) << answer.toStdString();
            // The caption must read back as the stored day: 15-06-75 has to give 27560.
            EXPECT_EQ(*d1, model.readout().birthDate) << answer.toStdString();
            EXPECT_EQ(*d2, model.readout().computationDate) << answer.toStdString();
            EXPECT_EQ(f.DT2.caption, WeekdayName(*d2));
            // With kNoData shown there is no count to check, so the range and the sum are tested
            // just for a real readout.
            if (f.Wynik.caption != kNoData) {
                EXPECT_GE(*d1, kFirstSupportedDay) << answer.toStdString();
                EXPECT_GE(*d2, kFirstSupportedDay) << answer.toStdString();
                EXPECT_LE(*d2, kLastSupportedDay) << answer.toStdString();
                EXPECT_EQ(f.Wynik.caption, QString::number(*d2 - *d1 + 1)) << answer.toStdString();
            }
            // Whatever the answer was, the question must be closed and its button usable again, or
            // the next pass could not open one.
            EXPECT_EQ(model.pendingQuestion(), std::nullopt);
            EXPECT_TRUE(f.D1Btn.enabled);
        }
    }
}

}  // namespace
}  // namespace kalvenrum::testing
