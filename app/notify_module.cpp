// The notification module: the desktop notification over Qt's D-Bus module,
// loaded by --notify alone (cli/desktop_notification.h).
#include "app/cli/desktop_notification.h"

namespace {

constexpr kalvenrum::NotifyModule kModule{kalvenrum::SendDesktopNotification};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kalvenrum::NotifyModule* kalvenrum_notify_module() {
    return &kModule;
}
