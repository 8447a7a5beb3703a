// The list of persons, the dialog Użytkownicy, run from the window with
// scripted users: Alt+O, what it shows of the profile, Zapisz, Otwórz,
// Anuluj, Escape and the close button, Enter, and what the profile holds
// afterwards.
#include "tests/support/bytes.h"
#include "tests/support/profile_fixture.h"

#include "core/persons/profile_file.h"
#include "shell/headless_platform.h"
#include "shell/persons/person_store.h"
#include "shell/persons/persons_dialog.h"
#include "shell/persons/stored_persons.h"
#include "tests/support/window_model_access.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <map>

namespace kalvenrum::testing {
namespace {

// A profile as the program with one person writes it, with the eight names
// the list was prepared for.
const QByteArray kOriginalProfile = Bytes(
    "[Kalvo]\r\nData=05-03-75\r\nDzie\xf1Tygodnia=\x8croda\r\nOsoba=JAN KOWALSKI\r\n"
    "Osoba1=Pusty\r\nOsoba2=Pusty\r\nOsoba3=Pusty\r\nOsoba4=Pusty\r\nOsoba5=Pusty\r\nOsoba6=Pusty\r\n"
    "Osoba7=Pusty\r\nOsoba8=Pusty\r\nLeft=2400\r\nTop=1800\r\n");

// Slots 2 and 5 hold persons (5 without a name), slot 3 a name without a
// birth date.
const QByteArray kListProfile = Bytes(
    "[Kalvo]\r\nData2=29-02-1960\r\nDzie\xf1Tygodnia2=Poniedzia\xb3"
    "ek\r\nOsoba2=ANNA NOWAK\r\n"
    "Osoba3=JAN\r\nData5=15-06-75\r\nDzie\xf1Tygodnia5=Niedziela\r\nOsoba5=\r\n");

// A test hands Run a script, and the script plays the user while Alt+O is being handled. Checks on
// the open dialog therefore sit inside the script, and checks on the window and the profile follow
// after Run returns. The fixture's model and platform carry over from one Run to the next within a
// test.
class PersonsDialogTest : public ProfileTest {
protected:
    // Alt+O with the user doing what script does in the dialog.
    [[nodiscard]] ::testing::AssertionResult Run(std::function<void(PersonsDialog&)> script) {
        // The count is taken before the key, so exactly one opening passes. A list that did not
        // open and one that opened twice both fail, and the script's own checks cannot be skipped
        // unnoticed.
        const int runs = platform.personsRuns;
        platform.personsScript = std::move(script);
        Key('O', keys::kAlt);
        if (platform.personsRuns == runs + 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Alt+O did not open the list";
    }

    // Slots are numbered from 1 and the returned list from 0, so the caption of slot 3 is at index
    // 2.
    static QStringList Captions(const PersonsDialog& d) {
        QStringList captions;
        for (int n = 1; n <= kPersonSlots; ++n) captions << SlotOption(d.form(), n).caption;
        return captions;
    }
    // Counts the pressed options. A test that wants one slot selected checks for 1 here as well as
    // for the right button, since a second pressed button would otherwise go unseen.
    static int SetOptions(const PersonsDialog& d) {
        int set = 0;
        for (int n = 1; n <= kPersonSlots; ++n) set += SlotOption(d.form(), n).pressed ? 1 : 0;
        return set;
    }

    // The window's whole state as far as a person can change it.
    std::string State() {
        // The name and the readout's numbers are added to the fixture's snapshot, all in one
        // string, so that two ways to the same state, or a before and an after, compare in a
        // single EXPECT_EQ.
        return Snapshot() + "\n" + model.personName().toStdString() + " " + std::to_string(model.readout().birthDate) +
               " " + std::to_string(model.readout().computationDate) + " " + std::to_string(model.readout().dayOfLife) +
               " " + model.readout().verdict.toStdString();
    }
};

const QStringList kEightEmpty(kPersonSlots, QStringLiteral("Pusty"));

// A slot holds a person by its birth date. None of these profiles has a numbered Data key, so all
// eight slots count as empty, whether Osoba1 to Osoba8 say Pusty or are not there at all.
TEST_F(PersonsDialogTest, ProfileOfTheOnePersonProgramReadsAsEightEmptySlots) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no profile", QByteArray()},
        {"the names of the original", kOriginalProfile},
        {"one person only", Bytes("[Kalvo]\r\nData=15-06-75\r\nDzie\xf1Tygodnia=Niedziela\r\nOsoba=EWA\r\n")},
        {"names in another case", Bytes("[kalvo]\r\nOSOBA4=pusty\r\nosoba8=  Pusty  \r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(profile);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(PutProfile(c.bytes));
        }
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            // The last case stores pusty in small letters and with spaces around it. Both sides
            // are folded, so the case of the letters does not count, but a space left at either
            // end would still make the joined strings differ.
            EXPECT_EQ(Captions(d).join(u'|').toLower(), kEightEmpty.join(u'|').toLower());
            for (const StoredPerson& p : d.persons) EXPECT_FALSE(HoldsPerson(p));
            EXPECT_EQ(d.SelectedSlot, 1);
            EXPECT_TRUE(d.form().Option3D1.pressed);
            EXPECT_EQ(SetOptions(d), 1);
            EXPECT_FALSE(d.form().Command3D2.enabled);  // nothing to open
            EXPECT_TRUE(d.form().Command3D1.enabled);
            EXPECT_EQ(d.form().Text1.caption, U("Imię Nazwisko"));
            EXPECT_EQ(d.focus, &d.form().Text1);
            d.Click(d.form().Command3D3);
        }));
        // Opening the list and leaving it with Anuluj writes nothing: the bytes are the same as
        // before, and where there was no profile none is created.
        EXPECT_EQ(Profile(), c.bytes.isEmpty() ? QByteArray("<none>") : c.bytes);
    }
    // The person of the original still loads as before.
    ASSERT_TRUE(PutProfile(kOriginalProfile));
    // F12 loads the person under the keys without a number, Data, DzieńTygodnia and Osoba, which
    // are separate from the eight slots.
    Key(keys::F(12));
    EXPECT_EQ(f.D1.caption, U("05-03-75"));
    EXPECT_EQ(f.DT1.caption, U("Środa"));
    EXPECT_EQ(model.personName(), U("JAN KOWALSKI"));
}

