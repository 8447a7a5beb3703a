// The conversion dialog Standard run from the window model with scripted
// users: opening, the option buttons, Escape and the close button, Enter,
// Konwersja with its questions and error boxes.
#include "tests/support/conversion_dialog_fixture.h"
#include "tests/support/empty_root.h"
#include "tests/support/fifo.h"
#include "tests/support/full_device.h"

#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "core/export/report.h"
#include "core/io/posix_file.h"
#include "shell/headless_platform.h"
#include "shell/keys.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/window_model_access.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kalvenrum::testing {
namespace {

using ConversionDialog = ConversionDialogTest;

TEST_F(ConversionDialog, FirstReportProposesThePrinterFileBesideItInMazovia) {
    // The expectations in the script would pass silently if it never ran; the pointer proves that
    // it did. It is only compared with null afterwards, as the dialog may be gone by then.
    StandardDialog* seen = nullptr;
    Run([&](StandardDialog& d) {
        seen = &d;
        EXPECT_EQ(d.form().Text1.caption, report);
        EXPECT_EQ(d.form().Text2.caption, dir.path() + QStringLiteral("/KALVO.PRN"));
        EXPECT_FALSE(d.form().Option3D5.pressed);
        EXPECT_TRUE(d.form().Option3D6.pressed);
        EXPECT_FALSE(d.form().Option3D7.pressed);
        EXPECT_EQ(d.SelectedStandard, 2);
        EXPECT_EQ(d.focus, &d.form().Text2);
        d.Click(d.form().Command3D1);
    });
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(platform.dialogRuns, 1);
    EXPECT_EQ(model.report().charStandard, 2);
    EXPECT_EQ(model.report().destinationName, dir.path() + QStringLiteral("/KALVO.PRN"));
    EXPECT_EQ(ReadFile(model.report().destinationName), ConvertText(ReportText(), kStandardMazovia));
    EXPECT_EQ(ReadFile(report), ReportText());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.beeps, 0);
}

// Standards 1 to 3 have an option button and are proposed again. The values 4, 5 and 0 have none
// and fall back to 2, so a report left in Windows text brings up Mazovia next time.
TEST_F(ConversionDialog, StandardOfThePreviousReportIsProposed) {
    struct Case {
        int before;
        int proposed;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WindowModelTestAccess::Report(model).charStandard = c.before;
        Run([&](StandardDialog& d) {
            EXPECT_EQ(d.SelectedStandard, c.proposed);
            EXPECT_EQ(d.ShownStandard(), c.proposed);
            EXPECT_EQ(d.form().Option3D5.pressed, c.proposed == 1);
            EXPECT_EQ(d.form().Option3D6.pressed, c.proposed == 2);
            EXPECT_EQ(d.form().Option3D7.pressed, c.proposed == 3);
            d.Click(d.form().Command3D1);
        });
        // The button converts in the proposed standard, so a start from 5 ends with 2 in the
        // model.
        EXPECT_EQ(model.report().charStandard, c.proposed);
    }
}

// The three runs share one model, and the standard each leaves behind sets the proposal of the
// next: converting leaves 1, so Option3D5 is pressed; Escape leaves 4, which has no button, so the
// third run shows Option3D6.
TEST_F(ConversionDialog, ReportAfterOneInLatin2ProposesLatin2AfterEscapeMazovia) {
    Run([](StandardDialog& d) {
        d.Click(d.form().Option3D5);
        d.Click(d.form().Command3D1);
    });
    EXPECT_EQ(model.report().charStandard, 1);
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("KALVO.PRN"))), ConvertText(ReportText(), kStandardLatin2));
    Run([](StandardDialog& d) {
        EXPECT_TRUE(d.form().Option3D5.pressed);
        // KeyPress takes the key by reference and may set it to 0, so it needs a variable rather
        // than the constant.
        int esc = keys::kEscape;
        d.KeyPress(&d.form().Text2, esc);
    });
    EXPECT_EQ(model.report().charStandard, 4);
    Run([](StandardDialog& d) {
        EXPECT_TRUE(d.form().Option3D6.pressed);
        d.Escape();
    });
}

