// The report: a day-by-day biorhythm table of 77-character lines in
// Windows-1250 with CR LF line ends (export/report_table.h), the rules for its
// file name and for the answer to the day-count question
// (export/report_names.h), and the writing of its file.
#pragma once

#include "core/export/file_error.h"
#include "core/export/report_names.h"
#include "core/export/report_table.h"
#include "core/io/posix_file.h"
#include "core/text/windows1250.h"

#include <QByteArray>
#include <QString>

namespace kalvenrum {

// ===== Files ================================================================

// The report file of one run, held open with an exclusive advisory lock
// (flock) from its creation to its last byte, so that a second writer (a
// command line, another window) cannot mix its report into it. Closed with
// the object.
class ReportFile {
public:
    // Creates (or empties) the file and writes the header line with CR LF.
    // Only the opening can fail, and the lock: a file another writer holds is
    // refused as a bad name, and left as it is. A failure of the writing is
    // ignored.
    FileErrorKind Create(const QString& path, const QString& headerLine);
    // The table appended after the day-count question, then the file closed.
    // A report file that has gone since the file-name question is made again,
    // its header line first, so the report is whole. opened is false when the
    // file could not be opened nor made again: then nothing of the table was
    // written.
    struct Append {
        FileErrorKind kind = FileErrorKind::None;
        bool opened = true;
    };
    Append AppendTable(const QString& headerLine, const QByteArray& bytes);
    // Removes the file of a refused question, only when it is still the
    // regular file created (a device such as /dev/full named as the report
    // stays), and closes it.
    void Delete();
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }
    const QString& path() const { return path_; }

private:
    QString path_;
    posix::WriteFile file_;
};
using ReportAppend = ReportFile::Append;

// A report file written in one go: created with its header line, and closed.
FileErrorKind CreateReportFile(const QString& path, const QString& headerLine);
// Appends the bytes to the file; the kind of the first failure, None when all
// went well.
FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes);

}  // namespace kalvenrum
