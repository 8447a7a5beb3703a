// The program's own start-up path, ending after the window's first paint.
#include "first_paint.h"
#include "window_start.h"

int main(int argc, char** argv)
{
    return kalvenrum::RunWindow(argc, argv, [](QWidget& window) { new startup::EndAfterFirstPaint(window); });
}
