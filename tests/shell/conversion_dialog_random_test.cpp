// The conversion dialog under long random sequences of clicks, keys, typed
// destinations and yes/no answers. Every sequence comes from a fixed seed.
// Whatever happens, the dialog closes with a standard 1..4, what it reports
// is what is on disk, and the report is never lost.
#include "tests/support/conversion_dialog_fixture.h"
#include "tests/support/fifo.h"
#include "tests/support/full_device.h"

#include "core/export/conversion.h"
#include "core/export/conversion_file.h"
#include "shell/keys.h"
#include "tests/support/window_model_access.h"

#include <QDir>

#include <random>

namespace kalvenrum::testing {
namespace {

using ConversionDialogRandom = ConversionDialogTest;

// What the user may type as the destination, beside the report in dir.
std::vector<QString> Destinations(const QTemporaryDir& dir, const QString& report) {
    // The list mixes names that take a file with names that cannot: the text with QChar(0) ends
    // early as a C path, 300 letters pass the usual 255-byte limit of a file name, and 0xD800 is
    // half a surrogate pair with no valid UTF-8 form. The report appears under two spellings, so
    // overwriting the source is tried both ways.
    return {
        QString(),
        QStringLiteral("   "),
        report,
        dir.path() + QStringLiteral("/./RAPORT.PRN"),
        dir.filePath(QStringLiteral("KALVO.PRN")),
        dir.filePath(QStringLiteral("INNY.TXT")),
        dir.filePath(QStringLiteral("brak/KALVO.PRN")),
        dir.filePath(QStringLiteral("folder")),
        dir.filePath(QString::fromUtf8("źdźbło żółć.prn")),
        dir.filePath(QStringLiteral("A")) + QChar(0) + QStringLiteral("B"),
        dir.filePath(QString(300, QLatin1Char('x'))),
        dir.filePath(QString(QChar(0xD800))),
        FullDevice(dir),
        dir.filePath(QStringLiteral("drukarka")),  // a FIFO with a reader stands for a device
        QStringLiteral("/dev/usb/lp9"),
        QStringLiteral("LPT2"),
        QStringLiteral("\r\n"),
    };
}

// Each of the 300 sequences restores the report, feeds the dialog up to 40 random events and
// checks its state after every one that leaves it open. After closing, the standard left in the
// model decides where the converted text is looked for.
TEST_F(ConversionDialogRandom, AlwaysClosesWithAStandardAndLosesNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const StandInSpooler lp(dir.filePath(QStringLiteral("bin")));
    const QString device = dir.filePath(QStringLiteral("drukarka"));
    ASSERT_TRUE(MakeFifo(device));
    // The reader stays open for the whole test; a FIFO nobody reads cannot be written and would
    // only give the error box.
    FifoReader deviceReader(device);
    ASSERT_TRUE(deviceReader.IsOpen());
    const std::vector<QString> destinations = Destinations(dir, report);
    const int keysToType[] = {keys::kEscape, keys::kEnter, keys::kEnter, 'a', ' ', 9, 0x7f, 0};
    const QByteArray original = ReportText();
    // The report may be overwritten by its own conversion, so its text on disk is either the
    // original or one of the three converted forms. Anything else, such as an empty or
    // half-written file, counts as loss.
    std::vector<QByteArray> allowed{original};
    for (int s = 1; s <= 3; ++s) allowed.push_back(ConvertText(original, s));

    // mt19937 gives the same numbers on every platform, and the draws use % because the results of
    // the library's distributions are not fixed by the standard. One more or one fewer draw shifts
    // all later sequences, and with them the three counts checked at the end.
    std::mt19937 random(20261222);
    int closedByConversion = 0, closedByEscape = 0, failures = 0;
    for (int sequence = 0; sequence < 300; ++sequence) {
        SCOPED_TRACE(sequence);
        ASSERT_TRUE(WriteFile(report, original));
        // The range 0..5 takes in 0, 4 and 5, for which there is no option button, so opening must
        // cope with them as well.
        WindowModelTestAccess::Report(model).charStandard = static_cast<int>(random() % 6);
        platform.yesNoAnswers.clear();
        for (int i = 0; i < 8; ++i) platform.yesNoAnswers.push_back(random() % 2 == 0);
        std::vector<const Control*> all;
        Run([&](StandardDialog& d) {
            // The controls belong to this run's dialog, so the list is built anew each time. The
            // click case picks entries 7 to 13, which needs at least 14 entries with the button
            // and options in those places.
            for (const StandardEntry& e : StandardControls()) all.push_back(&(d.form().*(e.member)));
            for (int event = 0; event < 40 && !d.closed; ++event) {
                // Out of five draws two are clicks, one a key and one a typed destination. The
                // fifth asks to close only once in eight, about one event in 40, so that sequences
                // run long enough to do something.
                switch (random() % 5) {
                case 0:
                case 1: {
                    // Mostly the button and the options.
                    const Control* c = random() % 2 == 0 ? all[7 + random() % 7] : all[random() % all.size()];
                    d.Click(*c);
                    break;
                }
                case 2: {
                    int ch = keysToType[random() % std::size(keysToType)];
                    const Control* target = random() % 4 == 0 ? all[random() % all.size()] : d.focus;
                    // Only a third of the drawn Escapes stay Escapes; the rest become Enter, or
                    // most sequences would end early.
                    if (ch == keys::kEscape && random() % 3 != 0) ch = keys::kEnter;
                    d.KeyPress(target, ch);
                    break;
                }
                case 3: d.TypeDestination(destinations[random() % destinations.size()]); break;
                case 4:
                    if (random() % 8 == 0) d.CloseRequest();
                    break;
                }
                if (d.closed) break;
                // While the dialog is open, 5 marks a failed conversion and 4 must not appear,
                // since it stands for leaving without one. A failed ASSERT here returns from the
                // script only, not from the test.
                ASSERT_TRUE(d.SelectedStandard >= 1 && d.SelectedStandard <= 5 && d.SelectedStandard != 4);
                ASSERT_EQ(d.form().Option3D5.pressed + d.form().Option3D6.pressed + d.form().Option3D7.pressed, 1);
                // This counts events after which the mark 5 stands, so one failure can be counted
                // several times.
                if (d.SelectedStandard == 5) ++failures;
                bool inOrder = false;
                for (int i = 0; i < StandardDialog::kFocusOrderSize; ++i) inOrder |= d.FocusOrder(i) == d.focus;
                ASSERT_TRUE(inOrder);
                const QByteArray now = ReadFile(report);
                ASSERT_NE(std::find(allowed.begin(), allowed.end(), now), allowed.end());
            }
        });
        ASSERT_GE(model.report().charStandard, 1);
        ASSERT_LE(model.report().charStandard, 4);
        const QByteArray now = ReadFile(report);
        ASSERT_NE(std::find(allowed.begin(), allowed.end(), now), allowed.end());
        if (model.report().charStandard == 4) {
            ++closedByEscape;
            EXPECT_EQ(model.report().destinationName, report);
        } else {
            ++closedByConversion;
            // The expected text comes from the saved original: when the destination is the report
            // itself, the file already holds the converted text.
            const QByteArray expected = ConvertText(original, model.report().charStandard);
            if (model.report().destinationName == QLatin1String("LPT2")) {
                EXPECT_EQ(lp.Data(), expected);
            } else if (model.report().destinationName == device) {
                EXPECT_EQ(deviceReader.ReadAvailable(), expected);
            } else {
                EXPECT_EQ(ReadFile(model.report().destinationName), expected)
                    << model.report().destinationName.toStdString();
            }
        }
    }
    // The sequences reach every way out.
    EXPECT_GT(closedByConversion, 20);
    EXPECT_GT(closedByEscape, 20);
    EXPECT_GT(failures, 20);
}

}  // namespace
}  // namespace kalvenrum::testing
