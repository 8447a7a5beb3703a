// The window's place on the screen, kept in the profile from one run to the
// next.
#include "persons/profile_file.h"
#include "persons/profile_keys.h"
#include "window_model.h"

#include <QtMath>

namespace kalvenrum {
namespace {

// No part of the window would lie on the screen (a profile written on a
// larger screen).
bool WhollyOffScreen(PointTwips at, SizeTwips window, SizeTwips screen) {
    const long long left = at.x, top = at.y;
    return left + window.width <= 0 || left >= screen.width || top + window.height <= 0 ||
           top >= screen.height;
}

}  // namespace

void WindowModel::PlaceWindow() {
    const SizeTwips screen = platform_.ScreenSize();
    const SizeTwips outer = platform_.WindowOuterSize();
    const PointTwips centred{qRound((screen.width - outer.width) / 2.0),
                             qRound((screen.height - outer.height) / 2.0)};
    PointTwips at{ReadProfileInt(paths.profile, profile::kSection, profile::kLeft, centred.x),
                  ReadProfileInt(paths.profile, profile::kSection, profile::kTop, centred.y)};
    if (WhollyOffScreen(at, outer, screen)) at = centred;
    platform_.MoveWindow(at);
}

void WindowModel::SaveWindowPosition() {
    const PointTwips at = platform_.WindowPosition();
    profile::Store(paths, {{profile::kLeft, QString::number(at.x)}, {profile::kTop, QString::number(at.y)}});
}

}  // namespace kalvenrum
