// A CUPS scheduler of the test's own: its configuration, spool and socket in
// a temporary folder (CUPS_SERVER names the socket), no network, no
// authentication. Queues: "pdf" (cups-pdf, the default printer) and "raw", a
// raw queue whose backend appends every job to a file of the folder. The
// documents submitted are kept in the spool folder.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace kalvenrum::testing {

class PrivateCups {
public:
    // Why the scheduler cannot run here; empty when it can.
    static QString Missing() {
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "lp", "cupsdisable", "pdftotext", "pdftoppm"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                    .isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
        }
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) return QStringLiteral("no cups-pdf");
        // cups-pdf writes its pages only when the scheduler runs it as root.
        if (::geteuid() != 0) return QStringLiteral("cups-pdf needs a scheduler run by root");
        return {};
    }

    PrivateCups() {
        root_ = dir_.path();
        QDir d(root_);
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "out", "bin/backend"})
            d.mkpath(QString::fromLatin1(sub));
        // The filters run as another user: their folders are open to them.
        QFile::setPermissions(root_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        ::chmod(QFile::encodeName(Path("tmp")).constData(), 01777);
        ::chmod(QFile::encodeName(Path("out")).constData(), 01777);
        for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
            const QString system = QStringLiteral("/usr/lib/cups/") + QLatin1String(sub);
            if (QFileInfo::exists(system)) QFile::link(system, Path("bin/") + QLatin1String(sub));
        }
        QFile::link(QStringLiteral("/usr/lib/cups/backend/cups-pdf"), Path("bin/backend/cups-pdf"));
        Write("bin/backend/tofile",
              "#!/bin/sh\n"
              "# tofile:/path appends the job's bytes to the file.\n"
              "[ $# -eq 0 ] && { echo 'file tofile \"Unknown\" \"Bytes to a file\"'; exit 0; }\n"
              "out=${DEVICE_URI#tofile:}\n"
              "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n");
        ::chmod(QFile::encodeName(Path("bin/backend/tofile")).constData(), 0755);
        Write("etc/cupsd.conf", QStringLiteral("Listen %1\n"
                                               "DefaultAuthType None\nWebInterface No\nBrowsing No\n"
                                               "PreserveJobFiles Yes\nPreserveJobHistory Yes\nLogLevel info\n"
                                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                               "    Allow all\n  </Limit>\n</Policy>\n")
                                    .arg(Socket())
                                    .toUtf8());
        Write("etc/cups-files.conf", QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                                    "CacheDir %1/cache\nStateDir %1/state\nServerBin %1/bin\n"
                                                    "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                                    "PageLog %1/log/page_log\nPrintcap %1/printcap\n")
                                         .arg(root_)
                                         .toUtf8());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("CUPS_SERVER"), Socket());
        environment_.remove(QStringLiteral("LPDEST"));
        environment_.remove(QStringLiteral("PRINTER"));
        cupsd_.setProcessEnvironment(environment_);
        cupsd_.setStandardOutputFile(Path("log/stdout"));
        cupsd_.setStandardErrorFile(Path("log/stderr"));
        cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"), Path("etc/cupsd.conf"), QStringLiteral("-s"),
                      Path("etc/cups-files.conf")});
        if (!cupsd_.waitForStarted()) return;
        // lpstat -r ends with 0 either way: its words tell.
        if (!WaitFor([&] {
                QByteArray said;
                return Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &said) == 0 &&
                       said.trimmed() == "scheduler is running";
            }))
            return;
        ready_ =
            Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("pdf"), QStringLiteral("-E"),
                                            QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                            QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd")}) == 0 &&
            Run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QStringLiteral("raw"), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("tofile:") + RawFile(), QStringLiteral("-m"), QStringLiteral("raw")}) == 0 &&
            Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("pdf")}) == 0;
    }
    ~PrivateCups() {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }

    bool ready() const { return ready_; }
    QString Socket() const { return root_ + QStringLiteral("/cups.sock"); }
    QString Path(const char* name) const { return root_ + QLatin1Char('/') + QLatin1String(name); }
    QString RawFile() const { return Path("out/raw.out"); }
    const QProcessEnvironment& environment() const { return environment_; }

    // A spooler command against this scheduler; its exit status.
    int Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) const {
        QProcess p;
        p.setProcessEnvironment(environment_);
        p.start(program, arguments);
        if (!p.waitForFinished(60000)) return -1;
        if (output) *output = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Waits (at most a minute) until no job is pending or printing.
    bool WaitForJobs() const {
        return WaitFor([&] {
            QByteArray jobs;
            return Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &jobs) == 0 && jobs.trimmed().isEmpty();
        });
    }
    // How many jobs the scheduler has taken.
    int JobCount() const { return static_cast<int>(SpooledDocuments().size()); }
    // The documents of the jobs, oldest first (kept with PreserveJobFiles).
    QStringList SpooledDocuments() const {
        QStringList files;
        for (const QFileInfo& f :
             QDir(Path("spool")).entryInfoList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name))
            files << f.filePath();
        return files;
    }
    // The page cups-pdf wrote for a job whose title starts with stem.
    QString CupsPdfPage(const QString& stem) const {
        QString found;
        WaitFor([&] {
            // cups-pdf writes into ~/PDF of the job's user, as the password
            // database names the home folder.
            const struct passwd* user = ::getpwuid(::geteuid());
            if (user == nullptr) return false;
            const QDir out(QFile::decodeName(user->pw_dir) + QStringLiteral("/PDF"));
            for (const QFileInfo& f : out.entryInfoList({stem + QStringLiteral("*.pdf")}, QDir::Files)) {
                if (f.size() > 0) found = f.filePath();
            }
            return !found.isEmpty();
        });
        return found;
    }

    // Waits for the pages cups-pdf writes for jobs whose title starts with
    // stem, and removes them: they are the test's own, in the user's ~/PDF.
    void RemoveCupsPdfPages(const QString& stem) const {
        const QString page = CupsPdfPage(stem);
        if (page.isEmpty()) return;
        for (const QFileInfo& f : QFileInfo(page).dir().entryInfoList({stem + QStringLiteral("*.pdf")}, QDir::Files))
            QFile::remove(f.filePath());
    }

    static bool WaitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(60000);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    void Write(const char* name, const QByteArray& bytes) {
        QFile f(Path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) ADD_FAILURE() << "cannot write " << name;
    }

    // A socket's path has room for about a hundred bytes: a long TMPDIR
    // gives way to /tmp.
    static QString Template() {
        const QString inTemp = QDir::tempPath() + QStringLiteral("/kalvenrum-cups-XXXXXX");
        return inTemp.size() < 80 ? inTemp : QStringLiteral("/tmp/kalvenrum-cups-XXXXXX");
    }
    QTemporaryDir dir_{Template()};
    QString root_;
    QProcessEnvironment environment_;
    QProcess cupsd_;
    bool ready_ = false;
};

}  // namespace kalvenrum::testing