TEST_F(ConversionDialog, OptionButtonsFormOneGroup) {
    Run([](StandardDialog& d) {
        const Control* options[] = {&d.form().Option3D5, &d.form().Option3D6, &d.form().Option3D7};
        // The order includes 2 twice in a row: a second click on a pressed option must leave it
        // pressed, not release it. Index i stands for standard i + 1.
        for (int i : {2, 0, 1, 2, 2, 0}) {
            d.Click(*options[i]);
            EXPECT_EQ(d.SelectedStandard, i + 1);
            for (int j = 0; j < 3; ++j) EXPECT_EQ(options[j]->pressed, i == j);
        }
        // Clicking a label or a panel changes nothing.
        d.Click(d.form().Label3);
        d.Click(d.form().Panel3D5);
        // The last option clicked in the loop was index 0, so standard 1 must still be selected.
        EXPECT_EQ(d.SelectedStandard, 1);
        d.Click(d.form().Option3D7);
        d.Click(d.form().Command3D1);
    });
    EXPECT_EQ(model.report().charStandard, 3);
    // Standard 3 writes the Polish letters without their marks, hence "srode" in the converted
    // text.
    EXPECT_TRUE(ReadFile(model.report().destinationName).startsWith("  Biorytm dla osoby urodzonej w srode"));
}

TEST_F(ConversionDialog, EscapeInAnyControlAndTheCloseButtonLeaveTheReportInWindowsText) {
    const char* where[] = {"Text2", "Command3D1", "Option3D5", "Option3D6", "Option3D7", "close"};
    for (const char* name : where) {
        SCOPED_TRACE(name);
        // Starting from 3 makes sure that the 4 checked below comes from leaving the dialog and
        // not from an earlier round.
        WindowModelTestAccess::Report(model).charStandard = 3;
        Run([&](StandardDialog& d) {
            // The typed name must have no effect: after leaving, the destination is the report
            // itself and INNY.PRN does not exist.
            d.TypeDestination(dir.filePath(QStringLiteral("INNY.PRN")));
            if (std::string(name) == "close") {
                d.CloseRequest();
            } else {
                int ch = keys::kEscape;
                d.KeyPress(FindControl(d.form(), name), ch);
                // A key set to 0 is swallowed, so the control it was sent to does not handle it as
                // well.
                EXPECT_EQ(ch, 0);
            }
            EXPECT_TRUE(d.closed);
            // A closed dialog takes nothing more.
            d.Click(d.form().Command3D1);
        });
        EXPECT_EQ(model.report().charStandard, 4);
        EXPECT_EQ(model.report().destinationName, report);
        // The closing message is built from the two values the dialog leaves in the model, so
        // after Escape it has to name the report and the Windows standard.
        EXPECT_EQ(ReportWrittenMessage(model.report().destinationName, model.report().charStandard),
                  QStringLiteral("\r\nBiorytm nagrany do pliku  \r\n") + dir.path() + QStringLiteral("/RAPORT.PRN") +
                      QStringLiteral(".\r\n\r\nStandard Windows"));
    }
    // Checked once after all six rounds: neither the typed file nor the proposed KALVO.PRN was
    // made in any of them, not even by the click after closing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("RAPORT.PRN")});
    EXPECT_EQ(ReadFile(report), ReportText());
}