// Whether the person shown has a name comes from where the name came from:
// the profile's word for none, or the name field's own text typed back.
TEST_F(PersonsDialogTest, APersonWithoutANameOfItsOwnOpensTheListWithTheFieldsText) {
    // take brings the window to the person by the route under test, and field is the text the name
    // field must then open with.
    struct Case {
        const char* what;
        std::function<void()> take;
        const char* field;
    };
    const Case cases[] = {
        {"loaded without a name",
         [&] {
             ASSERT_TRUE(PutProfile("[Kalvo]\r\nData=15-06-75\r\nOsoba=PODSUMOWANIE\r\n"));
             Key(keys::F(12));
         },
         "Imię Nazwisko"},
        {"loaded with a name",
         [&] {
             ASSERT_TRUE(PutProfile("[Kalvo]\r\nData=15-06-75\r\nOsoba=EWA\r\n"));
             Key(keys::F(12));
         },
         "EWA"},
        {"the field's text typed as the name",
         [&] {
             // The field's text counts as no name in whatever case it is typed. It is entered here
             // in small letters, and the list still opens with the field's own spelling, Imię
             // Nazwisko.
             EnterBirthDate(U("15-06-75"));
             Key(keys::F(11));
             model.TextChanged(f.PytajText, U("imię nazwisko"));
             model.PressButton(f.OKBtn);
         },
         "Imię Nazwisko"},
    };
    // The cases share one model, so each take starts from the person the case before left. Anuluj
    // at the end of the script keeps that person and the profile as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.take();
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            EXPECT_EQ(d.form().Text1.caption, U(c.field));
            d.Anuluj();
        }));
    }
}

