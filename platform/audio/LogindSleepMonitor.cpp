#include "platform/audio/LogindSleepMonitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>

namespace brivalen {

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString path = QStringLiteral("/org/freedesktop/login1");
const QString interface = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

LogindSleepMonitor::LogindSleepMonitor(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_available = m_bus.connect(service, path, interface, QStringLiteral("PrepareForSleep"), this,
                                SLOT(prepareForSleep(bool)));
}

LogindSleepMonitor::~LogindSleepMonitor() = default;

void LogindSleepMonitor::setInhibiting(bool wanted)
{
    m_wanted = wanted;
    if (wanted)
        takeInhibitor();
    else
        releaseInhibitor();
}

void LogindSleepMonitor::takeInhibitor()
{
    if (!m_available || m_inhibitor.isValid())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Brivalen")
         << QCoreApplication::translate("RecordingController", "Un enregistrement est en cours.")
         << QStringLiteral("delay");
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 2000);
    if (reply.isValid())
        m_inhibitor = reply.value();
}

void LogindSleepMonitor::releaseInhibitor()
{
    // Dropping the last copy of the descriptor closes it, which ends the inhibition.
    m_inhibitor = QDBusUnixFileDescriptor();
}

void LogindSleepMonitor::prepareForSleep(bool starting)
{
    if (starting) {
        Q_EMIT aboutToSleep();
        releaseInhibitor();
    } else if (m_wanted) {
        takeInhibitor();
    }
}

} // namespace brivalen
