/*
 * Hands files to other desktop programs over D-Bus: the file manager to show them, the portal to
 * attach them to a new mail. The two can-queries tell whether the needed service exists, and for
 * mail also whether its interface is recent enough. showItems and sendMail block until the reply
 * and return an empty string on success, otherwise a translated message.
 */
#include "platform/shell/DesktopSharing.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QFile>
#include <QUrl>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

namespace {
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString sharingPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString sharingPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString emailInterface = QStringLiteral("org.freedesktop.portal.Email");
// Milliseconds that each blocking method call may take before it counts as failed.
constexpr int callTimeout = 5000;

} // namespace

DesktopSharing::DesktopSharing(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

// True for a service that is running or that the bus can start on demand, so an idle file manager
// still counts.
bool DesktopSharing::hasService(const QString &name) const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const auto registered = m_bus.interface()->isServiceRegistered(name);
    if (registered.isValid() && registered.value())
        return true;
    const auto activatable = m_bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

bool DesktopSharing::canShowItems() const
{
    return hasService(fileManagerService);
}

bool DesktopSharing::canSendMail() const
{
    if (!hasService(sharingPortalService))
        return false;
    // Only portals that implement the mail interface answer this property.
    QDBusMessage call = QDBusMessage::createMethodCall(
        sharingPortalService, sharingPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << emailInterface << QStringLiteral("version");
    const QDBusReply<QDBusVariant> reply = m_bus.call(call, QDBus::Block, callTimeout);
    // An error, a timeout or a value that is not a number all end in false.
    return reply.isValid() && reply.value().variant().toUInt() >= 3;
}

QString DesktopSharing::showItems(const QStringList &paths)
{
    QStringList uris;
    for (const QString &path : paths)
        uris.append(QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"), fileManagerService,
        QStringLiteral("ShowItems"));
    call << uris << QString();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, callTimeout);
    // A timeout or a lost connection also comes back as an error message, so this one test covers
    // them.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QCoreApplication::translate(
            "DesktopSharing", "Le gestionnaire de fichiers n'a pas pu afficher les fichiers.");
    return {};
}

QString DesktopSharing::sendMail(const QStringList &paths)
{
    // The list type must be registered before it can be marshalled inside the options; repeating
    // the registration does no harm.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    QList<QDBusUnixFileDescriptor> descriptors;
    for (const QString &path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        // One unreadable file cancels the whole mail before the portal is called; the descriptors
        // gathered so far close with the list.
        if (fd < 0)
            return QCoreApplication::translate("DesktopSharing",
                                               "Un fichier exporté n'a pas pu être ouvert.");
        descriptors.append(QDBusUnixFileDescriptor(fd));
        ::close(fd); // QDBusUnixFileDescriptor keeps its own duplicate.
    }
    QVariantMap options;
    options.insert(QStringLiteral("attachment_fds"), QVariant::fromValue(descriptors));
    QDBusMessage call = QDBusMessage::createMethodCall(
        sharingPortalService, sharingPortalPath, emailInterface, QStringLiteral("ComposeEmail"));
    call << QString() << options;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, callTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QCoreApplication::translate("DesktopSharing",
                                           "La messagerie n'a pas pu préparer le message.");
    // Success means the portal accepted the request, not that the user sent the mail.
    return {};
}

} // namespace brivalen
