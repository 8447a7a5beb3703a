// The converted copy of a report: every line of the source (a line ends with
// CR LF) converted and written to the destination followed by CR LF.
#pragma once

#include "core/export/file_error.h"
#include "core/export/printer.h"

#include <QByteArray>
#include <QString>

namespace kalvenrum {

// The text's lines converted into the standard (1..3), each followed by CR
// LF. A last line without its CR LF gets one; the form-feed line at the end
// of a report is copied as it is.
QByteArray ConvertText(const QByteArray& text, int standard);

// Writes the converted copy of source to destination:
// - a printer port hands it to the print spooler as printing says: PRN the
//   report's own text as a document (raw on a raw queue), LPT1..LPT3 raw;
// - a device (/dev/...) is written directly and never created, held with the
//   report's lock: Busy while another writer holds it, every other failure
//   there a DeviceIoError, as for a printer that is off line;
// - a FIFO is written directly (DeviceUnavailable when nothing reads it);
// - any other destination, the source itself included (by any spelling of
//   its path, or through a link, which stays), gets a new file written beside
//   it that takes its place only once it is complete, keeping its owner and
//   mode: a failure leaves the destination as it was.
// A source that is no regular file is not read (Other).
// Returns None, or the kind of the failure (reading the source included).
FileErrorKind WriteConvertedCopy(const QString& source, const QString& destination, int standard,
                                 const PrintSetup& printing = {});

}  // namespace kalvenrum