TEST_F(ConversionDialog, EnterMovesTheFocusOnAndIsSwallowed) {
    Run([](StandardDialog& d) {
        // The order is a ring, so the first control is repeated at the end and five presses check
        // all five steps, including the one from Option3D7 back to Text2.
        const Control* order[] = {&d.form().Text2,     &d.form().Command3D1, &d.form().Option3D5,
                            &d.form().Option3D6, &d.form().Option3D7,  &d.form().Text2};
        for (int i = 0; i + 1 < 6; ++i) {
            ASSERT_EQ(d.focus, order[i]);
            // The counter must grow with every move, not only the focus pointer change.
            const int request = d.focusRequest;
            int ch = keys::kEnter;
            d.KeyPress(d.focus, ch);
            EXPECT_EQ(ch, 0);
            EXPECT_EQ(d.focus, order[i + 1]);
            EXPECT_GT(d.focusRequest, request);
        }
        // Enter on the button does not convert; other keys are left alone.
        d.focus = &d.form().Command3D1;
        // The button gets the focus by hand here. Enter on it moves on like anywhere else, and the
        // missing KALVO.PRN at the end of the test confirms that nothing was converted.
        int enter = keys::kEnter;
        d.KeyPress(&d.form().Command3D1, enter);
        int letter = 'a';
        d.KeyPress(&d.form().Text2, letter);
        EXPECT_EQ(letter, 'a');
        EXPECT_FALSE(d.closed);
        d.Escape();
    });
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("KALVO.PRN"))));
}

TEST_F(ConversionDialog, OntoTheSourceAsksFirstNoKeepsTheDialogYesConvertsTheReport) {
    // The answers are used in order: the first click on the button is refused, the second
    // accepted.
    platform.yesNoAnswers = {false, true};
    Run([&](StandardDialog& d) {
        d.TypeDestination(report);
        d.Click(d.form().Command3D1);
        EXPECT_FALSE(d.closed);
        EXPECT_EQ(ReadFile(report), ReportText());
        ASSERT_EQ(platform.yesNoQuestions.size(), 1u);
        EXPECT_EQ(platform.yesNoQuestions[0].title, QString::fromUtf8("Nagranie na pliku źródłowym"));
        EXPECT_EQ(platform.yesNoQuestions[0].text,
                  QString::fromUtf8("Chcesz nagrać plik docelowy na pliku źródłowym?"));
        // Each question comes with one beep, so the count is 1 here and 2 after the second click.
        EXPECT_EQ(platform.beeps, 1);
        d.Click(d.form().Option3D5);
        // The earlier refusal is not remembered: the same destination asks again. The option
        // changed in between is the one used, so the report ends up in Latin2.
        d.Click(d.form().Command3D1);
        EXPECT_TRUE(d.closed);
    });
    EXPECT_EQ(platform.yesNoQuestions.size(), 2u);
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(model.report().charStandard, 1);
    EXPECT_EQ(model.report().destinationName, report);
    // Source and destination are the same file here, so the whole report must have been read
    // before it was overwritten.
    EXPECT_EQ(ReadFile(report), ConvertText(ReportText(), kStandardLatin2));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ConversionDialog, EmptyDestinationIsRefusedAndTheDialogStays) {
    Run([&](StandardDialog& d) {
        // A name of blanks only is treated like an empty one, and each attempt brings its own box,
        // two in all.
        for (const QString& text : {QString(), QStringLiteral("    ")}) {
            d.TypeDestination(text);
            d.Click(d.form().Command3D1);
            EXPECT_FALSE(d.closed);
            // A missing name is refused before any conversion is tried, so the standard stays 2
            // and is not marked 5 as after a failure.
            EXPECT_EQ(d.SelectedStandard, 2);
        }
        d.Escape();
    });
    ASSERT_EQ(platform.boxes.size(), 2u);
    for (const FakePlatform::Box& box : platform.boxes) {
        EXPECT_EQ(box.text, QString::fromUtf8("Nie podałeś nazwy pliku docelowego! "));
        EXPECT_EQ(box.icon, BoxIcon::Stop);
    }
    // This box comes without a beep, unlike the question about the source and the errors of a
    // failed conversion.
    EXPECT_EQ(platform.beeps, 0);
}

