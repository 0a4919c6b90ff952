#pragma once

#include "core/calendar/CalendarObject.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// One calendar resource as the server last delivered it.
struct CalendarCachedObject {
    QString path;
    std::optional<QString> etag;
    QByteArray icalendar;

    CalendarCachedObject();
    CalendarCachedObject(QString path, std::optional<QString> etag, QByteArray icalendar);

    // The VEVENT and VTODO components of the resource; empty when it does not parse. The parse is
    // kept, shared by the copies of this value, and reused while the path and the bytes stay the
    // same; safe to call from several threads.
    QList<CalendarObject> calendarObjects() const;

    bool operator==(const CalendarCachedObject &other) const
    {
        return path == other.path && etag == other.etag && icalendar == other.icalendar;
    }

private:
    struct Parsed;
    std::shared_ptr<Parsed> m_parsed;
};

} // namespace brivalen
