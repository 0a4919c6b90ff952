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
