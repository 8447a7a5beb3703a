// The person store: Tessware's help and its two commands, F11 and F12, the
// name question, and what the profile file holds afterwards.
#include "tests/support/bytes.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/window_model_access.h"

#include "shell/persons/person_store.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <random>

namespace kalvenrum::testing {
namespace {

// The person store over a profile beside the program.
class PersonTest : public ProfileTest {
protected:
    // A full click is a press and a release at the same point. Double clicks do not go through
    // here; the tests call DoubleClick on the model for them.
    void PressTessware(int button) {
        model.MouseDown(f.Tessware, button, 0, 100, 100);
        model.MouseUp(f.Tessware, button, 0, 100, 100);
    }
    // The name question answered with text.
    [[nodiscard]] ::testing::AssertionResult SaveAs(const QString& text) {
        // F11 opens the question only when a birth date is shown, so a test must enter or load one
        // first.
        Key(keys::F(11));
        if (model.pendingQuestion() != Question::PersonName)
            return ::testing::AssertionFailure() << "F11 asked no name";
        // Stands for the user's typing: it replaces the proposal before Enter is sent.
        model.TextChanged(f.PytajText, text);
        KeyPress(&f.PytajText, keys::kEnter);
        if (model.pendingQuestion() == Question::PersonName)
            return ::testing::AssertionFailure() << "Enter left the name question open";
        // Success means only that the question was asked and closed. It does not say that the
        // profile was written, so tests check the file themselves.
        return ::testing::AssertionSuccess();
    }
};

// The help lives only between press and release of the left button. The last check makes sure that
// a plain left click does not start the saving command it describes.
TEST_F(PersonTest, TesswareExplainsItselfWhileHeld) {
    model.MouseDown(f.Tessware, keys::kLeftButton, 0, 10, 10);
    EXPECT_EQ(PopUp(), Lines({U("To jest przycisk do zapisywania/odczytywania danych z pliku .INI."),
                              U("Zapamiętać można DATĘ URODZENIA oraz IMIĘ i NAZWISKO."), QString(35, QLatin1Char('-')),
                              U("ODCZYTYWANIE:  podwójne kliknięcie lewym przyciskiem"),
                              U("ZAPISYWANIE: pojedyncze kliknięcie prawym przyciskiem")}));
    EXPECT_EQ(f.InneLabel.align, Align::Center);
    model.MouseUp(f.Tessware, keys::kLeftButton, 0, 10, 10);
    EXPECT_EQ(PopUp(), QString());
    EXPECT_EQ(model.pendingQuestion(), std::nullopt);
}

// F11 and the right button must refuse in the same way, with a message, no question and no file.
TEST_F(PersonTest, SavingWithoutBirthDateOnlySaysSo) {
    for (bool byKey : {false, true}) {
        const std::string before = Snapshot();
        if (byKey) {
            Key(keys::F(11));
        } else {
            PressTessware(keys::kRightButton);
        }
        EXPECT_EQ(Message(), kNoBirthDateMessage) << byKey;
        EXPECT_EQ(model.pendingQuestion(), std::nullopt);
        // Hiding the message and emptying its label undo what the refusal is allowed to change.
        // After that the snapshot must match the one taken before, so any other change shows.
        WindowModelTestAccess::HideMessage(model);
        WindowModelTestAccess::SetCaption(model, &Okienko::KomunikatLabel, QString());  // the hidden label keeps the message
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(QFile::exists(profile));
}

TEST_F(PersonTest, RightButtonAsksForTheName) {
    EnterBirthDate(U("15 6 1975"));
    PressTessware(keys::kRightButton);
    EXPECT_EQ(model.pendingQuestion(), Question::PersonName);
    EXPECT_EQ(f.PytajLabel.caption, U("Podaj swoje imię i nazwisko.\r\n\r\nDane będą zachowane w pliku INI\r\n"
                                      "i wyświetlane w 'Podsumowaniu'."));
    EXPECT_TRUE(f.PytajText.visible);
    EXPECT_EQ(f.PytajText.caption, U("Pusty"));
    EXPECT_EQ(model.focus(), &f.PytajText);
    // "Pusty" has 5 characters, so the whole proposal is selected and typing replaces it.
    EXPECT_EQ(model.answerSelection().length, 5);
    EXPECT_FALSE(f.Tessware.visible);
    EXPECT_FALSE(f.D1Btn.enabled);
    EXPECT_EQ(PopUp(), QString());
    // Anuluj stores nothing.
    KeyPress(&f.PytajText, keys::kEscape);
    EXPECT_NE(model.pendingQuestion(), Question::PersonName);
    EXPECT_TRUE(f.Tessware.visible);
    EXPECT_FALSE(QFile::exists(profile));
}

TEST_F(PersonTest, SavedPersonIsWindows1250TextWithCrLf) {
    EnterBirthDate(U("15 6 1975"));
    ASSERT_EQ(f.DT1.caption, U("Niedziela"));
    ASSERT_TRUE(SaveAs(U("Łucja Żak-Świątek")));
    // In windows-1250 the byte F1 is ń, A3 is Ł, AF is Ż, 8C is Ś and A5 is Ą. The literal is
    // split after \xaf because the A of "AK" is a hexadecimal digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(Profile(), Bytes("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\n"
                               "Osoba=\xa3UCJA \xaf"
                               "AK-\x8cWI\xa5TEK\r\n"));
    EXPECT_EQ(model.personName(), U("ŁUCJA ŻAK-ŚWIĄTEK"));
    EXPECT_EQ(Message(), QString());
    Key(keys::F(5));
    EXPECT_EQ(f.PodsumujTytul.caption, U("------     ŁUCJA ŻAK-ŚWIĄTEK     ------"));
}

// The untouched wording "Imię Nazwisko", in any of the cases tried, turns into the summary's plain
// title. One more blank, inside or in front, makes it an ordinary name, which is kept with its
// blanks in upper case.
TEST_F(PersonTest, NamesAreStoredInUpperCaseAsTyped) {
    EnterBirthDate(U("15 6 1975"));
    struct Case {
        const char* answer;
        const char* name;
    };
    const Case cases[] = {
        {"Imię Nazwisko", "PODSUMOWANIE"},
        {"imię nazwisko", "PODSUMOWANIE"},
        {"IMIĘ NAZWISKO", "PODSUMOWANIE"},
        {"Imię  Nazwisko", "IMIĘ  NAZWISKO"},
        {" Imię Nazwisko", " IMIĘ NAZWISKO"},
        {"  ala ma kota  ", "  ALA MA KOTA  "},
        {"", ""},
        {"źdźbło", "ŹDŹBŁO"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveAs(U(c.answer)));
        EXPECT_EQ(model.personName(), U(c.name)) << c.answer;
        QStringEncoder windows1250("windows-1250");
        // The line break in front ties the key to the start of a line. The check at the end of the
        // file works because this profile was made by the test itself, with Osoba as its last key;
        // later cases replace its value in place.
        const QByteArray line = QByteArray("\r\nOsoba=") + QByteArray(windows1250.encode(U(c.name))) + "\r\n";
        EXPECT_TRUE(Profile().endsWith(line)) << c.answer;
        // What is loaded back is the name trimmed.
        Key(keys::F(12));
        // Storing keeps outer blanks but loading drops them: "  ala ma kota  " is written with its
        // blanks and comes back as "ALA MA KOTA".
        EXPECT_EQ(model.personName(), U(c.name).trimmed()) << c.answer;
    }
}

// Only the key Osoba8 of the section [Kalvo] gives the proposal, whatever its place in the section
// or the case of its letters. Blanks around the value are dropped and those between words kept. An
// empty value, bare or in quotes, falls back to "Pusty", and so does a list that ends at Osoba7.
TEST_F(PersonTest, ProposalIsTheLastListedPerson) {
    EnterBirthDate(U("15 6 1975"));
    struct Case {
        QByteArray profile;
        const char* proposal;
    };
    const Case cases[] = {
        {QByteArray(), "Pusty"},
        {Bytes("[Kalvo]\r\nOsoba8=  Anna Nowak  \r\n"), "Anna Nowak"},
        {Bytes("[Kalvo]\r\nOsoba8=\"Anna  Nowak\"\r\n"), "Anna  Nowak"},
        {Bytes("[Kalvo]\r\nOsoba8=   \r\n"), "Pusty"},
        {Bytes("[Kalvo]\r\nOsoba8=\"\"\r\n"), "Pusty"},
        {Bytes("[Kalvo]\r\nOsoba1=Jan\r\nOsoba7=Ewa\r\n"), "Pusty"},
        {Bytes("[Kalvo]\r\nOsoba8=Ewa\r\nOsoba1=Jan\r\n"), "Ewa"},
        {Bytes("[Kalvo]\r\nOSOBA8=\xa3UCJA\r\n"), "ŁUCJA"},
        {Bytes("[Inne]\r\nOsoba8=Ewa\r\n"), "Pusty"},
    };
    for (const Case& c : cases) {
        // The file of the previous case must go first, or the case with no bytes would read that
        // one instead of finding no profile.
        QFile::remove(profile);
        if (!c.profile.isEmpty()) {
            ASSERT_TRUE(PutProfile(c.profile));
        }
        Key(keys::F(11));
        EXPECT_EQ(f.PytajText.caption, U(c.proposal)) << c.profile.toStdString();
        model.PressButton(f.AnulujBtn);
        EXPECT_EQ(Profile(), c.profile.isEmpty() ? QByteArray("<none>") : c.profile);
    }
}

// Dates, name and message are set to other values first, so that everything checked below has to
// be replaced by the load.
TEST_F(PersonTest, LoadingWithoutProfileGivesTheFixedPersonForToday) {
    EnterDates(U("15-06-1975"), U("20-02-1999"));
    WindowModelTestAccess::SetPersonName(model, U("KTOŚ"));
    WindowModelTestAccess::ShowMessage(model, U("stara wiadomość"));
    model.DoubleClick(f.Tessware);
    EXPECT_EQ(f.D1.caption, U("01-01-50"));
    EXPECT_EQ(f.DT1.caption, U("Niedziela"));
    // The same captions are compared with the program's own default text, so the literals here and
    // that default cannot drift apart.
    EXPECT_EQ(f.D1.caption, DefaultBirthDateText());
    EXPECT_EQ(f.DT1.caption, WeekdayName(*ParseDate(DefaultBirthDateText())));
    EXPECT_EQ(model.readout().birthDate, DayNumberOf(1950, 1, 1));
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    EXPECT_EQ(f.DT2.caption, U("Sobota"));
    // From 01-01-1950 to 01-01-2000 is 18262 days, so the count is 18263 with both ends.
    EXPECT_EQ(f.Wynik.caption, QString::number(DayNumberOf(2000, 1, 1) - DayNumberOf(1950, 1, 1) + 1));
    EXPECT_EQ(model.personName(), U("PODSUMOWANIE"));
    EXPECT_EQ(Message(), QString());
    EXPECT_FALSE(QFile::exists(profile));
}

// The weekday in the file is not believed: it is worked out from the date. For 15-06-75 the window
// shows Niedziela whether the file says Wtorek or nothing, and the next save writes the corrected
// day.
TEST_F(PersonTest, LoadedBirthDateShowsItsOwnWeekdayAndSavingWritesIt) {
    struct Case {
        const char *birth, *storedWeekday, *shown;  // weekdays in ASCII, as the profile's bytes
    };
    const Case cases[] = {
        {"15-06-75", "Wtorek", "Niedziela"},  // the profile's weekday was wrong
        {"15-06-75", "", "Niedziela"},        // or missing
        {"01-01-2000", "Niedziela", "Sobota"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth + std::string(" ") + c.storedWeekday);
        // Latin-1 is enough here because the weekdays in these cases are plain ASCII; the ń of the
        // key is given as its windows-1250 byte.
        ASSERT_TRUE(PutProfile("[Kalvo]\r\nData=" + QByteArray(c.birth) +
                               "\r\nDzie\xf1Tygodnia=" + U(c.storedWeekday).toLatin1() + "\r\nOsoba=EWA\r\n"));
        Key(keys::F(12));
        EXPECT_EQ(f.DT1.caption, U(c.shown));
        ASSERT_TRUE(SaveAs(U("Ewa")));
        EXPECT_TRUE(Profile().contains("Dzie\xf1Tygodnia=" + U(c.shown).toLatin1())) << Profile().toStdString();
    }
}

// A leap day and letters outside ASCII make the round trip strict.
TEST_F(PersonTest, SavedPersonLoadsBackForToday) {
    EnterBirthDate(U("29-02-1960"));
    const QString weekday = f.DT1.caption;
    ASSERT_TRUE(SaveAs(U("Józef Ćma")));
    // Clearing, entering other dates and emptying the name remove the saved person from the
    // window, so what F12 shows can come only from the file.
    Key(keys::F(9));
    EnterDates(U("3 3 1933"), U("4 4 1944"));
    WindowModelTestAccess::SetPersonName(model, QString());

    Key(keys::F(12));
    EXPECT_EQ(f.D1.caption, U("29-02-60"));
    EXPECT_EQ(f.DT1.caption, weekday);
    EXPECT_EQ(model.readout().birthDate, DayNumberOf(1960, 2, 29));
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    // From 29-02-1960 to 01-01-2000 is 14551 days, which shows as 14552.
    EXPECT_EQ(f.Wynik.caption, QString::number(DayNumberOf(2000, 1, 1) - DayNumberOf(1960, 2, 29) + 1));
    EXPECT_EQ(model.personName(), U("JÓZEF ĆMA"));
}

// A value in quotes loses them and keeps the blanks between its words.
TEST_F(PersonTest, QuotedValuesWithBlanksLoadWithoutTheirQuotes) {
    // The second profile quotes the date and also has blanks outside the quotes around the name.
    // Both layers must go, yet the two blanks inside "ANNA  MARIA NOWAK" stay.
    const struct {
        QByteArray profile;
        const char *name, *birth, *weekday;
    } cases[] = {
        {Bytes("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\nOsoba=\"JAN KOWALSKI\"\r\n"), "JAN KOWALSKI",
         "15-06-75", "Niedziela"},
        {Bytes("[Kalvo]\r\nData=\"15-06-75\"\r\nDzie\xf1Tygodnia=\" Niedziela \"\r\nOsoba= \"ANNA  MARIA NOWAK\" \r\n"),
         "ANNA  MARIA NOWAK", "15-06-75", "Niedziela"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.toStdString());
        ASSERT_TRUE(PutProfile(c.profile));
        // Emptied before each load, so a name left from the previous case cannot pass for the one
        // just read.
        WindowModelTestAccess::SetPersonName(model, QString());
        Key(keys::F(12));
        EXPECT_EQ(model.personName(), U(c.name));
        EXPECT_EQ(f.D1.caption, U(c.birth));
        EXPECT_EQ(f.DT1.caption, U(c.weekday));
        EXPECT_EQ(model.readout().birthDate, DayNumberOf(1975, 6, 15));
    }
}

// An empty name is a name: the default is only for a missing key.
TEST_F(PersonTest, EmptyNameLoadsBackEmpty) {
    EnterBirthDate(U("15 6 1975"));
    ASSERT_TRUE(SaveAs(QString()));
    EXPECT_TRUE(Profile().endsWith("\r\nOsoba=\r\n"));
    // A name that is neither empty nor the default, so the empty result must come from the stored
    // key.
    WindowModelTestAccess::SetPersonName(model, U("X"));
    model.DoubleClick(f.Tessware);
    EXPECT_EQ(model.personName(), QString());
}

// The name question taken with no birth date shown stores an empty person;
// loading it gives no birth date and no readout.
TEST_F(PersonTest, PersonWithoutBirthDateLoadsAsNoBirthDate) {
    // Calls the accepting step directly, because F11 and the right button refuse to ask without a
    // birth date. The file then gets three empty values, while the model still takes the name in
    // upper case.
    WindowModelTestAccess::AcceptPersonName(model, U("Jan"));
    EXPECT_EQ(Profile(), Bytes("[Kalvo]\r\nData=\r\nDzie\xf1Tygodnia=\r\nOsoba=\r\n"));
    EXPECT_EQ(model.personName(), U("JAN"));
    // Dates are entered so that the load has something to remove: the birth date and its results
    // must go, and the computation date must move to today.
    EnterDates(U("15-06-1975"), U("20-02-1999"));
    Key(keys::F(12));
    EXPECT_EQ(f.D1.caption, QString());
    EXPECT_EQ(f.DT1.caption, QString());
    EXPECT_EQ(f.D2.caption, U("01-01-2000"));
    EXPECT_EQ(f.Wynik.caption, kNoData);
    EXPECT_EQ(f.FizProcent.caption, kNoData);
    EXPECT_EQ(model.personName(), QString());
}

// Whatever the profile holds, loading gives its readable keys or the
// defaults, and the window goes on.
TEST_F(PersonTest, DamagedProfilesGiveReadableKeysOrDefaults) {
    // The fields d1 and dt1 are the expected birth date and weekday captions. Each case must end
    // in a complete person, read or default.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* d1;
        const char* dt1;
        QString name;
    };
    // The seed is fixed, and the standard defines the generator's output, so the junk is the same
    // on every run.
    std::mt19937 rng(5);
    QByteArray junk;
    for (int i = 0; i < 5000; ++i) junk.append(static_cast<char>(rng() & 0xFF));
    // Without an opening bracket the junk cannot contain a section header, so the defaults are the
    // only possible result.
    junk.replace('[', 'x');
    // Keys are taken one by one: the truncated file still gives its date while the name falls
    // back. In the UTF-8 file Ż is the bytes C5 BB, which windows-1250 reads as Ĺ and », hence
    // "Ĺ»AK". Its weekday key does not match either, but the weekday comes from the date anyway.
    const Case cases[] = {
        {"binary", junk, "01-01-50", "Niedziela", U("PODSUMOWANIE")},
        {"LF only", Bytes("[Kalvo]\nData=15-06-75\nDzie\xf1Tygodnia=Niedziela\nOsoba=JAN\n"), "15-06-75", "Niedziela",
         U("JAN")},
        {"truncated", Bytes("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tyg"), "15-06-75", "Niedziela", U("PODSUMOWANIE")},
        {"UTF-8", U("[Kalvo]\r\nData=15-06-75\r\nDzieńTygodnia=Środa\r\nOsoba=ŻAK\r\n").toUtf8(), "15-06-75",
         "Niedziela", U("Ĺ»AK")},
        {"the keys in another section", Bytes("[Kalvo2]\r\nData=15-06-75\r\n"), "01-01-50", "Niedziela",
         U("PODSUMOWANIE")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(PutProfile(c.bytes));
        Key(keys::F(12));
        EXPECT_EQ(f.D1.caption, U(c.d1)) << c.what;
        EXPECT_EQ(f.DT1.caption, U(c.dt1)) << c.what;
        EXPECT_EQ(model.personName(), c.name) << c.what;
        // A usable birth date is there in each case, so the day count must be computed even from
        // the defaults.
        EXPECT_NE(f.Wynik.caption, kNoData) << c.what;
        EXPECT_EQ(Profile(), c.bytes) << c.what;  // loading writes nothing
    }
}

// A birth date edited by hand into something that is no date is shown as it
// is, and the recomputation says the date cannot be read.
TEST_F(PersonTest, StoredTextThatIsNoDateIsReported) {
    ASSERT_TRUE(PutProfile(Bytes("[Kalvo]\r\nData=abc\r\nDzie\xf1Tygodnia=Wtorek\r\nOsoba=JAN\r\n")));
    // Gives the readout a real birth date before the load, so that the check below can show the
    // unreadable text did not overwrite it.
    EnterBirthDate(U("15 6 1975"));
    const DayNumber birth = model.readout().birthDate;
    Key(keys::F(12));
    EXPECT_EQ(f.D1.caption, U("abc"));
    EXPECT_EQ(model.readout().birthDate, birth);
    EXPECT_EQ(Message(), U("\r\n--- Błędny format daty ---\r\n\r\nWyjdź z programu i wejdź jeszcze raz !"));
    // The name is still loaded although the date beside it could not be read.
    EXPECT_EQ(model.personName(), U("JAN"));
}

// Saving beside a program whose folder is gone fails unnoticed: no message,
// and the name is still the one shown in the summary.
TEST_F(PersonTest, FailedSaveGoesUnnoticed) {
    // The folder "nie-ma" is never created here, so the file cannot be opened for writing. SaveAs
    // still succeeds, as it looks only at the question.
    WindowModelTestAccess::Paths(model).profile = dir.filePath(QStringLiteral("nie-ma/kalvenrum.INI"));
    EnterBirthDate(U("15 6 1975"));
    ASSERT_TRUE(SaveAs(U("Jan")));
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(model.personName(), U("JAN"));
    EXPECT_FALSE(QFile::exists(model.paths().profile));
    // The failed write must not leave the window in its question state: the buttons are enabled
    // and the covered controls are back.
    EXPECT_TRUE(f.D1Btn.enabled);
    EXPECT_TRUE(f.Tessware.visible);
}

// Saving keeps what else the profile holds.
TEST_F(PersonTest, SavingKeepsTheRestOfTheProfile) {
    // Osoba exists already and is replaced where it stands. The two new keys go to the end of
    // [Kalvo], before the blank line that separates the next section. The Data key of [Inne] has
    // the same name and must stay "x", and the comment line keeps its windows-1250 byte.
    ASSERT_TRUE(PutProfile(
        Bytes("; m\xf3j profil\r\n[Kalvo]\r\nLeft=300\r\nOsoba=STARY\r\nTop=200\r\n\r\n[Inne]\r\nData=x\r\n")));
    EnterBirthDate(U("15 6 1975"));
    ASSERT_TRUE(SaveAs(U("Nowy")));
    EXPECT_EQ(Profile(), Bytes("; m\xf3j profil\r\n[Kalvo]\r\nLeft=300\r\nOsoba=NOWY\r\nTop=200\r\n"
                               "Data=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\n\r\n[Inne]\r\nData=x\r\n"));
}

}  // namespace
}  // namespace kalvenrum::testing