// A full disk under the destination: its box names the full disk, not the
// source; the old destination stays, and Escape leaves the report unconverted.
TEST_F(ConversionDialog, FullDiskKeepsTheOldDestinationAndClaimsNoConversion) {
    const QString destination = dir.filePath(QStringLiteral("KALVO.PRN"));
    {
        // The inner block closes the file, and so flushes its text, before the dialog looks at it.
        QFile old(destination);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the last printer file\r\n");
    }
    posix::FileCalls full = posix::SystemFileCalls();
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    Run([&](StandardDialog& d) {
        // The object lives until the script returns, so Escape runs under the failing write too.
        posix::ScopedFileCalls calls(full);
        d.Click(d.form().Command3D1);
        EXPECT_FALSE(d.closed);
        EXPECT_EQ(d.SelectedStandard, 5);
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].title, QString::fromUtf8("--- Przepełnienie ---"));
        EXPECT_EQ(platform.boxes[0].text, QString::fromUtf8("Pełny dysk !!!"));
        EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Stop);
        d.Escape();
    });
    EXPECT_EQ(ReadFile(destination), "the last printer file\r\n");
    // The two files are RAPORT.PRN and KALVO.PRN. Hidden and system entries are listed as well, so
    // a temporary file left behind by the failed attempt would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    // The mark 5 must not leave the dialog: Escape replaces it by the Windows standard, which is
    // what the untouched report holds.
    EXPECT_EQ(model.report().charStandard, kStandardWindows);
    EXPECT_EQ(model.report().destinationName, report);
    EXPECT_EQ(ReadFile(report), ReportText());
}

TEST_F(ConversionDialog, FailedConversionShowsItsBoxMarksFiveAndKeepsTheDialogOpen) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A plain open of a FIFO for writing waits until somebody reads it. The conversion must come
    // back with the I/O box instead of hanging the dialog.
    const QString fifo = dir.filePath(QStringLiteral("FIFO.PRN"));  // nobody reads it
    ASSERT_TRUE(testing::MakeFifo(fifo));
    const QString io = QString::fromUtf8(
        "Wystąpił błąd wejścia/wyjścia.\r\nMoże to być na przykład:\r\n- odłączona drukarka\r\n"
        "- brak urządzenia wyjściowego\r\n- inna możliwość");
    // A device another writer's report holds.
    const QString busy = dir.filePath(QStringLiteral("ZAJETY.PRN"));
    ASSERT_TRUE(testing::MakeFifo(busy));
    // The reader has to be there before the other report is created, or that creation would fail
    // for want of a reader and the device would not be busy.
    testing::FifoReader reader(busy);
    ASSERT_TRUE(reader.IsOpen());
    ReportFile held;
    ASSERT_EQ(held.Create(busy, QStringLiteral("naglowek")), FileErrorKind::None);
    // A destination that cannot be opened, or is held by another writer, beeps once; an I/O error
    // beeps twice.
    struct Case {
        QString destination;
        QString title, text;
        int beeps;
    } cases[] = {
        {dir.filePath(QStringLiteral("brak/KALVO.PRN")), QString::fromUtf8("Błąd otwarcia pliku"),
         QString::fromUtf8("Nie mogę znaleźć pliku ") + report, 1},
        {dir.filePath(QStringLiteral("folder")), QString::fromUtf8("Błąd otwarcia pliku"),
         QString::fromUtf8("Podano błędną nazwę pliku."), 1},
        {FullDevice(dir), QStringLiteral("I/O ERROR w Kalvenrumie"), io, 2},
        {QStringLiteral("/dev/usb/lp9"), QStringLiteral("I/O ERROR w Kalvenrumie"), io, 2},
        {fifo, QStringLiteral("I/O ERROR w Kalvenrumie"), io, 2},
        {busy, QString::fromUtf8("Błąd otwarcia pliku"), QString::fromUtf8("Inny program właśnie zapisuje ten plik."),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        // Boxes and beeps pile up in the platform, and each round expects exactly one box, so both
        // are reset first.
        platform.boxes.clear();
        platform.beeps = 0;
        WindowModelTestAccess::Report(model).charStandard = 3;
        Run([&](StandardDialog& d) {
            d.TypeDestination(c.destination);
            d.Click(d.form().Command3D1);
            EXPECT_FALSE(d.closed);
            // The failure changes SelectedStandard to 5 but leaves the option button pressed. The
            // second attempt takes its standard from that button, which is how the round still
            // ends with 3 in the model.
            EXPECT_EQ(d.SelectedStandard, 5);
            EXPECT_TRUE(d.form().Option3D7.pressed);
            ASSERT_EQ(platform.boxes.size(), 1u);
            EXPECT_EQ(platform.boxes[0].title, c.title);
            EXPECT_EQ(platform.boxes[0].text, c.text);
            EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Stop);
            EXPECT_EQ(platform.beeps, c.beeps);
            // Corrected, the conversion goes on in the standard still shown.
            d.TypeDestination(dir.filePath(QStringLiteral("DOBRY.PRN")));
            d.Click(d.form().Command3D1);
            EXPECT_TRUE(d.closed);
        });
        EXPECT_EQ(model.report().charStandard, 3);
        EXPECT_EQ(model.report().destinationName, dir.filePath(QStringLiteral("DOBRY.PRN")));
        EXPECT_EQ(ReadFile(model.report().destinationName), ConvertText(ReportText(), kStandardPlain));
    }
}

