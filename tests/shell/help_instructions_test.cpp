// The instructions of PomocBtn, the help text file opened from them, and the
// notices of Freeware, WersjaLabel and Logo.
#include "tests/support/files.h"
#include "tests/support/model_fixture.h"
#include "tests/support/window_model_access.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace kalvenrum::testing {
namespace {

// Presses the controls of a started window model and checks the pop-up, the message panel and the
// editor starts recorded by the fake platform. The fixture lays a real help file in a temporary
// folder, so deleting it is enough to reach the missing-file answers. ShowInstructions brings the
// model into help mode, where a press on the pop-up may open the file, close the instructions or
// report a fault; outside help mode the same press just takes the text down. The notices share
// that pop-up, so their tests also watch its alignment. This text is compared whole, so its
// spacing counts too.
const QString kInstructions =
    QStringList{
        U("                 ---   I N S T R U K C J A   ---"),
        U(""),
        U("Naciśnij przycisk 'Data urodzenia' i podaj datę."),
        U("Program automatycznie wyliczy biorytm."),
        U(""),
        U("Szczegóły po naciśnięciu na 'Podsumuj'."),
        U(""),
        U("Strzałka w lewo - dzień poprzedni."),
        U("Strzałka w prawo - dzień następny."),
        QString(74, QLatin1Char('-')),
        U("PRAWY przycisk myszy - szczegółowy opis programu."),
        U(""),
        U("LEWY przycisk myszy - opuszczenie INSTRUKCJI."),
        U(""),
        U("                  Wybór należy do Ciebie !!!"),
    }
        .join(QStringLiteral("\r\n"));

// Compared whole with the message, so the leading line break and the absence of a final full stop
// both count.
const QString kEditorMissing = U("\r\nBRAK NOTEPAD.EXE !!!\r\n\r\nNie mogę znaleźć pliku Notatnika");
const QString kNoMemory = U("\r\nBRAK PAMIĘCI !!!\r\nZa mało wolnej pamięci\r\ndo załadowania pliku pomocy !");

// Takes the name without its extension and adds .TXT itself: "A.B" gives "BRAK A.B.TXT !!!".
QString MissingFile(const char* name) {
    return U("\r\nBRAK ") + U(name) + U(".TXT !!!\r\n\r\nNie mogę znaleźć pliku Pomocy.");
}

// A started window whose program lies in a folder of its own, with its help
// file beside it.
class InstructionsTest : public CommandsTest {
protected:
    // The program path and the help file must be in place before the base SetUp starts the window,
    // so that the model's paths point into this folder. A failed ASSERT in SetUp keeps the test
    // body from running.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        platform.programPath = folder.filePath(QStringLiteral("kalvenrum"));
        ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("kalvenrum.TXT")), "POMOC\r\n"));
        CommandsTest::SetUp();
    }
    // Returns false if there was no file to remove; callers assert on it, since a file left behind
    // would turn their case into the ordinary one.
    [[nodiscard]] bool RemoveHelpFile() { return QFile::remove(model.paths().helpFile); }
    // Returns an AssertionResult so that a failing ASSERT_TRUE prints the text really shown. It
    // may be called while the instructions are already up, as the loops below do.
    [[nodiscard]] ::testing::AssertionResult ShowInstructions() {
        model.PressButton(f.PomocBtn);
        if (PopUp() == kInstructions) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Pomoc shows \"" << PopUp().toStdString() << "\"";
    }

    // The folder is deleted with the fixture, together with whatever a test put into it.
    QTemporaryDir folder;
};

TEST_F(InstructionsTest, PomocShowsTheInstructionsLeftAlignedAndTakesTheMessageDown) {
    WindowModelTestAccess::ShowMessage(model, U("\r\nstary komunikat"));
    model.PressButton(f.PomocBtn);
    EXPECT_EQ(PopUp(), kInstructions);
    EXPECT_EQ(f.InneLabel.align, Align::Left);
    EXPECT_TRUE(model.screen().helpMode);
    EXPECT_FALSE(model.screen().messageShown);
    EXPECT_FALSE(f.KomunikatPanel.visible);
    // A shown message hides the logo, so its return shows that the message was really taken down
    // and not just covered.
    EXPECT_TRUE(f.Logo.visible);
    EXPECT_FALSE(f.PomocBtn.pressed);
}

