/*
 * Declares a notification presenter that remembers one id between calls.
 */
#pragma once

#include "platform/shell/NotificationPresenter.h"

#include <QDBusConnection>

namespace brivalen {

// Notifications through org.freedesktop.Notifications on the session bus.
class DesktopNotifications final : public NotificationPresenter {
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    bool isAvailable() const override;
    void show(const QString &title, const QString &body) override;

private:
    QDBusConnection m_bus;
    // Id from the latest valid reply; 0 until then, which tells the service to replace nothing.
    uint m_lastId = 0;
};

} // namespace brivalen
