#pragma once

#include "core/calendar/CalendarObject.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <optional>

namespace brivalen {

struct CalendarCachedObject;

// The eight editable fields of an event or task, in plain (unescaped) text.
struct CalendarObject::Draft {
    QString summary;
    std::optional<ICalendarDate> start;
    std::optional<ICalendarDate> end;
    std::optional<ICalendarDate> due;
    std::optional<QString> location;
    std::optional<QString> details;
    std::optional<JournalKnowledgeStatus> status;
    QStringList categories;

    static Draft fromObject(const CalendarObject &object);

    // Writes the fields that differ into the component, then the time stamps; returns whether
    // any field changed. Without a change and without `alwaysStamp`, nothing is touched.
    bool apply(ICalendarComponent &component, const QDateTime &now, bool alwaysStamp) const;

    static CalendarObject makeObject(CalendarObject::Kind kind, const QString &uid,
                                     const Draft &draft, const QDateTime &now);

    // The bytes of the whole resource with one object rewritten, or none when the draft changes
    // nothing; throws ICalendarError.
    static std::optional<QByteArray> updatedObject(const CalendarCachedObject &resource,
                                                   const QString &uid,
                                                   const std::optional<ICalendarDate> &recurrenceID,
                                                   const Draft &draft, const QString &productID,
                                                   const QDateTime &now);

    bool operator==(const Draft &) const = default;
};

} // namespace brivalen