// A slot is selected for the current person when its name matches without regard to case and it
// has a birth date. ANNA NOWAK in slot 2 has Data2 and is found. JAN in slot 3 has no Data3, so
// the selection falls to slot 1.
TEST_F(PersonsDialogTest, OpeningShowsTheNamesAndSelectsTheCurrentPersonsSlot) {
    ASSERT_TRUE(PutProfile(kListProfile));
    struct Case {
        const char* personName;
        int selected;
        const char* field;
    } cases[] = {
        {"ANNA NOWAK", 2, "ANNA NOWAK"},
        {"anna nowak", 2, "anna nowak"},
        {"JAN", 1, "JAN"},  // slot 3 has the name but no person
        {"", 1, "Imię Nazwisko"},
        {"PODSUMOWANIE", 1, "Imię Nazwisko"},
        {"KTOŚ", 1, "KTOŚ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.personName);
        // Only the name is set, without loading anybody, so the selection can depend on nothing
        // but the name and the slots.
        WindowModelTestAccess::SetPersonName(model, U(c.personName));
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            // Captions and persons are different things. Slot 3 shows JAN although it holds no
            // person, and slot 5 holds a person without a name and shows the birth date 15-06-75
            // in its place.
            EXPECT_EQ(Captions(d), (QStringList{U("Pusty"), U("ANNA NOWAK"), U("JAN"), U("Pusty"), U("15-06-75"),
                                                U("Pusty"), U("Pusty"), U("Pusty")}));
            EXPECT_EQ(d.SelectedSlot, c.selected);
            EXPECT_TRUE(SlotOption(d.form(), c.selected).pressed);
            EXPECT_EQ(SetOptions(d), 1);
            // Otwórz follows the selected slot. The cases select slot 1, which is empty, or slot
            // 2, which holds a person, so it is enabled for slot 2 alone.
            EXPECT_EQ(d.form().Command3D2.enabled, c.selected == 2);
            EXPECT_EQ(d.form().Text1.caption, U(c.field));
            d.Anuluj();
        }));
    }
    // Every slot taken: the first is selected.
    QByteArray full = "[Kalvo]\r\n";
    QStringList names;
    // Persons P1 to P8 are written with a birth date and no weekday. A missing weekday does not
    // make a slot empty: Otwórz is enabled below all the same.
    for (int n = 1; n <= kPersonSlots; ++n) {
        full += "Data" + QByteArray::number(n) + "=01-01-90\r\nOsoba" + QByteArray::number(n) + "=P" +
                QByteArray::number(n) + "\r\n";
        names << QStringLiteral("P%1").arg(n);
    }
    ASSERT_TRUE(PutProfile(full));
    // With no name set, no slot matches the person shown, and there is no empty slot to fall on
    // either.
    WindowModelTestAccess::SetPersonName(model, QString());
    ASSERT_TRUE(Run([&](PersonsDialog& d) {
        EXPECT_EQ(d.SelectedSlot, 1);
        EXPECT_TRUE(d.form().Command3D2.enabled);
        EXPECT_EQ(Captions(d), names);
        d.Anuluj();
    }));
}

TEST_F(PersonsDialogTest, OptionButtonsFormOneGroupAndOtworzFollowsTheSlot) {
    ASSERT_TRUE(PutProfile(kListProfile));
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        // The order goes from full slots to empty ones and back, so Otwórz has to switch both
        // ways: on for 5, off for 3, on for 2, off for 8, on for 2 and off for 1. Selecting a slot
        // has to release the one before as well, which the inner loop checks on all eight buttons.
        for (int n : {5, 3, 2, 8, 2, 1}) {
            d.Select(n);
            EXPECT_EQ(d.SelectedSlot, n);
            for (int m = 1; m <= kPersonSlots; ++m) EXPECT_EQ(SlotOption(d.form(), m).pressed, m == n) << n;
            EXPECT_EQ(d.form().Command3D2.enabled, n == 2 || n == 5) << n;
            // The selection takes the focus with it, so that Enter afterwards goes on from the
            // slot just chosen.
            EXPECT_EQ(d.focus, &SlotOption(d.form(), n));
        }
        // Clicking a panel changes nothing.
        d.Click(d.form().Panel3D2);
        d.Click(d.form().Panel3D1);
        EXPECT_EQ(d.SelectedSlot, 1);
        EXPECT_FALSE(d.closed);
        d.Anuluj();
    }));
}

