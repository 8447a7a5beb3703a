// The window's start-up, from the Qt application to its event loop, as the
// program runs it (and as the start-up measurement runs it too).
#pragma once

#include <functional>

namespace kalvenrum {

class MainWindow;

// Makes the application, loads and shows the main window and runs the event
// loop; returns the exit status. shown, when given, is called once the window
// has been shown.
int RunWindow(int& argc, char** argv, const std::function<void(MainWindow& window)>& shown = {});

}  // namespace kalvenrum
