/*
 * Reads events and tasks out of parsed iCalendar components and writes their status back.
 * `objects` picks the components that `kind` accepts and gives each one the time zones of the
 * whole list, which the date getters use later. Nothing is cached: each getter looks into the
 * component again, so a change there shows at once. Listed dates such as EXDATE go through
 * `forEachListedDate`; the collecting functions skip pieces that cannot be read, while
 * `validateDates` lets the error out.
 */
#include "core/calendar/CalendarObject.h"

#include "core/calendar/ICalendarDuration.h"
#include "core/calendar/ICalendarTimeZone.h"
#include "core/calendar/RecurrenceRule.h"

namespace brivalen {

namespace {

bool hasProperty(const ICalendarComponent &component, const char16_t *name)
{
    // Presence alone counts, even when the value is empty.
    return component.property(QString::fromUtf16(name)) != nullptr;
}

// Each comma-separated piece of every property of that name, read as a date of that property.
template <typename Visit>
void forEachListedDate(const ICalendarComponent &component, const QString &name, Visit visit)
{
    for (const ICalendarProperty &property : component.properties) {
        if (property.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Each piece carries the parameters of its whole property, such as VALUE or TZID, because
        // they apply to the entire list. Empty pieces are skipped, so "a,,b" gives two visits.
        for (QStringView piece : QStringView(property.value).tokenize(u',', Qt::SkipEmptyParts))
            visit(ICalendarProperty{name, property.parameters, piece.toString()});
    }
}

} // namespace

QList<CalendarObject> CalendarObject::objects(const QList<ICalendarComponent> &components)
{
    QList<CalendarObject> result;
    // Zones are gathered from the full list first, so an object can use a zone that is defined
    // after it.
    const QList<ICalendarComponent> timeZones = ICalendarTimeZone::timeZones(components);
    for (const ICalendarComponent &component : components) {
        if (kind(component.name))
            result.append(CalendarObject{component, timeZones});
    }
    return result;
}

std::optional<CalendarObject::Kind> CalendarObject::kind(const QString &componentName)
{
    // Names are matched without regard to case. Names other than these two give none, and
    // `objects` then leaves the component out.
    const QString upper = componentName.toUpper();
    if (upper == u"VEVENT")
        return Kind::event;
    if (upper == u"VTODO")
        return Kind::task;
    return std::nullopt;
}

QString CalendarObject::rawValue(Kind kind)
{
    return kind == Kind::event ? QStringLiteral("VEVENT") : QStringLiteral("VTODO");
}

std::optional<QString> CalendarObject::summary() const
{
    return component.text(QStringLiteral("SUMMARY"));
}

std::optional<QString> CalendarObject::location() const
{
    return component.text(QStringLiteral("LOCATION"));
}

std::optional<QString> CalendarObject::details() const
{
    return component.text(QStringLiteral("DESCRIPTION"));
}

std::optional<QString> CalendarObject::uid() const
{
    return component.text(QStringLiteral("UID"));
}

std::optional<ICalendarDate> CalendarObject::start() const
{
    return ICalendarDate::read(component, QStringLiteral("DTSTART"), timeZones);
}

std::optional<ICalendarDate> CalendarObject::end() const
{
    return ICalendarDate::read(component, QStringLiteral("DTEND"), timeZones);
}

std::optional<ICalendarDate> CalendarObject::due() const
{
    return ICalendarDate::read(component, QStringLiteral("DUE"), timeZones);
}

std::optional<ICalendarDate> CalendarObject::recurrenceID() const
{
    return ICalendarDate::read(component, QStringLiteral("RECURRENCE-ID"), timeZones);
}

std::optional<JournalKnowledgeStatus> CalendarObject::status() const
{
    const auto text = component.text(QStringLiteral("STATUS"));
    if (!text)
        return std::nullopt;
    const QString upper = text->toUpper();
    if (upper == u"NEEDS-ACTION")
        return JournalKnowledgeStatus::inbox;
    if (upper == u"IN-PROCESS")
        return JournalKnowledgeStatus::active;
    if (upper == u"COMPLETED")
        return JournalKnowledgeStatus::done;
    if (upper == u"CANCELLED")
        return JournalKnowledgeStatus::archived;
    // Other values, such as CONFIRMED, read the same as a missing STATUS.
    return std::nullopt;
}

void CalendarObject::setStatus(std::optional<JournalKnowledgeStatus> status,
                               const std::optional<QDateTime> &completedAt)
{
    const QString statusName = QStringLiteral("STATUS");
    const QString completedName = QStringLiteral("COMPLETED");
    // Without a status both properties go, so that no completion time outlives it.
    if (!status) {
        component.replaceProperty(statusName, std::nullopt);
        component.replaceProperty(completedName, std::nullopt);
        return;
    }
    switch (*status) {
    case JournalKnowledgeStatus::inbox:
        component.setText(QStringLiteral("NEEDS-ACTION"), statusName);
        break;
    case JournalKnowledgeStatus::active:
        component.setText(QStringLiteral("IN-PROCESS"), statusName);
        break;
    case JournalKnowledgeStatus::archived:
        component.setText(QStringLiteral("CANCELLED"), statusName);
        break;
    case JournalKnowledgeStatus::done:
        component.setText(QStringLiteral("COMPLETED"), statusName);
        component.replaceProperty(
            completedName,
            ICalendarProperty{completedName,
                              {},
                              ICalendarDate::utcText(
                                  completedAt ? *completedAt : QDateTime::currentDateTimeUtc())});
        return;
    }
    // Reached for each status except `done`, which returned above: a reopened task must not keep
    // its old completion time.
    component.replaceProperty(completedName, std::nullopt);
}

QStringList CalendarObject::categories() const
{
    QStringList result;
    const ICalendarProperty *property = component.property(QStringLiteral("CATEGORIES"));
    if (!property)
        return result;
    // Unescaping comes after the split, so a comma that it restores stays part of its category.
    // Items left blank after trimming are dropped.
    for (const QString &item : ICalendar::splitList(property->value)) {
        const QString text = ICalendar::trimmedBlanks(ICalendar::unescapeText(item));
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

bool CalendarObject::isRecurring() const
{
    // RECURRENCE-ID counts too: a component that replaces one instance belongs to a series
    // although it may have no rule of its own.
    return hasProperty(component, u"RRULE") || hasProperty(component, u"RECURRENCE-ID") ||
           hasProperty(component, u"RDATE");
}

bool CalendarObject::hasAttendees() const
{
    return hasProperty(component, u"ATTENDEE");
}

bool CalendarObject::isEditable() const
{
    return !isRecurring() && !hasAttendees();
}

std::optional<RecurrenceRule> CalendarObject::recurrenceRule() const
{
    const ICalendarProperty *property = component.property(QStringLiteral("RRULE"));
    if (!property)
        return std::nullopt;
    return RecurrenceRule::parse(property->value);
}

double CalendarObject::duration(const QTimeZone &zone) const
{
    return duration(GregorianCalendar(zone));
}

double CalendarObject::duration(const GregorianCalendar &calendar) const
{
    const auto startDate = start();
    if (!startDate)
        return 0;
    const auto startInstant = startDate->date(calendar);
    if (!startInstant)
        return 0;
    // A DTEND that gives no instant falls through to DURATION. An end before the start gives 0
    // instead of a negative length, so 10:00 to 09:00 lasts 0 seconds.
    if (const auto endDate = end()) {
        if (const auto endInstant = endDate->date(calendar))
            return std::max<double>(0, startInstant->msecsTo(*endInstant) / 1000.0);
    }
    if (const ICalendarProperty *property = component.property(QStringLiteral("DURATION"))) {
        if (const auto duration = ICalendarDuration::parse(property->value))
            return std::max<double>(0, duration->seconds);
    }
    // A timed start with neither property counts as a point in time.
    return startDate->isAllDay() ? 86400 : 0;
}

QSet<qint64> CalendarObject::excludedDates(const QTimeZone &zone) const
{
    return excludedDates(GregorianCalendar(zone));
}

QSet<qint64> CalendarObject::excludedDates(const GregorianCalendar &calendar) const
{
    QSet<qint64> result;
    forEachListedDate(component, QStringLiteral("EXDATE"), [&](const ICalendarProperty &piece) {
        // Errors are caught for each piece, so one bad date does not lose the others in the list.
        try {
            if (const auto instant = ICalendarDate(piece, timeZones).date(calendar))
                result.insert(instant->toMSecsSinceEpoch());
        } catch (const ICalendarError &) {
        }
    });
    return result;
}

std::vector<qint64> CalendarObject::recurrenceDates(const GregorianCalendar &calendar) const
{
    // Kept in reading order; nothing is sorted here and duplicates stay.
    std::vector<qint64> result;
    forEachListedDate(component, QStringLiteral("RDATE"), [&](ICalendarProperty piece) {
        // A period "start/end" or "start/duration" counts by its start.
        const qsizetype slash = piece.value.indexOf(u'/');
        // Cut before parsing, so that the date reader gets a single date: "20240105T090000Z/PT1H"
        // becomes "20240105T090000Z".
        if (slash >= 0)
            piece.value.truncate(slash);
        try {
            if (const auto instant = ICalendarDate(piece, timeZones).date(calendar))
                result.push_back(instant->toMSecsSinceEpoch());
        } catch (const ICalendarError &) {
        }
    });
    return result;
}

QSet<qint64> CalendarObject::excludedDays() const
{
    QSet<qint64> result;
    forEachListedDate(component, QStringLiteral("EXDATE"), [&](const ICalendarProperty &piece) {
        try {
            // Read without the zones, because only values without a time of day are kept here.
            const ICalendarDate date(piece);
            // The year is bounded before it goes into the day count. For example, 19700102 gives
            // day 1.
            if (date.isAllDay() && date.year() >= -100000 && date.year() <= 100000)
                result.insert(GregorianCalendar::daysFromCivil(date.year(), int(date.month()),
                                                               int(date.day())));
        } catch (const ICalendarError &) {
        }
    });
    return result;
}

void CalendarObject::validateDates() const
{
    // The order of this list decides which error comes first when several dates are bad. A missing
    // property gives no visit and so passes.
    for (const char16_t *name : {u"DTSTART", u"DTEND", u"DUE", u"RECURRENCE-ID", u"EXDATE"}) {
        forEachListedDate(component, QString::fromUtf16(name), [&](const ICalendarProperty &piece) {
            (void)ICalendarDate(piece, timeZones);
        });
    }
}

} // namespace brivalen
