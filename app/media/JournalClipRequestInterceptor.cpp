#include "app/media/JournalClipRequestInterceptor.h"

#include <QHostAddress>

namespace brivalen {

bool JournalClipRequestInterceptor::isLocalHost(const QString &host)
{
    QString name = host.toLower();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty() || name == QLatin1String("localhost") ||
        name.endsWith(QLatin1String(".localhost")))
        return true;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    QHostAddress address;
    if (!address.setAddress(name))
        return false;
    // An IPv4 address written as IPv6 is judged as IPv4.
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(ipv4);
    if (address.isLoopback() || address.isLinkLocal() || address.isSiteLocal() ||
        address.isUniqueLocalUnicast() || address.isNull() ||
        address == QHostAddress(QHostAddress::AnyIPv4) ||
        address == QHostAddress(QHostAddress::AnyIPv6) || address.isBroadcast())
        return true;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 value = address.toIPv4Address();
        // Private ranges, shared address space (carrier-grade NAT) and "this network".
        const auto within = [value](quint32 network, int bits) {
            return (value >> (32 - bits)) == (network >> (32 - bits));
        };
        return within(0x0A000000, 8) || within(0xAC100000, 12) || within(0xC0A80000, 16) ||
               within(0x64400000, 10) || within(0x00000000, 8) || within(0x7F000000, 8) ||
               within(0xA9FE0000, 16);
    }
    return false;
}

bool JournalClipRequestInterceptor::allowsResource(const QUrl &resource, const QUrl &page)
{
    const QString scheme = resource.scheme().toLower();
    if (scheme == QLatin1String("data"))
        return true;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (!isLocalHost(resource.host()))
        return true;
    return page.isValid() && isLocalHost(page.host());
}

void JournalClipRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The page itself is judged by the navigation rule of its browser.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    if (!allowsResource(info.requestUrl(), info.firstPartyUrl()))
        info.block(true);
}

} // namespace brivalen