// Outside help mode these controls put their own text into the same pop-up. While the instructions
// are up they must leave both the text and its left alignment alone, and so must mouse moves over
// the pop-up.
TEST_F(InstructionsTest, InstructionsStayWhileTheReadoutsAndNoticesArePressed) {
    ASSERT_TRUE(ShowInstructions());
    for (const Control* c : {&f.D1, &f.FizProcent, &f.EmoZnak, &f.Freeware, &f.WersjaLabel, &f.Logo}) {
        model.MouseDown(*c, keys::kLeftButton, 0, 10, 10);
        EXPECT_EQ(PopUp(), kInstructions) << c->name().toStdString();
    }
    model.MouseMove(f.InneLabel, 0, 0, 5, 5);
    model.MouseMove(f.Inne, 0, 0, 5, 5);
    EXPECT_EQ(PopUp(), kInstructions);
    EXPECT_EQ(f.InneLabel.align, Align::Left);
}

TEST_F(InstructionsTest, RightPressOpensTheHelpFileAndTheInstructionsStay) {
    for (const Control* panel : {&f.Inne, &f.InneLabel}) {
        // Cleared in each round, so the comparison below means exactly one start per press, on the
        // panel as well as on its label.
        platform.editorStarts.clear();
        ASSERT_TRUE(ShowInstructions());
        model.MouseDown(*panel, keys::kRightButton, 0, 10, 10);
        EXPECT_EQ(platform.editorStarts, std::vector<QString>{folder.filePath(QStringLiteral("kalvenrum.TXT"))});
        EXPECT_EQ(PopUp(), kInstructions);
        EXPECT_TRUE(model.screen().helpMode);
        EXPECT_FALSE(model.screen().messageShown);
    }
}

TEST_F(InstructionsTest, LeftPressClosesTheInstructionsAndTheReadoutsSpeakAgain) {
    ASSERT_TRUE(ShowInstructions());
    model.MouseDown(f.InneLabel, keys::kLeftButton, 0, 10, 10);
    EXPECT_EQ(PopUp(), QString());
    EXPECT_FALSE(f.Inne.visible);
    EXPECT_FALSE(model.screen().helpMode);
    EXPECT_TRUE(platform.editorStarts.empty());
    // The readout answering with its own text is the proof that help mode has ended; in help mode
    // the same press changes nothing.
    model.MouseDown(f.D1, keys::kLeftButton, 0, 10, 10);
    EXPECT_TRUE(PopUp().startsWith(U("Tutaj pojawia się data urodzenia.")));
    EXPECT_EQ(f.InneLabel.align, Align::Center);
}

TEST_F(InstructionsTest, OtherButtonsLeaveTheInstructionsUp) {
    // 0 and 7 cover button values that are neither left nor right; like the middle button they
    // must neither open the file nor close the instructions.
    for (int button : {keys::kMiddleButton, 0, 7}) {
        ASSERT_TRUE(ShowInstructions());
        model.MouseDown(f.Inne, button, 0, 10, 10);
        EXPECT_EQ(PopUp(), kInstructions) << button;
        EXPECT_TRUE(model.screen().helpMode) << button;
    }
    EXPECT_TRUE(platform.editorStarts.empty());
}