TEST_F(ConversionDialog, MissingReportIsNamedInTheBox) {
    // The report vanishes before the dialog opens. The dialog still opens, and the loss shows only
    // when the conversion tries to read it.
    QFile::remove(report);
    Run([](StandardDialog& d) {
        d.Click(d.form().Command3D1);
        EXPECT_FALSE(d.closed);
        d.CloseRequest();
    });
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, QString::fromUtf8("Nie mogę znaleźć pliku ") + report);
    EXPECT_EQ(model.report().charStandard, 4);
    // A source that cannot be read must not leave an empty destination behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("KALVO.PRN"))));
}

TEST_F(ConversionDialog, PrinterPortGoesToTheSpoolerAndARefusalKeepsTheDialog) {
    const StandInSpooler lp(dir.filePath(QStringLiteral("bin")));
    qputenv("LP_STATUS", "1");
    Run([&](StandardDialog& d) {
        d.TypeDestination(QStringLiteral("LPT1"));
        d.Click(d.form().Command3D1);
        EXPECT_FALSE(d.closed);
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].title, QStringLiteral("I/O ERROR w Kalvenrumie"));
        qunsetenv("LP_STATUS");
        // The port is recognised in small letters too, while the model keeps the name as it was
        // typed.
        d.TypeDestination(QStringLiteral("lpt1"));
        d.Click(d.form().Command3D1);
        EXPECT_TRUE(d.closed);
    });
    EXPECT_EQ(model.report().charStandard, 2);
    EXPECT_EQ(model.report().destinationName, QStringLiteral("lpt1"));
    EXPECT_EQ(lp.Data(), ConvertText(ReportText(), kStandardMazovia));
    // The port name must not be taken for a file beside the report.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lpt1"))));
}

TEST_F(ConversionDialog, CentredOnTheMainWindow) {
    platform.position = {3000, 2000};
    platform.outerSize = {8295, 4755};  // client 8175 x 4320 and its frame
    Run([](StandardDialog& d) {
        // The dialog's frame: 6240 + 120 wide, 2775 + 435 high.
        EXPECT_EQ(d.position.x, 3000 + (8295 - 6360) / 2);
        // The halves are rounded down: 1935 / 2 gives 967 and x = 3967, 1545 / 2 gives 772 and y =
        // 2772.
        EXPECT_EQ(d.position.y, 2000 + (4755 - 3210) / 2);
        d.Escape();
    });
}

TEST_F(ConversionDialog, ScriptThatLeavesTheDialogOpenCountsAsEscape) {
    // The script returns with an option chosen but nothing converted. The choice of standard 1 is
    // dropped and the model gets 4, so a script need not close the dialog itself.
    Run([](StandardDialog& d) { d.Click(d.form().Option3D5); });
    EXPECT_EQ(model.report().charStandard, 4);
    EXPECT_EQ(model.report().destinationName, report);
}