TEST_F(PersonsDialogTest, ZapiszStoresThePersonShownInTheSelectedSlot) {
    // The date is typed with a full year and stored as the panel shows it: 15 6 1975 becomes
    // 15-06-75, while 1 1 1601 further down keeps its four digits as 01-01-1601.
    EnterBirthDate(U("15 6 1975"));
    ASSERT_EQ(f.DT1.caption, U("Niedziela"));
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        d.Select(3);
        d.TypeName(U("Łucja Żak-Świątek"));
        d.Click(d.form().Command3D1);
        EXPECT_TRUE(d.closed);
    }));
    // The three keys in one step, in Windows-1250 with CR LF.
    EXPECT_EQ(Profile(), Bytes("[Kalvo]\r\nData3=15-06-75\r\nDzie\xf1Tygodnia3=Niedziela\r\n"
                               "Osoba3=\xa3UCJA \xaf"
                               "AK-\x8cWI\xa5TEK\r\n"));
    // Saving also gives the person shown the name that was typed, in capitals, Polish letters
    // included. The next opening finds slot 3 by this name.
    EXPECT_EQ(model.personName(), U("ŁUCJA ŻAK-ŚWIĄTEK"));
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(f.D1.caption, U("15-06-75"));
    EXPECT_TRUE(platform.boxes.empty());

    // The list shows the person next time, selected, and can open it.
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        EXPECT_EQ(SlotOption(d.form(), 3).caption, U("ŁUCJA ŻAK-ŚWIĄTEK"));
        EXPECT_EQ(d.SelectedSlot, 3);
        EXPECT_TRUE(d.form().Command3D2.enabled);
        EXPECT_EQ(d.form().Text1.caption, U("ŁUCJA ŻAK-ŚWIĄTEK"));
        d.Anuluj();
    }));
    // Another date in the same slot replaces the one before.
    EnterBirthDate(U("1 1 1601"));
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        d.Select(3);
        d.TypeName(U("Łucja Żak-Świątek"));
        d.Zapisz();
    }));
    // Saving again replaces the values of the three keys where they stand. Keys added a second
    // time would show here, as the whole file is compared.
    EXPECT_EQ(Profile(), Bytes("[Kalvo]\r\nData3=01-01-1601\r\nDzie\xf1Tygodnia3=Poniedzia\xb3"
                               "ek\r\n"
                               "Osoba3=\xa3UCJA \xaf"
                               "AK-\x8cWI\xa5TEK\r\n"));
}

TEST_F(PersonsDialogTest, NamesAreStoredAsTheNameQuestionStoresThem) {
    EnterBirthDate(U("15 6 1975"));
    // The name question and this dialog must store a name alike. The field's own text becomes
    // PODSUMOWANIE in any case of letters, other names go to capitals with their spaces kept, and
    // an empty field stays empty and does not turn into PODSUMOWANIE.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Imię Nazwisko", "PODSUMOWANIE"},
        {"imię nazwisko", "PODSUMOWANIE"},
        {"  ala ma kota  ", "  ALA MA KOTA  "},
        {"", ""},
        {"źdźbło", "ŹDŹBŁO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The name is cleared before each case, so a Zapisz that stored nothing could not pass on
        // the name left by the case before.
        WindowModelTestAccess::SetPersonName(model, QString());
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            d.Select(6);
            d.TypeName(U(c.typed));
            d.Zapisz();
        }));
        EXPECT_EQ(model.personName(), U(c.stored));
        // The dialog's result is held against StoredNameOf too, so the two cannot drift apart
        // while the expected texts in the table still fit one of them.
        EXPECT_EQ(model.personName(), StoredNameOf(U(c.typed)));
        // Read back trimmed, as every profile value is.
        EXPECT_EQ(ReadPersonSlots(profile)[5].name, U(c.stored).trimmed());
        // Index 5 is slot 6. The birth date is there even when the name typed was empty, so such a
        // slot still holds a person.
        EXPECT_EQ(ReadPersonSlots(profile)[5].birth, U("15-06-75"));
    }
    // The field as it opens: without a name of the person shown it stores no name.
    WindowModelTestAccess::SetPersonName(model, QString());
    // Nothing is typed here. The field opened with Imię Nazwisko, and saving that text as it
    // stands gives PODSUMOWANIE, as typing it does.
    ASSERT_TRUE(Run([](PersonsDialog& d) { d.Zapisz(); }));
    EXPECT_EQ(model.personName(), U("PODSUMOWANIE"));
}

TEST_F(PersonsDialogTest, ZapiszKeepsTheRestOfTheProfileAndTheKeysOfTheOriginal) {
    ASSERT_TRUE(PutProfile(kOriginalProfile));
    EnterBirthDate(U("15 6 1975"));
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        // Slot 8 is one whose name key, Osoba8, is already in the profile, while its Data8 and
        // DzieńTygodnia8 are not, so one save has to replace a key and add two.
        d.Select(8);
        d.TypeName(U("Ewa"));
        d.Zapisz();
    }));
    QByteArray expected = kOriginalProfile;
    // A key that exists keeps its line and gets the new value. Keys that are new go to the end of
    // the section, after Top. The keys without a number and the window's position stay byte for
    // byte.
    expected.replace("Osoba8=Pusty", "Osoba8=EWA");
    expected.replace("Top=1800\r\n", "Top=1800\r\nData8=15-06-75\r\nDzie\xf1Tygodnia8=Niedziela\r\n");
    EXPECT_EQ(Profile(), expected);

    // "Osoba8" still proposes the name to the name question ...
    Key(keys::F(11));
    EXPECT_EQ(f.PytajText.caption, U("EWA"));
    model.PressButton(f.AnulujBtn);
    // ... and the current person is still the one the original stored.
    Key(keys::F(12));
    EXPECT_EQ(f.D1.caption, U("05-03-75"));
    EXPECT_EQ(model.personName(), U("JAN KOWALSKI"));
    EXPECT_EQ(Profile(), expected);
}

