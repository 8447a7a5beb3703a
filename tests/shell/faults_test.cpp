// Faults of the files around the window, made for real: a report file that
// goes or turns read-only between the two questions, a read-only report file,
// a conversion onto the report that runs out of room midway, a profile that
// cannot be written, a help file that cannot be read. Each is answered with
// the program's own message, and nothing already stored is lost.
//
// Root writes and reads files whose modes forbid it; those cases run in a
// child process that is an ordinary user.
#include "tests/support/file_size_limit.h"
#include "tests/support/report_fixture.h"
#include "tests/support/without_root.h"

#include "core/export/report.h"
#include "shell/export/standard_dialog.h"
#include "shell/keys.h"
#include "tests/support/window_model_access.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvenrum::testing {
namespace {

const QString kBadName = U("\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !");
const QString kNoPath = U("\r\n--- Zła ścieżka ---\r\nNie ma takiej ścieżki dostępu !");

class FaultsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The child that is no root works in this folder too.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::WriteOther | QFileDevice::ExeOther));
        EnterDates(QStringLiteral("05-03-1975"), QStringLiteral("21-06-1997"));
    }

    // The report of days written as it should be, in a file of its own.
    QByteArray Expected(const QString& days) {
        EXPECT_TRUE(Report(In(QStringLiteral("wzor")), days));
        const QByteArray bytes = Read(In(QStringLiteral("WZOR.PRN")));
        EnterComputationDate(QStringLiteral("21-06-1997"));
        messages.clear();
        return bytes;
    }

    QStringList Files(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

// ===== The report file =======================================================

// The file goes after the first question: the second makes it again, header
// first, and the report is the one it would have been.
TEST_F(FaultsTest, ReportFileThatVanishesBetweenTheQuestionsIsWrittenWhole) {
    const QByteArray expected = Expected(QStringLiteral("40"));
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stary raport\r\n");
    }
    const int dialogs = platform.dialogRuns;
    ASSERT_TRUE(Report(In(QStringLiteral("raport")), std::nullopt));
    ASSERT_TRUE(QFile::remove(path));
    model.TextChanged(f.PytajText, QStringLiteral("40"));
    model.PressButton(f.OKBtn);

    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(platform.dialogRuns, dialogs + 1);
    EXPECT_EQ(Message(), U("\r\nBiorytm nagrany do pliku  \r\n") + path + U(".\r\n\r\nStandard Windows"));
}

// With its folder gone too, nothing can be written: the window says where it
// failed, as at the first question, and neither offers a conversion nor
// claims a report.
TEST_F(FaultsTest, ReportFolderThatVanishesIsNamedAndNoReportClaimed) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dane")));
    ASSERT_TRUE(Report(In(QStringLiteral("dane/raport")), std::nullopt));
    ASSERT_TRUE(QDir(In(QStringLiteral("dane"))).removeRecursively());
    model.TextChanged(f.PytajText, QStringLiteral("40"));
    model.PressButton(f.OKBtn);

    EXPECT_EQ(Message(), kNoPath);
    EXPECT_EQ(messages, std::vector<QString>{kNoPath});
    EXPECT_EQ(platform.dialogRuns, 0);
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("dane"))));
    // The progress display is gone and the window works on: the report moved
    // the computation date as a written one does.
    EXPECT_FALSE(f.NagrywamLabel.visible);
    EXPECT_FALSE(f.BelkaDown.visible);
    EXPECT_TRUE(f.D1Btn.enabled);
    EXPECT_EQ(f.D2.caption, QStringLiteral("31-07-97"));
}

