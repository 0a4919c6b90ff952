#pragma once

#include "core/caldav/CalDAVCollection.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <exception>
#include <optional>

namespace brivalen {

// The readers of CalDAV multistatus replies. Elements are found by local name only; every
// reader throws XMLParseError (notUTF8 included) for a body it cannot parse.
namespace CalDAVResponses {

// Discovery found no principal, no calendar home or no collection; no user text of its own.
class DiscoveryError : public std::exception {
public:
    enum class Case { noPrincipal, noCalendarHome, noCollection };
    explicit DiscoveryError(Case errorCase)
        : m_case(errorCase)
    {
    }
    Case errorCase() const { return m_case; }
    const char *what() const noexcept override;
    bool operator==(const DiscoveryError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

struct Changes {
    QList<CalDAVObjectRecord> changed;
    QStringList removed;
    std::optional<QString> syncToken;
    // The server marked the reply incomplete (507 for the collection itself): the token only
    // covers what was listed, and the caller asks again from it.
    bool isTruncated = false;

    bool operator==(const Changes &) const = default;
};

// At most this many members are read from one reply; the rest is ignored.
inline constexpr qsizetype maximumMembers = 100000;

QString principal(const QByteArray &body);
QString calendarHome(const QByteArray &body);
QList<CalDAVCollection> collections(const QByteArray &body);
QList<CalDAVObjectRecord> objects(const QByteArray &body);
Changes changes(const QByteArray &body);

} // namespace CalDAVResponses

} // namespace brivalen
