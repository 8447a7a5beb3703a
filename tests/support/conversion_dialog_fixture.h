// The window model with a report file of its own in a temporary folder, and a
// helper that runs the conversion dialog with a scripted user.
#pragma once

#include "tests/support/files.h"
#include "tests/support/model_fixture.h"

#include "shell/export/standard_dialog.h"
#include "tests/support/window_model_access.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace kalvenrum::testing {

// A short report in Windows-1250, its form-feed line at the end.
inline QByteArray ReportText() {
    const QByteArray frame = "+" + QByteArray(75, '-') + "+";
    return QByteArray(
               "  Biorytm dla osoby urodzonej w \x9cr\xf3"
               "d\xea, 5 Marca 1975 roku.\r\n") +
           frame + "\r\n" +
           "|  8145 | 21-06-1997 | So | ++  | --  | --- | Nie tak \xb3"
           "atwy dzie\xf1           |\r\n" +
           "+--------------------------------------------------------------- KALVENRUM -+\r\n\x0c\r\n";
}

class ConversionDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        report = dir.filePath(QStringLiteral("RAPORT.PRN"));
        ASSERT_TRUE(WriteFile(report, ReportText()));
        WindowModelTestAccess::Report(model).filePath = report;
        WindowModelTestAccess::Report(model).directory = dir.path() + QLatin1Char('/');
    }

    // The report's dialog with the user doing what script does.
    void Run(std::function<void(StandardDialog&)> script) {
        platform.dialogScript = std::move(script);
        WindowModelTestAccess::RunConversionDialog(model);
    }

    QTemporaryDir dir;
    QString report;
};

// A stand-in lp first on PATH while it lives: it keeps what it is given in
// <folder>/job.data and ends with the status in LP_STATUS.
class StandInSpooler {
public:
    explicit StandInSpooler(const QString& folder) : folder_(folder), oldPath_(qgetenv("PATH")) {
        QDir().mkpath(folder);
        const QString lp = folder + QStringLiteral("/lp");
        if (!WriteFile(lp, "#!/bin/sh\n/bin/cat > \"$(dirname \"$0\")/job.data\"\nexit ${LP_STATUS:-0}\n")) {
            ADD_FAILURE() << "cannot write " << lp.toStdString();
        }
        QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.toLocal8Bit() + ":" + oldPath_);
    }
    ~StandInSpooler() { qputenv("PATH", oldPath_); }
    QByteArray Data() const { return ReadFile(folder_ + QStringLiteral("/job.data")); }

private:
    QString folder_;
    QByteArray oldPath_;
};

}  // namespace kalvenrum::testing
