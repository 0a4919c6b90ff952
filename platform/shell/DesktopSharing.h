#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace brivalen {

// What Linux offers in place of a share menu: showing files in the file manager
// (org.freedesktop.FileManager1) and composing an e-mail with the files attached through the
// desktop portal's mail handler (org.freedesktop.portal.Email).
class SharingService {
public:
    virtual ~SharingService() = default;
    virtual bool canShowItems() const = 0;
    virtual bool canSendMail() const = 0;
    // Both return an empty text on success, else a French description of the failure.
    virtual QString showItems(const QStringList &paths) = 0;
    virtual QString sendMail(const QStringList &paths) = 0;
};

class DesktopSharing final : public SharingService {
public:
    explicit DesktopSharing(QDBusConnection bus = QDBusConnection::sessionBus());

    bool canShowItems() const override;
    bool canSendMail() const override;
    QString showItems(const QStringList &paths) override;
    QString sendMail(const QStringList &paths) override;

private:
    bool hasService(const QString &name) const;
    QDBusConnection m_bus;
};

} // namespace brivalen
