// The window's place on the screen, kept in the profile from one run to the
// next.
#include "core/persons/profile_file.h"
#include "shell/persons/profile_keys.h"
#include "shell/window_model.h"

#include <QtMath>

namespace kalvenrum {
namespace {

// No part of the window would lie on any screen (a profile written with a
// larger screen, or with a monitor that is gone).
bool WhollyOffScreen(PointTwips at, SizeTwips window, const std::vector<RectTwips>& screens) {
    const long long left = at.x, top = at.y;
    for (const RectTwips& s : screens) {
        if (left + window.width > s.x && left < 0LL + s.x + s.width && top + window.height > s.y &&
            top < 0LL + s.y + s.height)
            return false;
    }
    return true;
}

}  // namespace

void WindowModel::PlaceWindow() {
    if (!platform_.CanPlaceWindow()) return;  // the desktop places the window
    const SizeTwips screen = platform_.ScreenSize();
    const SizeTwips outer = platform_.WindowOuterSize();
    const PointTwips centred{qRound((screen.width - outer.width) / 2.0), qRound((screen.height - outer.height) / 2.0)};
    PointTwips at{ReadProfileInt(paths_.profile, profile::kSection, profile::kLeft, centred.x),
                  ReadProfileInt(paths_.profile, profile::kSection, profile::kTop, centred.y)};
    if (WhollyOffScreen(at, outer, platform_.ScreenAreas())) at = centred;
    platform_.MoveWindow(at);
}

void WindowModel::SaveWindowPosition() {
    // Where the window cannot place itself its position is the desktop's
    // business: the stored one stays for a desktop that can.
    if (!platform_.CanPlaceWindow()) return;
    const PointTwips at = platform_.WindowPosition();
    profile::Store(paths_, {{profile::kLeft, QString::number(at.x)}, {profile::kTop, QString::number(at.y)}});
}

}  // namespace kalvenrum