// Without the file the button no longer matters: even a left press, which otherwise just closes
// the instructions, ends in the message. Help mode is left in each case, so ShowInstructions has
// to open it again for the next button.
TEST_F(InstructionsTest, AnyPressWithoutTheHelpFileNamesTheMissingFile) {
    ASSERT_TRUE(RemoveHelpFile());
    for (int button : {keys::kLeftButton, keys::kRightButton, keys::kMiddleButton}) {
        ASSERT_TRUE(ShowInstructions());
        model.MouseDown(f.InneLabel, button, 0, 10, 10);
        EXPECT_EQ(PopUp(), QString()) << button;
        EXPECT_FALSE(model.screen().helpMode) << button;
        EXPECT_EQ(Message(), MissingFile("kalvenrum")) << button;
        EXPECT_TRUE(model.screen().messageShown);
    }
    EXPECT_TRUE(platform.editorStarts.empty());
}

TEST_F(InstructionsTest, MissingFileIsNamedAfterTheProgramFile) {
    struct Case {
        const char* program;
        const char* named;
    };
    // A folder where the help file should be is no help file.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("K.B.TXT")));
    // The part after the last dot is dropped and the rest keeps its dots and its case: "A.B.EXE"
    // becomes "A.B". The third case leads to K.B.TXT, the folder made above, and must still be
    // reported as missing.
    for (const Case c : {Case{"A.B.EXE", "A.B"}, Case{"kalvo16.exe", "kalvo16"}, Case{"K.B.x", "K.B"}}) {
        // The paths of the running model are replaced directly, which saves starting a window for
        // each program name.
        WindowModelTestAccess::Paths(model) = CompanionPathsFor(folder.filePath(U(c.program)));
        ASSERT_TRUE(ShowInstructions());
        model.MouseDown(f.Inne, keys::kRightButton, 0, 10, 10);
        EXPECT_EQ(Message(), MissingFile(c.named)) << c.program;
    }
    EXPECT_TRUE(platform.editorStarts.empty());
}

// NotFound and NoMemory each have a message, which replaces the instructions. Failed has none, so
// the instructions stay up and help mode stays on.
TEST_F(InstructionsTest, EditorThatCannotStartIsReported) {
    struct Case {
        Platform::EditorStart answer;
        QString message;  // empty: nothing is shown and the instructions stay
    };
    const Case cases[] = {
        {Platform::EditorStart::NotFound, kEditorMissing},
        {Platform::EditorStart::NoMemory, kNoMemory},
        {Platform::EditorStart::Failed, QString()},
    };
    for (const Case& c : cases) {
        // Takes down the message of the round before; the last case expects an empty one and would
        // otherwise find the old text.
        WindowModelTestAccess::HideMessage(model);
        platform.editorAnswer = c.answer;
        ASSERT_TRUE(ShowInstructions());
        model.MouseDown(f.Inne, keys::kRightButton, 0, 10, 10);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(PopUp(), c.message.isEmpty() ? kInstructions : QString());
        EXPECT_EQ(model.screen().helpMode, c.message.isEmpty() ? 1 : 0);
    }
    // Each attempt is recorded, also when the editor could not start.
    EXPECT_EQ(platform.editorStarts.size(), 3u);
}

TEST_F(InstructionsTest, PressOnAnOrdinaryTextTakesItDownWithoutLookingForTheFile) {
    // With the file gone, a press that looked for it would bring up the missing-file message, so
    // the empty message below shows that it did not look.
    ASSERT_TRUE(RemoveHelpFile());
    for (int button : {keys::kLeftButton, keys::kRightButton}) {
        model.MouseDown(f.D2, keys::kLeftButton, 0, 10, 10);
        ASSERT_FALSE(PopUp().isEmpty());
        model.MouseDown(f.Inne, button, 0, 10, 10);
        EXPECT_EQ(PopUp(), QString());
        EXPECT_EQ(Message(), QString());
    }
    EXPECT_TRUE(platform.editorStarts.empty());
}

// Three ways out of help mode besides the mouse. A command such as D1Btn closes the instructions
// by itself, so nobody has to close them first.
TEST_F(InstructionsTest, EnterEscAndCommandsCloseTheInstructions) {
    for (int ch : {keys::kEnter, keys::kEscape}) {
        ASSERT_TRUE(ShowInstructions());
        KeyPress(nullptr, ch);
        EXPECT_EQ(PopUp(), QString()) << ch;
        EXPECT_FALSE(model.screen().helpMode) << ch;
    }
    ASSERT_TRUE(ShowInstructions());
    model.PressButton(f.D1Btn);
    EXPECT_EQ(PopUp(), QString());
    EXPECT_FALSE(model.screen().helpMode);
}

