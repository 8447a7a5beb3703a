// The conversion dialog Standard, run by the report once its table is written.
#include "window_model.h"

namespace kalvenrum {

// Until the dialog has a face of its own the report stays as written, as if
// the user had pressed Escape.
void WindowModel::RunConversionDialog() {
    DestinationName = ReportFilePath;
    CharStandard = 4;
}

}  // namespace kalvenrum
