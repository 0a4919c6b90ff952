/*
 * Sends reminders to the desktop's notification service over D-Bus without waiting for the answer.
 * Each Notify call carries the id returned for an earlier one, and the reply, handled later in the
 * event loop, stores the new id for the next call. isAvailable, by contrast, asks the bus with
 * blocking queries.
 */
#include "platform/shell/DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace brivalen {

namespace {
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

bool DesktopNotifications::isAvailable() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const auto registered = m_bus.interface()->isServiceRegistered(notificationsService);
    if (registered.isValid() && registered.value())
        return true;
    // A notification daemon may be started on demand by the bus.
    const auto activatable = m_bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(notificationsService);
}

void DesktopNotifications::show(const QString &title, const QString &body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        notificationsService, notificationsPath, notificationsService, QStringLiteral("Notify"));
    // Hints are optional extras of the Notify call. The empty string list that follows them means
    // no action buttons, and the final -1 leaves the display time to the service.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("eu.orvask.brivalen"));
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The previous reminder is replaced rather than stacked.
    call << QStringLiteral("Brivalen") << m_lastId << QStringLiteral("eu.orvask.brivalen") << title
         << body << QStringList() << hints << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
        // A failed call keeps the previous id, so the next reminder still replaces the last one
        // known to be shown.
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isValid())
            m_lastId = reply.value();
        // The watcher has no parent and must delete itself, deferred because its own signal is
        // still being delivered.
        watcher->deleteLater();
    });
}

} // namespace brivalen