// Without a birth date the list closes and the window says so where it says
// everything else, with the button it names in reach.
TEST_F(PersonsDialogTest, ZapiszWithoutBirthDateSaysSoInTheWindowAndStoresNothing) {
    // A birth date can be missing in two ways: none was entered yet, or one was entered and F9
    // cleared it. The first round needs the window as it starts, with no date entered, so it has
    // to run before the other.
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        if (cleared) {
            ASSERT_TRUE(PutProfile(kListProfile));
            EnterBirthDate(U("15 6 1975"));
            Key(keys::F(9));
        }
        const QByteArray before = Profile();
        // The name differs from the one typed in the dialog, so a refused save that still took
        // over the typed name would show.
        WindowModelTestAccess::SetPersonName(model, U("STARY"));
        ASSERT_TRUE(Run([](PersonsDialog& d) {
            d.Select(4);
            d.TypeName(U("Nowy"));
            d.Click(d.form().Command3D1);
            EXPECT_TRUE(d.closed);
        }));
        // The dialog closes although nothing was saved, and the message is in the window itself.
        // No message box may appear, which the check on platform.boxes holds.
        EXPECT_EQ(Message(), kNoBirthDateMessage);
        EXPECT_TRUE(model.screen().messageShown);
        EXPECT_EQ(Profile(), before);
        EXPECT_EQ(model.personName(), U("STARY"));
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_TRUE(f.D1Btn.enabled);
    }
}

// Otwórz ends where loading the person ends: the same window, whatever the
// slot holds.
TEST_F(PersonsDialogTest, OtworzMakesTheSlotTheCurrentPersonAsLoadingDoes) {
    // birth, weekday and name are what the profile stores, and d2 is the computation date the
    // window must show once the person is there.
    struct Case {
        const char* what;
        const char* birth;
        const char* weekday;
        const char* name;
        const char* d2;
    } cases[] = {
        {"a person", "29-02-60", "Poniedziałek", "JÓZEF ĆMA", "01-01-2000"},
        {"a four-digit year", "01-01-1601", "Poniedziałek", "EWA", "01-01-2000"},
        {"no name", "15-06-75", "Niedziela", "", "01-01-2000"},
        // The readout's own rules then move the computation date.
        {"a birth date after today", "02-01-2000", "Niedziela", "JUTRO", "02-01-2000"},
        {"a birth date that is no date", "abc", "Wtorek", "JAN", "01-01-2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both routes start from the same window, with other dates, another name and an old
        // message. Whatever a route fails to replace then stays behind as a visible difference,
        // and the second route cannot profit from what the first one left.
        const auto prepare = [&] {
            EnterDates(U("3 3 1933"), U("4 4 1944"));
            WindowModelTestAccess::SetPersonName(model, U("KTOŚ"));
            WindowModelTestAccess::ShowMessage(model, U("stara wiadomość"));
        };
        // The same person is written twice, under the keys without a number for F12 and under slot
        // 7 for Otwórz, so both read equal data. Each case overwrites the six values of the case
        // before.
        ASSERT_TRUE(WriteProfileStrings(profile, u"Kalvo",
                                        {{QStringLiteral("Data"), U(c.birth)},
                                         {U("DzieńTygodnia"), U(c.weekday)},
                                         {QStringLiteral("Osoba"), U(c.name)},
                                         {QStringLiteral("Data7"), U(c.birth)},
                                         {U("DzieńTygodnia7"), U(c.weekday)},
                                         {QStringLiteral("Osoba7"), U(c.name)}}));
        const QByteArray stored = Profile();
        prepare();
        Key(keys::F(12));
        // The state after F12 is the measure. It is kept as a string, because the second prepare
        // changes the window again.
        const std::string loaded = State();

        prepare();
        ASSERT_TRUE(Run([](PersonsDialog& d) {
            d.Select(7);
            ASSERT_TRUE(d.form().Command3D2.enabled);
            d.Click(d.form().Command3D2);
            EXPECT_TRUE(d.closed);
        }));
        EXPECT_EQ(State(), loaded);
        EXPECT_EQ(f.D1.caption, U(c.birth));
        // The weekday is the stored text and is not worked out from the date: "abc" is no date,
        // and its Wtorek is shown all the same.
        EXPECT_EQ(f.DT1.caption, U(c.weekday));
        EXPECT_EQ(model.personName(), U(c.name));
        // The computation date leaves 04-04-1944 for the test's today, 01-01-2000. A birth date of
        // 02-01-2000 is later than that, so the computation date moves on to 02-01-2000.
        EXPECT_EQ(f.D2.caption, U(c.d2));
        EXPECT_EQ(Profile(), stored);  // opening writes nothing
    }
}

TEST_F(PersonsDialogTest, EmptySlotCannotBeOpened) {
    ASSERT_TRUE(PutProfile(kListProfile));
    EnterBirthDate(U("15 6 1975"));
    const std::string before = State();
    // Slots 1 and 8 have no keys at all, and slot 3 has a name but no birth date. All three count
    // as empty.
    for (int slot : {1, 3, 8}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            d.Select(slot);
            EXPECT_FALSE(d.form().Command3D2.enabled);
            // The click on the disabled button and the direct call are both refused. The list
            // stays open, and the outcome is still Cancelled when the script ends, so the window
            // takes nothing over.
            d.Click(d.form().Command3D2);
            d.Otworz();
            EXPECT_FALSE(d.closed);
            EXPECT_EQ(d.outcome, PersonsDialog::Outcome::Cancelled);
        }));
        EXPECT_EQ(State(), before);
    }
    EXPECT_EQ(Profile(), kListProfile);
}

