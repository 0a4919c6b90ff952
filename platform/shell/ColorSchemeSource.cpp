/*
 * Caches the desktop's colour scheme and contrast, read from the settings portal over D-Bus. The
 * constructor subscribes to changes and then reads both keys with blocking calls; later changes
 * arrive through onSettingChanged. Both paths unwrap the value and pass it to apply, which alone
 * writes the two fields. With no bus or no usable reply the defaults stay.
 */
#include "platform/shell/ColorSchemeSource.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace brivalen {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");

// The portal's Read wraps the value in one variant too many; unwrap whatever comes.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}
} // namespace

PortalColorSchemeSource::PortalColorSchemeSource(QDBusConnection bus, QObject *parent)
    : ColorSchemeSource(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    // Subscribing before reading leaves no gap: a change made between the two steps still arrives
    // as a signal.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                  this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    for (const QString &key : {QStringLiteral("color-scheme"), QStringLiteral("contrast")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        call << appearance << key;
        // Blocks for at most 2000 ms per key, so construction can take about four seconds if the
        // portal stays silent.
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            apply(key, unwrap(reply.arguments().constFirst()));
    }
}

void PortalColorSchemeSource::onSettingChanged(const QString &group, const QString &key,
                                               const QDBusVariant &value)
{
    if (group != appearance)
        return;
    // The old values are kept so that changed() is emitted only for a real difference; a repeated
    // contrast of 1 stays silent.
    const Scheme scheme = m_scheme;
    const bool contrast = m_highContrast;
    apply(key, unwrap(value.variant()));
    if (scheme != m_scheme || contrast != m_highContrast)
        Q_EMIT changed();
}

void PortalColorSchemeSource::apply(const QString &key, const QVariant &value)
{
    // A value that is not a number converts to 0, which gives noPreference or normal contrast.
    const uint number = value.toUInt();
    if (key == QLatin1String("color-scheme"))
        m_scheme = number == 1 ? Scheme::dark : number == 2 ? Scheme::light : Scheme::noPreference;
    else if (key == QLatin1String("contrast"))
        m_highContrast = number == 1;
}

} // namespace brivalen
