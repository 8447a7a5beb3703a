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

// The report file of one run. Nothing of a regular file that is there changes
// before the report is whole: the header line and the table go to a
// temporary file beside it that takes its place in one rename (the file
// module's replacement), so a refused answer, a kill or a full disk leave the
// old file as it was, and no reader ever sees half a report. A stream of the
// program's own, a device or a FIFO is written in place, held with an
// exclusive advisory lock (flock) from the file-name question to its last
// byte, so that a second writer cannot mix its report into it.
class ReportFile {
public:
    // The file-name question: whether the report can be written at path. A
    // regular file (or none yet) is checked without being touched: a
    // temporary file beside it takes the header line and goes again, so a bad
    // name, a read-only file or folder, a missing folder and a full disk are
    // all found here. A stream, a device or a FIFO is opened and locked (Busy
    // while another writer holds it) and takes the header line now; a failure
    // of that write is not reported.
    FileErrorKind Create(const QString& path, const QString& headerLine);
    // The header line and the table written after the day-count question,
    // then the file closed: a regular file replaced whole, a device given the
    // table after its header. None, or the kind of the failure, in which case
    // a regular file is as it was before.
    FileErrorKind AppendTable(const QString& headerLine, const QByteArray& bytes);
    // Lets go of the report of a refused or cancelled question: a regular
    // file was never touched.
    void Close();
    bool IsOpen() const { return pending_ || file_.IsOpen(); }
    // Whether the report goes to a stream or a device, written in place.
    bool InPlace() const { return inPlace_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    bool pending_ = false;  // a regular file checked, to be replaced
    bool inPlace_ = false;
    posix::WriteFile file_;
};

}  // namespace kalvenrum