TEST_F(PersonsDialogTest, AnulujEscapeAndTheCloseButtonChangeNothing) {
    ASSERT_TRUE(PutProfile(kListProfile));
    EnterBirthDate(U("15 6 1975"));
    WindowModelTestAccess::SetPersonName(model, U("ANNA NOWAK"));
    const std::string before = State();
    // Command3D3 is clicked, "close" asks the dialog to close, and "script ends" leaves it without
    // closing. The other names are the controls on which Escape is pressed, with "the dialog" for
    // a key that belongs to no control.
    const char* ways[] = {"Command3D3", "Text1",      "Command3D1", "Command3D2", "Option3D2",
                          "Option3D7",  "the dialog", "close",      "script ends"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(Run([&](PersonsDialog& d) {
            // A new name and another slot are set before leaving, so there is something that could
            // wrongly be kept.
            d.TypeName(U("Ktoś Inny"));
            d.Select(2);
            const std::string w = way;
            if (w == "Command3D3") {
                d.Click(d.form().Command3D3);
            } else if (w == "close") {
                d.CloseRequest();
            } else if (w != "script ends") {
                int ch = keys::kEscape;
                // A null control means the key came to the dialog itself. A key that was used
                // comes back as 0, so that no control acts on it afterwards.
                d.KeyPress(w == "the dialog" ? nullptr : FindControl(d.form(), way), ch);
                EXPECT_EQ(ch, 0);
            }
            EXPECT_EQ(d.closed, w != "script ends");
            if (d.closed) {
                // A closed dialog takes nothing more.
                d.Click(d.form().Command3D1);
                // Otwórz and Zapisz would both have an effect if a closed dialog still took them:
                // slot 2 holds a person, and a birth date is entered that could be stored. The
                // checks on State and Profile after Run would show it.
                d.Click(d.form().Command3D2);
                d.Zapisz();
            }
            EXPECT_EQ(d.outcome, PersonsDialog::Outcome::Cancelled);
        }));
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Profile(), kListProfile);
    }
}

TEST_F(PersonsDialogTest, EnterMovesTheFocusOnFromTheNameAndTheSlotsAndPressesAButton) {
    ASSERT_TRUE(PutProfile(kListProfile));
    WindowModelTestAccess::SetPersonName(model, U("ANNA NOWAK"));  // slot 2: Otwórz enabled
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        // From the name to the first button, and along the slots round to
        // the name again.
        struct Step {
            // The starting points are addresses of controls in this dialog's form, so the table
            // can only be built inside the script.
            const Control* from;
            const char* to;
        };
        const Step steps[] = {
            {&d.form().Text1, "Command3D1"},
            {&d.form().Option3D1, "Option3D2"},
            {&d.form().Option3D7, "Option3D8"},
            {&d.form().Option3D8, "Text1"},
        };
        for (const Step& step : steps) {
            d.focus = step.from;
            // Each move must raise focusRequest by exactly one, so a move of the focus without a
            // request, or a request made twice, fails.
            const int request = d.focusRequest;
            int ch = keys::kEnter;
            d.KeyPress(d.focus, ch);
            EXPECT_EQ(ch, 0);
            EXPECT_EQ(d.focusRequest, request + 1);
            EXPECT_STREQ(d.focus->design->name, step.to);
        }
        // Other keys are the control's own; keys for controls of another
        // form are not the dialog's.
        int ch = 'a';
        d.KeyPress(&d.form().Text1, ch);
        EXPECT_EQ(ch, 'a');
        // A control that is not part of the form keeps its key: Escape comes back unchanged and
        // the dialog stays open. With a null control the same key would close it.
        Control stranger;
        ch = keys::kEscape;
        d.KeyPress(&stranger, ch);
        EXPECT_EQ(ch, keys::kEscape);
        EXPECT_FALSE(d.closed);
        // Enter on Anuluj presses it.
        d.focus = &d.form().Command3D3;
        ch = keys::kEnter;
        d.KeyPress(d.focus, ch);
        EXPECT_EQ(ch, 0);
        EXPECT_TRUE(d.closed);
        EXPECT_EQ(d.outcome, PersonsDialog::Outcome::Cancelled);
    }));
}

