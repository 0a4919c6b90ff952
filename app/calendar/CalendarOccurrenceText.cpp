#include "app/calendar/CalendarOccurrenceText.h"

#include "app/kit/LocalizedDateText.h"

#include <QCoreApplication>

namespace brivalen {

QString shortDayText(const QDateTime &date)
{
    return localizedDateText(date, QStringLiteral("EEEdMMM"));
}

std::optional<QString> occurrenceNoteText(const CalendarOccurrence &occurrence)
{
    if (occurrence.isUnexpandedSeries)
        return QCoreApplication::translate(
            "CalendarOccurrenceText",
            "Récurrent, non développé : seule la première occurrence est montrée.");
    if (occurrence.object.isRecurring())
        return QCoreApplication::translate("CalendarOccurrenceText", "Fait partie d'une série.");
    if (occurrence.object.hasAttendees())
        return QCoreApplication::translate("CalendarOccurrenceText", "Porte des participants.");
    return std::nullopt;
}

} // namespace brivalen

namespace brivalen::CalendarOccurrenceText {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("CalendarOccurrenceText", text);
}

} // namespace

QString dateText(const QDateTime &moment, const QString &skeleton,
                 const GregorianCalendar &calendar, const QLocale &locale)
{
    return localizedDateText(moment, skeleton, calendar.timeZone(), locale);
}

QString title(const CalendarOccurrence &occurrence)
{
    if (const auto summary = occurrence.object.summary())
        return *summary;
    return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Sans titre"));
}

QString timeText(const CalendarOccurrence &occurrence, const QDateTime &day,
                 const GregorianCalendar &calendar, const QLocale &locale)
{
    using Unit = GregorianCalendar::Unit;
    if (!occurrence.start)
        return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Sans échéance"));
    const QDateTime &start = *occurrence.start;
    if (occurrence.isAllDay) {
        const QDateTime first = calendar.startOfDay(start);
        const QDateTime endDay = calendar.startOfDay(occurrence.end.value_or(start));
        QDateTime last = first;
        if (endDay > first)
            last = calendar.adding(Unit::day, -1, endDay).value_or(first);
        if (calendar.isSameDay(last, first))
            return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Toute la journée"));
        return translated(
                   QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Toute la journée, jusqu'au %1"))
            .arg(dateText(last, "dMMM", calendar, locale));
    }
    const QString startText = calendar.isSameDay(start, day)
                                  ? dateText(start, "jm", calendar, locale)
                                  : dateText(start, "dMMMjm", calendar, locale);
    if (!occurrence.end || !(*occurrence.end > start))
        return startText;
    const QDateTime &end = *occurrence.end;
    if (calendar.isSameDay(end, start))
        return startText + QStringLiteral(" → ") + dateText(end, "jm", calendar, locale);
    return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "%1 → %2"))
        .arg(startText, dateText(end, "dMMMjm", calendar, locale));
}

QString statusText(JournalKnowledgeStatus status)
{
    switch (status) {
    case JournalKnowledgeStatus::inbox:
        return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "À faire"));
    case JournalKnowledgeStatus::active:
        return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "En cours"));
    case JournalKnowledgeStatus::done:
        return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Terminé"));
    case JournalKnowledgeStatus::archived:
        return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "Annulé"));
    }
    return translated(QT_TRANSLATE_NOOP("CalendarOccurrenceText", "À faire"));
}

} // namespace brivalen::CalendarOccurrenceText