TEST_F(InstructionsTest, TakClosesTheEditorBeforeTheProgramEnds) {
    ASSERT_TRUE(ShowInstructions());
    model.MouseDown(f.Inne, keys::kRightButton, 0, 10, 10);
    model.PressButton(f.WyjscieBtn);
    // Asking must leave the editor running, since the answer may still be Nie.
    EXPECT_EQ(platform.editorCloses, 0);
    model.PressButton(f.TakBtn);
    EXPECT_EQ(platform.editorCloses, 1);
    // Counting the close is not enough: it must come before the quit, and the platform notes that
    // order.
    EXPECT_TRUE(platform.editorClosedBeforeQuit);
    EXPECT_TRUE(platform.quit);
}

TEST_F(InstructionsTest, NieLeavesTheEditorAlone) {
    model.PressButton(f.WyjscieBtn);
    model.PressButton(f.NieBtn);
    EXPECT_EQ(platform.editorCloses, 0);
    EXPECT_FALSE(platform.quit);
}

// ===== Notices ==============================================================

QStringList SplitLines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

TEST_F(InstructionsTest, FreewareAndAboutAreLeftAlignedAndTheNextTextCentred) {
    for (const Control* c : {&f.Freeware, &f.WersjaLabel}) {
        model.MouseDown(*c, keys::kLeftButton, 0, 10, 10);
        EXPECT_FALSE(PopUp().isEmpty()) << c->name().toStdString();
        EXPECT_EQ(f.InneLabel.align, Align::Left) << c->name().toStdString();
        // Both flags are expected to be false even while the notice is up, so they cannot be used
        // to tell whether it is shown.
        EXPECT_FALSE(model.screen().freewareShown);
        EXPECT_FALSE(model.screen().aboutShown);
        model.MouseUp(*c, keys::kLeftButton, 0, 10, 10);
        EXPECT_EQ(PopUp(), QString());
        // InneLabel serves all these texts, so the left alignment of a notice must not carry over
        // to the next one, which is centred.
        model.MouseDown(f.DT1, keys::kLeftButton, 0, 10, 10);
        EXPECT_EQ(f.InneLabel.align, Align::Center);
        model.MouseUp(f.DT1, keys::kLeftButton, 0, 10, 10);
    }
}

TEST_F(InstructionsTest, RightPressOnTheNoticesShowsNothing) {
    for (const Control* c : {&f.Freeware, &f.WersjaLabel, &f.Logo}) {
        // Shift is tried as well because it changes what a left press on the logo shows; with the
        // right button it must make no difference.
        for (int shift : {0, keys::kShift}) {
            model.MouseDown(*c, keys::kRightButton, shift, 10, 10);
            EXPECT_EQ(PopUp(), QString()) << c->name().toStdString();
        }
    }
}

TEST_F(InstructionsTest, FreewareNoticeHasFourNumberedPoints) {
    model.MouseDown(f.Freeware, keys::kMiddleButton, 0, 10, 10);
    const QStringList lines = SplitLines(PopUp());
    // Fatal, because the lines are indexed below: a heading, an empty line and two lines for each
    // of four points make 10.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_FALSE(lines[0].trimmed().isEmpty());
    EXPECT_EQ(lines[1], QString());
    for (int n = 1; n <= 4; ++n) {
        const QString& point = lines[2 * n];
        const QString& more = lines[2 * n + 1];
        // A no-break space follows the bracket, so an ordinary space there fails. These three
        // characters are the whole prefix, and the size check below asks for at least two more.
        EXPECT_TRUE(point.startsWith(QString::number(n) + QLatin1Char(')') + QChar(0x00A0))) << point.toStdString();
        EXPECT_GT(point.size(), 4);
        // The second line of a point is indented by exactly five spaces: five are required and the
        // sixth character must be something else.
        EXPECT_TRUE(more.startsWith(QString(5, QLatin1Char(' ')))) << more.toStdString();
        EXPECT_NE(more.at(5), QLatin1Char(' ')) << more.toStdString();
    }
}