TEST_F(ConversionDialog, CommandLinePlatformEscapesUnlessScripted) {
    FixedClock clock(36526);
    HeadlessPlatform headless(clock, InEmptyRoot(QStringLiteral("opt/kalvenrum/kalvenrum")));
    // This model runs on its own platform, apart from the fixture's, so the report's path and
    // folder are set by hand below. The folder ends with a slash.
    WindowModel line(headless);
    WindowModelTestAccess::Report(line).filePath = report;
    WindowModelTestAccess::Report(line).directory = dir.path() + QLatin1Char('/');
    // No script is set yet, so this run ends as if by Escape.
    WindowModelTestAccess::RunConversionDialog(line);
    EXPECT_EQ(line.report().charStandard, 4);
    EXPECT_EQ(line.report().destinationName, report);

    // Onto the source: without an answer the yes/no box says Nie.
    headless.dialogScript = [&](StandardDialog& d) {
        d.TypeDestination(report);
        // Konwersja is called directly, without the click on Command3D1. The question gets the
        // answer Nie, which keeps the dialog open for another name.
        d.Konwersja();
        EXPECT_FALSE(d.closed);
        d.TypeDestination(dir.filePath(QStringLiteral("LATIN2.PRN")));
        d.Click(d.form().Option3D5);
        d.Konwersja();
    };
    WindowModelTestAccess::RunConversionDialog(line);
    EXPECT_EQ(line.report().charStandard, 1);
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("LATIN2.PRN"))), ConvertText(ReportText(), kStandardLatin2));
    // The first attempt aimed at this file, so its unchanged text shows that Nie stopped the
    // conversion before anything was written.
    EXPECT_EQ(ReadFile(report), ReportText());
}

// "~/" is the home folder, as in the report's name; the copy is created under
// the name as typed, and the closing message names that file.
TEST_F(ConversionDialog, DestinationInTheHomeFolderAndInTheLettersTyped) {
    const QString home = dir.filePath(QStringLiteral("dom"));
    // The home folder has "Sub" and the report's folder "sub", so on a file system that tells
    // capitals from small letters a name whose case was changed would miss its folder.
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Sub")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    platform.homeFolder = home;
    const struct {
        QString typed, created;
    } cases[] = {
        {QStringLiteral("~/kopia"), home + QStringLiteral("/kopia")},
        {QStringLiteral("~/Sub/Kopia.txt"), home + QStringLiteral("/Sub/Kopia.txt")},
        {dir.filePath(QStringLiteral("sub/kopia.txt")), dir.filePath(QStringLiteral("sub/kopia.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Run([&](StandardDialog& d) {
            // The option is clicked in every round so that the first, which would open with
            // Mazovia, converts in Latin2 like the others.
            d.Click(d.form().Option3D5);
            d.TypeDestination(c.typed);
            d.Click(d.form().Command3D1);
            EXPECT_TRUE(d.closed);
        });
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_EQ(model.report().charStandard, kStandardLatin2);
        // The model keeps the full path with "~" already replaced, because the closing message
        // shows this name to the user.
        EXPECT_EQ(model.report().destinationName, c.created);
        EXPECT_EQ(ReadFile(c.created), ConvertText(ReportText(), kStandardLatin2));
        const QString folder = QFileInfo(c.created).path();
        const QString name = QFileInfo(c.created).fileName();
        // Each destination folder must hold exactly one file, spelled as typed. Comparing the
        // listing catches a change of case that opening the file might hide; "Sub" itself is not
        // listed, as only files are.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name});
        EXPECT_EQ(ReportWrittenMessage(model.report().destinationName, model.report().charStandard),
                  QStringLiteral("\r\nBiorytm nagrany do pliku  \r\n") + c.created +
                      QStringLiteral(".\r\n\r\nStandard Latin2"));
    }
    // Without a home folder "~" is a folder name like any other: none here.
    platform.homeFolder.clear();
    // With the home folder cleared, "~" is looked up as an ordinary folder that does not exist,
    // and the conversion fails.
    Run([&](StandardDialog& d) {
        d.TypeDestination(QStringLiteral("~/kopia-bez-domu"));
        d.Click(d.form().Command3D1);
        EXPECT_FALSE(d.closed);
        d.Escape();
    });
    // The rounds above left no box, so this one comes from the failed attempt alone.
    EXPECT_EQ(platform.boxes.size(), 1u);
}

}  // namespace
}  // namespace kalvenrum::testing
