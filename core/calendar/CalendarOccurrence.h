#pragma once

#include "core/calendar/CalendarObject.h"
#include "core/calendar/GregorianCalendar.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace brivalen {

// One dated instance of an event or task as the calendar shows it.
struct CalendarOccurrence {
    CalendarObject object;
    QString path;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool isAllDay = false;
    bool isExpanded = false;
    bool isUnexpandedSeries = false;
    std::optional<QUuid> accountID;
    std::optional<QString> collectionPath;

    CalendarOccurrence() = default;
    CalendarOccurrence(CalendarObject object, QString path, std::optional<QDateTime> start,
                       std::optional<QDateTime> end, bool isAllDay, bool isExpanded,
                       bool isUnexpandedSeries);

    // Account, path, UID (or path) and start seconds: the identity of the occurrence in lists.
    QString id() const;
    std::optional<CalendarObject::Kind> kind() const;
    bool isEditable() const;
    // Whether the occurrence shows on the calendar day that holds `day`.
    bool overlaps(const QDateTime &day, const GregorianCalendar &calendar) const;

    bool operator==(const CalendarOccurrence &) const = default;
};

} // namespace brivalen

// Every member moves by a plain copy of its bytes, so lists of occurrences grow by reallocation.
Q_DECLARE_TYPEINFO(brivalen::CalendarOccurrence, Q_RELOCATABLE_TYPE);
