/*
 * Parses a resource on demand and keeps the last result in a block that copies share through a
 * shared_ptr. Path and bytes are public and can change in one copy alone, so a call first checks
 * that the block still matches its own; copies that differ replace each other's result.
 */
#include "core/calendar/CalendarCachedObject.h"

#include <QMutex>

namespace brivalen {

// The last parse of one resource and the path and bytes it was made from.
struct CalendarCachedObject::Parsed {
    QMutex mutex;
    bool isFilled = false;
    QString path;
    QByteArray bytes;
    QList<CalendarObject> objects;

    bool holds(const QString &otherPath, const QByteArray &otherBytes) const
    {
        if (!isFilled || path != otherPath || bytes.size() != otherBytes.size())
            return false;
        // Copies of a QByteArray share their buffer, so equal addresses settle most repeats
        // without comparing the bytes.
        return bytes.constData() == otherBytes.constData() || bytes == otherBytes;
    }
};

CalendarCachedObject::CalendarCachedObject()
    : m_parsed(std::make_shared<Parsed>())
{
}

CalendarCachedObject::CalendarCachedObject(QString path, std::optional<QString> etag,
                                           QByteArray icalendar)
    : path(std::move(path))
    , etag(std::move(etag))
    , icalendar(std::move(icalendar))
    , m_parsed(std::make_shared<Parsed>())
{
}

namespace {

QList<CalendarObject> parsedObjects(const QByteArray &icalendar)
{
    try {
        return CalendarObject::objects(ICalendar::parse(icalendar).children);
    } catch (const ICalendarError &) {
        // An empty list is kept like any other result, so bad bytes are not parsed again.
        return {};
    }
}

} // namespace

QList<CalendarObject> CalendarCachedObject::calendarObjects() const
{
    if (!m_parsed) // moved from
        return parsedObjects(icalendar);
    QMutexLocker locker(&m_parsed->mutex);
    if (m_parsed->holds(path, icalendar))
        return m_parsed->objects;
    const QList<CalendarObject> objects = parsedObjects(icalendar);
    m_parsed->isFilled = true;
    m_parsed->path = path;
    m_parsed->bytes = icalendar;
    m_parsed->objects = objects;
    return objects;
}

} // namespace brivalen
