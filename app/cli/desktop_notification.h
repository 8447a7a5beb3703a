// A desktop notification, sent to the desktop's notification service on
// the session bus (org.freedesktop.Notifications) through Qt's D-Bus
// module, which needs QtCore alone.
#pragma once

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
// program's icon and its desktop entry as hint.
std::optional<QString> SendDesktopNotification(const DesktopNotification& notification);

}  // namespace kalvenrum