// Fixes the headings, the empty line and the 48-dash rules, but of the details between them it
// asks just that they are not blank. Their wording can change freely as long as the text keeps its
// 12 lines.
TEST_F(InstructionsTest, AboutTextHasTheAddressStructure) {
    model.MouseDown(f.WersjaLabel, keys::kLeftButton, 0, 10, 10);
    const QStringList lines = SplitLines(PopUp());
    ASSERT_EQ(lines.size(), 12);
    const QString rule(48, QLatin1Char('-'));
    EXPECT_EQ(lines[0], U("MÓJ ADRES:"));
    EXPECT_EQ(lines[1], QString());
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(lines[i].trimmed().isEmpty()) << i;
    EXPECT_EQ(lines[6], rule);
    EXPECT_EQ(lines[7], U("E-MAIL:"));
    EXPECT_FALSE(lines[8].trimmed().isEmpty());
    EXPECT_EQ(lines[9], rule);
    EXPECT_EQ(lines[10], U("WWW:"));
    EXPECT_FALSE(lines[11].trimmed().isEmpty());
}

TEST_F(InstructionsTest, LogoShowsTheGreetingWithShiftAloneAndTheDedicationOtherwise) {
    struct Case {
        int shift;
        int lines;
    };
    // Shift has to be the sole modifier for the three-line greeting; with Ctrl added, with Alt or
    // with no key at all the six-line dedication comes up.
    for (const Case c : {Case{keys::kShift, 3}, Case{0, 6}, Case{keys::kShift | keys::kCtrl, 6}, Case{keys::kAlt, 6}}) {
        model.MouseDown(f.Logo, keys::kLeftButton, c.shift, 10, 10);
        const QStringList lines = SplitLines(PopUp());
        ASSERT_EQ(lines.size(), c.lines) << c.shift;
        EXPECT_EQ(f.InneLabel.align, Align::Center);
        if (c.lines == 3) {
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Kalvenrum ")));
            EXPECT_EQ(lines[1], QString(35, QLatin1Char('-')));
            EXPECT_FALSE(lines[2].isEmpty());
        } else {
            for (int empty : {1, 4}) EXPECT_EQ(lines[empty], QString()) << c.shift;
            for (int full : {0, 2, 3, 5}) EXPECT_FALSE(lines[full].isEmpty()) << c.shift;
        }
        // Released without modifiers whatever the press had, so letting go of Shift before the
        // mouse button still takes the text down.
        model.MouseUp(f.Logo, keys::kLeftButton, 0, 10, 10);
        EXPECT_EQ(PopUp(), QString());
    }
}

TEST_F(InstructionsTest, NoticesAreWindows1250AndNameNoHost) {
    const QRegularExpression host(QStringLiteral("@|://|\\bwww\\.|\\w\\.(org|com|net|pl|eu|io)\\b"));
    for (const Control* c : {&f.Freeware, &f.WersjaLabel, &f.Logo}) {
        // The round with Shift is what brings the logo's greeting under the check besides its
        // dedication.
        for (int shift : {0, keys::kShift}) {
            model.MouseDown(*c, keys::kLeftButton, shift, 10, 10);
            const QString text = PopUp();
            // A new encoder for each text, so an error in one is not carried over to the next.
            QStringEncoder encoder("windows-1250");
            const QByteArray bytes = encoder.encode(text);
            EXPECT_FALSE(encoder.hasError()) << text.toStdString();
            // Windows-1250 uses one byte per character, so the encoded text must be as long as the
            // original.
            EXPECT_EQ(bytes.size(), text.size());
            EXPECT_FALSE(host.match(text).hasMatch()) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace kalvenrum::testing
