// A desktop notification, sent to the desktop's notification service on
// the session bus (org.freedesktop.Notifications) through Qt's D-Bus
// module, which needs QtCore alone. The sending lives in a module of its own
// (cli/program_module.h), loaded by --notify alone: no other mode maps the
// D-Bus libraries.
#pragma once

#include "app/cli/program_module.h"

#include <QString>

#include <functional>
#include <optional>

namespace kalvenrum {

struct DesktopNotification {
    QString summary;
    QString body;
    bool urgent = false;  // the critical urgency; else the normal one
};

// Sends a notification; the problem on one line when it could not go (no
// session bus, no notification service), nullopt when it went.
using Notifier = std::function<std::optional<QString>(const DesktopNotification&)>;

// Sends through the session bus: the application name Kalvenrum, the
// program's icon and its desktop entry as hint. Inside the notification
// module.
std::optional<QString> SendDesktopNotification(const DesktopNotification& notification);

// What the notification module offers.
struct NotifyModule {
    std::optional<QString> (*send)(const DesktopNotification& notification);
};
inline constexpr char kNotifyModuleEntry[] = "kalvenrum_notify_module";
inline constexpr char kNotifyModuleFile[] = "kalvenrum-notify.so";

inline LoadedModule<NotifyModule> LoadNotifyModule(const QString& programPath) {
    return LoadModule<NotifyModule>(programPath, kNotifyModuleFile, kNotifyModuleEntry);
}

}  // namespace kalvenrum