// A read-only file named at the first question is refused at once and keeps
// its bytes; one that turns read-only between the questions keeps its bytes
// too, and the window says why the report could not go in.
TEST_F(FaultsTest, ReadOnlyReportFileKeepsWhatItHolds) {
    const QString old = In(QStringLiteral("STARY.PRN"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stary raport\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const QString later = In(QStringLiteral("POZNIEJ.PRN"));
    {
        QFile file(later);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pozniej\r\n");
    }
    // The child, no root, must be able to write the folder and own the file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(later).constData(), 65534, 65534), 0);
    }

    EXPECT_EQ(InChildWithoutRoot([&] {
                  if (!Report(In(QStringLiteral("stary")), std::nullopt)) return 10;
                  if (Message() != kBadName || model.pendingQuestion().has_value()) return 1;

                  if (!Report(In(QStringLiteral("pozniej")), std::nullopt)) return 11;
                  if (model.pendingQuestion() != Question::ReportDayCount) return 2;
                  if (!QFile::setPermissions(later, QFileDevice::ReadOwner | QFileDevice::ReadOther)) return 3;
                  model.TextChanged(f.PytajText, QStringLiteral("40"));
                  model.PressButton(f.OKBtn);
                  if (Message() != kBadName || platform.dialogRuns != 0) return 4;
                  return 0;
              }),
              0);
    EXPECT_EQ(Read(old), QByteArray("stary raport\r\n"));
    EXPECT_EQ(Read(later), QByteArray("pozniej\r\n"));
}

// ===== The conversion onto the report ========================================

// Onto the report itself, and the disk fills up midway: the dialog's box, the
// report as it was with nothing left beside it, and the dialog stays for
// another try; Escape then leaves the report in Windows text.
TEST_F(FaultsTest, ConversionOntoTheReportWithTheDiskFullMidwayKeepsTheReport) {
    const QString path = In(QStringLiteral("RAPORT.PRN"));
    QByteArray before;
    platform.yesNoAnswers = {true};
    platform.dialogScript = [&](StandardDialog& d) {
        before = Read(path);
        d.TextChanged(d.form().Text2, path);
        {
            const FileSizeLimit full(static_cast<rlim_t>(before.size() / 2));
            d.Click(d.form().Command3D1);
        }
        EXPECT_FALSE(d.closed);
        d.CloseRequest();
    };
    ASSERT_TRUE(Report(In(QStringLiteral("raport")), QStringLiteral("40")));

    ASSERT_EQ(platform.yesNoQuestions.size(), 1u);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, U("Błąd otwarcia pliku"));
    EXPECT_EQ(platform.boxes[0].text, U("Nie mogę znaleźć pliku ") + path);
    ASSERT_GT(before.size(), 3000);
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(Files(dir.path()), QStringList{QStringLiteral("RAPORT.PRN")});
    EXPECT_EQ(Message(), U("\r\nBiorytm nagrany do pliku  \r\n") + path + U(".\r\n\r\nStandard Windows"));
}

// ===== The profile ===========================================================

// The person and the window's place cannot be stored (a read-only folder, a
// full disk): the window says nothing, as with every profile write, and the
// profile keeps the person stored before, with no temporary file beside it.
TEST_F(FaultsTest, ProfileThatCannotBeWrittenKeepsThePersonStored) {
    const auto save = [&](const QString& name) {
        Key(keys::F(11));
        if (model.pendingQuestion() != Question::PersonName) return false;
        model.TextChanged(f.PytajText, name);
        model.PressButton(f.OKBtn);
        return model.pendingQuestion() != Question::PersonName;
    };
    ASSERT_TRUE(save(QStringLiteral("Jan")));
    const QByteArray stored = Read(model.paths().profile);
    ASSERT_TRUE(stored.contains("Osoba=JAN\r\n"));
    ASSERT_TRUE(QFile::setPermissions(model.paths().profile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                 QFileDevice::ReadOther | QFileDevice::WriteOther));
    // The child's own profile: one of another user could not keep its owner.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(model.paths().profile).constData(), 65534, 65534), 0);
    }
    const auto saveAndLeave = [&] {
        if (!save(QStringLiteral("Anna"))) return 1;
        if (!Message().isEmpty()) return 2;
        WindowModelTestAccess::AskExit(model);
        model.PressButton(f.TakBtn);
        return platform.quit ? 0 : 3;
    };

    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_EQ(InChildWithoutRoot(saveAndLeave), 0);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_EQ(Read(model.paths().profile), stored);

    EXPECT_EQ(InChildWithoutRoot([&] {
                  const FileSizeLimit full(static_cast<rlim_t>(stored.size() / 2));
                  return saveAndLeave();
              }),
              0);
    EXPECT_EQ(Read(model.paths().profile), stored);
    EXPECT_EQ(Files(dir.path()), QStringList{QStringLiteral("kalvenrum.INI")});
    // The same save with room for it goes through.
    EXPECT_EQ(InChildWithoutRoot(saveAndLeave), 0);
    EXPECT_TRUE(Read(model.paths().profile).contains("Osoba=ANNA\r\n"));
}

// ===== The help file =========================================================

// A help file nobody may read is no help file: the missing-file message, and
// no editor started on it.
TEST_F(FaultsTest, UnreadableHelpFileIsNamedAndNoEditorStarts) {
    const QString help = model.paths().helpFile;
    {
        QFile file(help);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("POMOC\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(help, QFileDevice::WriteOwner));
    EXPECT_EQ(InChildWithoutRoot([&] {
                  model.PressButton(f.PomocBtn);
                  if (!model.screen().helpMode) return 1;
                  model.MouseDown(f.InneLabel, keys::kRightButton, 0, 10, 10);
                  if (Message() != U("\r\nBRAK kalvenrum.TXT !!!\r\n\r\nNie mogę znaleźć pliku Pomocy.")) return 2;
                  if (!platform.editorStarts.empty() || model.screen().helpMode) return 3;
                  return 0;
              }),
              0);
    // Readable again, the same press opens it.
    ASSERT_TRUE(QFile::setPermissions(help, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    model.PressButton(f.PomocBtn);
    model.MouseDown(f.InneLabel, keys::kRightButton, 0, 10, 10);
    EXPECT_EQ(platform.editorStarts, std::vector<QString>{help});
}

}  // namespace
}  // namespace kalvenrum::testing
