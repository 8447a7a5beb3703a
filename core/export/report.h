// The report: a day-by-day biorhythm table of 77-character lines in
// Windows-1250 with CR LF line ends (export/report_table.h), the rules for its
// file name and for the answer to the day-count question
// (export/report_names.h), and the writing of its file.
#pragma once

#include "export/file_error.h"
#include "export/report_names.h"
#include "export/report_table.h"
#include "text/windows1250.h"

#include <QByteArray>
#include <QString>

namespace kalvenrum {

// ===== Files ================================================================

// Creates (or empties) the file and writes the header line with CR LF. Only
// the opening can fail; a failure of the writing is ignored.
FileErrorKind CreateReportFile(const QString& path, const QString& headerLine);
// Appends the bytes; the kind of the first failure, None when all went well.
FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes);
// The table appended after the day-count question. A report file that has
// gone since the file-name question is made again, its header line first, so
// the report is whole. opened is false when the file could not be opened nor
// made again: then nothing of the table was written.
struct ReportAppend {
    FileErrorKind kind = FileErrorKind::None;
    bool opened = true;
};
ReportAppend AppendReportTable(const QString& path, const QString& headerLine, const QByteArray& bytes);
// Removes the report file of a refused question, only when it is a regular
// file (a device such as /dev/full named as the report stays).
void DeleteReportFile(const QString& path);

}  // namespace kalvenrum
