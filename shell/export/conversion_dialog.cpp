// The conversion dialog Standard, run by the report once its table is written.
#include "shell/window_model.h"

#include "shell/export/standard_dialog.h"

namespace kalvenrum {

void WindowModel::RunConversionDialog() {
    StandardDialog dialog(platform_, report_.filePath, report_.directory, report_.charStandard);
    // Under the dialog the window shows what it shows now: the progress
    // display gone, the day after the report.
    platform_.Repaint();
    platform_.RunStandardDialog(dialog);
    // A run that ends with the dialog still open (a script that stopped
    // early) leaves the report as it is, like Escape.
    if (!dialog.closed) dialog.Escape();
    report_.destinationName = dialog.DestinationName;
    report_.charStandard = dialog.SelectedStandard;
}

}  // namespace kalvenrum
