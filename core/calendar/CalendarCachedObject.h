#pragma once

#include "core/calendar/CalendarObject.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// One calendar resource as the server last delivered it.
struct CalendarCachedObject {
    QString path;
    std::optional<QString> etag;
    QByteArray icalendar;

    // The VEVENT and VTODO components of the resource; empty when it does not parse.
    QList<CalendarObject> calendarObjects() const;

    bool operator==(const CalendarCachedObject &) const = default;
};

} // namespace brivalen
