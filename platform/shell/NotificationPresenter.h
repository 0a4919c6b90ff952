#pragma once

#include <QString>

namespace brivalen {

// Shows one desktop notification now.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    // True when a notification service answers on this desktop.
    virtual bool isAvailable() const = 0;
    virtual void show(const QString &title, const QString &body) = 0;
};

} // namespace brivalen