TEST_F(PersonsDialogTest, AltOOpensTheListOnTheReadoutScreenOnly) {
    EnterBirthDate(U("15 6 1975"));
    // Not with another modifier, nor the letter alone.
    for (int shift : {0, keys::kShift, keys::kCtrl, keys::kAlt | keys::kShift}) Key('O', shift);
    EXPECT_EQ(platform.personsRuns, 0);

    // It takes the pop-up and the message down first, and the window shows
    // that under the dialog.
    WindowModelTestAccess::ShowMessage(model, U("wiadomość"));
    WindowModelTestAccess::ShowHelp(model, U("pomoc"));
    bool shownBare = false;
    // The value is set anew at every repaint, so it tells what the last one before the dialog
    // showed. It stays false if the window was not repainted at all, and the check inside the
    // script then fails.
    platform.onRepaint = [&] { shownBare = !f.KomunikatPanel.visible && !f.Inne.visible; };
    ASSERT_TRUE(Run([&](PersonsDialog& d) {
        EXPECT_TRUE(shownBare);
        EXPECT_EQ(Message(), QString());
        EXPECT_EQ(PopUp(), QString());
        d.Anuluj();
    }));
    // The function refers to shownBare, a local of this test, while the platform belongs to the
    // fixture and lives longer.
    platform.onRepaint = nullptr;

    // Not on the summary or the chart screen.
    Key(keys::F(5));
    ASSERT_EQ(model.screen().view, ViewMode::Summary);
    Key('O', keys::kAlt);
    Key(keys::F(6));
    ASSERT_EQ(model.screen().view, ViewMode::Chart);
    // The chart has its own way in for keys, so Alt+O is tried there and on the window. Enter then
    // leads back to the readout, and the count is still the 1 from the Run above.
    ChartKey('O', keys::kAlt);
    Key('O', keys::kAlt);
    KeyPress(nullptr, keys::kEnter);
    ASSERT_EQ(model.screen().view, ViewMode::Readout);
    EXPECT_EQ(platform.personsRuns, 1);

    // Not over a question or the exit question.
    model.PressButton(f.D2Btn);
    // With the question open the key is tried twice, once on the window and once in the question's
    // own text field. The exit question after it is answered with Nie, so the window stays open
    // for the steps that follow.
    Key('O', keys::kAlt);
    model.KeyDown(&f.PytajText, 'O', keys::kAlt);
    model.PressButton(f.AnulujBtn);
    model.PressButton(f.WyjscieBtn);
    ASSERT_TRUE(model.exitQuestionOpen());
    Key('O', keys::kAlt);
    model.PressButton(f.NieBtn);
    EXPECT_EQ(platform.personsRuns, 1);

    // With the instructions up it opens, and they go.
    model.PressButton(f.PomocBtn);
    ASSERT_TRUE(model.screen().helpMode);
    ASSERT_TRUE(Run([](PersonsDialog& d) { d.Anuluj(); }));
    // The instructions go when the list opens, and leaving it with Anuluj does not bring them
    // back.
    EXPECT_FALSE(model.screen().helpMode);
    EXPECT_FALSE(platform.quit);
}

TEST_F(PersonsDialogTest, CentredOnTheMainWindow) {
    platform.position = {1500, 900};
    platform.outerSize = {8295, 4755};
    // The dialog with its frame is 6360 wide and 3690 high. Across, 8295 - 6360 = 1935, half of it
    // in whole numbers 967, so x is 2467. Down, 4755 - 3690 = 1065, half of it 532, so y is 1432.
    ASSERT_TRUE(Run([](PersonsDialog& d) {
        // The frame as the main window's: 120 wide, 435 high.
        EXPECT_EQ(d.position.x, 1500 + (8295 - (6240 + 120)) / 2);
        EXPECT_EQ(d.position.y, 900 + (4755 - (3255 + 435)) / 2);
        d.Anuluj();
    }));
}

