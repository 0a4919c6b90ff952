#include "app/media/JournalClipRequestInterceptor.h"

#include <QHostInfo>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <memory>

namespace brivalen {

namespace {

// Name lookups run here, away from the application's shared pool: one the page stopped waiting
// for may still take the name server's own time.
QThreadPool &lookupPool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(4);
        created->setExpiryTimeout(30000);
        return created;
    }();
    return *pool;
}

// The host as written, without brackets or a final dot, in lower case.
QString plainHost(const QString &host)
{
    QString name = host.toLower();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

QList<QHostAddress> systemAddresses(const QString &host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    return info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
}

} // namespace

JournalClipRequestInterceptor::JournalClipRequestInterceptor(QObject *parent, Resolver resolver,
                                                             int resolveTimeoutMs,
                                                             int waitBudgetMs)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_resolver(resolver ? std::move(resolver) : Resolver(systemAddresses))
    , m_resolveTimeoutMs(resolveTimeoutMs)
    , m_waitBudgetMs(waitBudgetMs)
{
}

std::optional<bool> JournalClipRequestInterceptor::resolvesToLocal(const QString &host)
{
    const QString name = plainHost(host);
    if (name.isEmpty() || !QHostAddress(name).isNull())
        return isLocalHost(host);
    // Lookups that finished after their wait are remembered now.
    for (auto pending = m_pending.begin(); pending != m_pending.end();) {
        if (pending->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++pending;
            continue;
        }
        m_resolved.insert(pending.key(), pending->get());
        pending = m_pending.erase(pending);
    }
    if (const auto known = m_resolved.constFind(name); known != m_resolved.constEnd())
        return *known;
    std::shared_future<bool> lookup = m_pending.value(name);
    if (!lookup.valid()) {
        if (m_pending.size() >= maximumPendingLookups)
            return std::nullopt;
        auto answer = std::make_shared<std::promise<bool>>();
        lookup = answer->get_future().share();
        m_pending.insert(name, lookup);
        lookupPool().start([answer, name, resolver = m_resolver] {
            const QList<QHostAddress> addresses = resolver(name);
            answer->set_value(std::any_of(addresses.cbegin(), addresses.cend(),
                                          [](const QHostAddress &address) {
                                              return isLocalHost(address.toString());
                                          }));
        });
    }
    QElapsedTimer waited;
    waited.start();
    const int wait = std::clamp(m_waitBudgetMs, 0, m_resolveTimeoutMs);
    const bool ready = lookup.wait_for(std::chrono::milliseconds(wait)) ==
                       std::future_status::ready;
    m_waitBudgetMs = std::max(0, m_waitBudgetMs - int(waited.elapsed()));
    if (!ready)
        return std::nullopt;
    m_pending.remove(name);
    m_resolved.insert(name, lookup.get());
    return lookup.get();
}

bool JournalClipRequestInterceptor::isLocalHost(const QString &host)
{
    const QString name = plainHost(host);
    if (name.isEmpty() || name == QLatin1String("localhost") ||
        name.endsWith(QLatin1String(".localhost")))
        return true;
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

bool JournalClipRequestInterceptor::allowsResource(const QUrl &resource, const QUrl &page,
                                                   const LocalNameCheck &isLocalName)
{
    const QString scheme = resource.scheme().toLower();
    if (scheme == QLatin1String("data"))
        return true;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // A name whose addresses are not known in time counts as local for the resource and as
    // public for the page: refused either way.
    const auto local = [&isLocalName](const QString &host, bool unknown) {
        if (isLocalHost(host))
            return true;
        return isLocalName ? isLocalName(host).value_or(unknown) : false;
    };
    if (!local(resource.host(), true))
        return true;
    return page.isValid() && local(page.host(), false);
}

bool JournalClipRequestInterceptor::allowsNavigation(const QUrl &url)
{
    return allowsResource(url, m_page,
                          [this](const QString &host) { return resolvesToLocal(host); });
}

void JournalClipRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The main frame's requests (the page and its redirects) are judged by the page the user
    // asked for, whatever address a redirect made the first party.
    const bool mainFrame =
        info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    const bool allowed =
        mainFrame ? allowsNavigation(info.requestUrl())
                  : allowsResource(info.requestUrl(), info.firstPartyUrl(),
                                   [this](const QString &host) { return resolvesToLocal(host); });
    if (!allowed)
        info.block(true);
}

} // namespace brivalen
