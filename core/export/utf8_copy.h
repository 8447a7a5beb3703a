// The converted copy of a report for Linux tools: the report's Windows-1250
// text in UTF-8 with LF line ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kalvenrum {

// Every character of the Windows-1250 text in UTF-8 (the five bytes the
// code page leaves unassigned as the control characters U+0081, U+0083,
// U+0088, U+0090 and U+0098, as the code page's decoder reads them, so that
// nothing is lost), every CR LF made LF, a last line without its line end
// given one; the form feed at the end of a report and any other control
// character stay as they are.
QByteArray ConvertTextToUtf8(QByteArrayView windows1250);

}  // namespace kalvenrum