TEST_F(PersonsDialogTest, CommandLinePlatformCancelsUnlessScripted) {
    ASSERT_TRUE(PutProfile(kListProfile));
    Clock clock;
    HeadlessPlatform headless(clock, platform.programPath);
    // A second window on the platform of the command line, with the same program path, so that it
    // reads the profile written above.
    WindowModel other(headless);
    ASSERT_TRUE(other.Load());
    other.KeyDown(nullptr, 'O', keys::kAlt);
    // Without a script the list counts as cancelled, so no person is taken over and the birth date
    // stays empty.
    EXPECT_EQ(other.form().D1.caption, QString());
    headless.personsScript = [](PersonsDialog& d) {
        d.Select(2);
        d.Otworz();
    };
    other.KeyDown(nullptr, 'O', keys::kAlt);
    // The date is shown as it is stored, with its four-digit year, and is not shortened to
    // 29-02-60.
    EXPECT_EQ(other.form().D1.caption, U("29-02-1960"));
    EXPECT_EQ(other.personName(), U("ANNA NOWAK"));
    EXPECT_EQ(Profile(), kListProfile);
}

TEST(UsersLayout, ControlTableAndLayoutAgreeAndEveryControlLiesInItsContainer) {
    const auto controls = UzytkownicyControls();
    const auto layout = [&](std::size_t i) -> const ControlDesign& { return controls[i].design; };
    Uzytkownicy form = MakeUzytkownicy();
    // Holds the controls already passed, by name. A container must be in it before its contents
    // are checked, so the table has to list each panel ahead of the controls inside it.
    std::map<std::string, const ControlDesign*> seen;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].name);
        // The table names the form's member by a pointer to member, which ties the entry, the
        // control in the form and the result of FindControl to one another. The addresses are
        // compared, so a copy with equal values would not do.
        const Control& c = form.*(controls[i].member);
        EXPECT_STREQ(controls[i].name, layout(i).name);
        EXPECT_EQ(c.design, &layout(i));
        EXPECT_EQ(FindControl(form, controls[i].name), &c);
        // emplace reports false for a name already there, so no two controls can share a name.
        // FindControl could only ever reach one of them.
        EXPECT_TRUE(seen.emplace(controls[i].name, &layout(i)).second);
        // Positions count from the container's corner, so the limits are the container's width and
        // height, or the dialog's client area for a control without one.
        int width = kUzytkownicyClientWidth, height = kUzytkownicyClientHeight;
        if (layout(i).container != nullptr) {
            ASSERT_TRUE(seen.count(layout(i).container));
            width = seen[layout(i).container]->width;
            height = seen[layout(i).container]->height;
        }
        EXPECT_GE(c.left, 0);
        EXPECT_GE(c.top, 0);
        EXPECT_LE(c.left + c.width, width);
        EXPECT_LE(c.top + c.height, height);
    }
    EXPECT_EQ(FindControl(form, "Nic"), nullptr);
    EXPECT_STREQ(kUzytkownicyCaption, "Użytkownicy");
    EXPECT_EQ(form.Command3D1.caption, U("Zapisz"));
    EXPECT_EQ(form.Command3D2.caption, U("Otwórz"));
    EXPECT_EQ(form.Command3D3.caption, U("Anuluj"));
    EXPECT_EQ(form.Text1.caption, U("Imię Nazwisko"));
    EXPECT_EQ(form.Text1.design->kind, ControlKind::TextBox);
    for (int n = 1; n <= kPersonSlots; ++n) {
        const Control& o = SlotOption(form, n);
        EXPECT_EQ(o.caption, U("Pusty"));
        EXPECT_EQ(o.design->kind, ControlKind::OptionButton);
        EXPECT_STREQ(o.design->container, "Panel3D2");  // one group
        EXPECT_EQ(o.name(), QStringLiteral("Option3D%1").arg(n));
        if (n > 1) {
            // Strictly greater: each option begins below the end of the one before, with a gap, so
            // the rows neither overlap nor touch, and slot numbers run from top to bottom.
            EXPECT_GT(o.top, SlotOption(form, n - 1).top + SlotOption(form, n - 1).height);
        }
    }
}

}  // namespace
}  // namespace kalvenrum::testing
