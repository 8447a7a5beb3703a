#include "app/cli/desktop_notification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace kalvenrum {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// How long a notification service may take to answer, in milliseconds.
constexpr int kAnswerTimeout = 10000;

// The urgency hint's values.
constexpr uchar kNormal = 1;
constexpr uchar kCritical = 2;

// Qt's D-Bus connections want an application object; the command line has
// none of its own.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "kalvenrum";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QCoreApplication> application = std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

std::optional<QString> SendDesktopNotification(const DesktopNotification& notification) {
    EnsureApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return QStringLiteral("Brak magistrali sesji D-Bus: nie mogę wysłać powiadomienia");
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kService);
    const QStringList activatable = bus.interface()->activatableServiceNames();
    if (!(registered.isValid() && registered.value()) && !activatable.contains(kService))
        return QString::fromUtf8("Brak usługi powiadomień pulpitu (%1)").arg(kService);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(notification.urgent ? kCritical : kNormal)},
        {QStringLiteral("desktop-entry"), QStringLiteral("kalvenrum")},
    };
    call << QStringLiteral("Kalvenrum") << 0U << QStringLiteral("kalvenrum") << notification.summary
         << notification.body << QStringList() << hints << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QString::fromUtf8("Usługa powiadomień pulpitu odmówiła: %1").arg(reply.errorName());
    return std::nullopt;
}

}  // namespace kalvenrum
