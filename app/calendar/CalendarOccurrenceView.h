#pragma once

#include "app/calendar/CalendarDisplaySource.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QDialog>

class QScrollArea;

#include <functional>
#include <optional>

namespace brivalen {

// One event or task, read-only: its title, calendar, day, time, place, state, description and
// categories, and either "Modifier" or why this object is not opened for editing.
class CalendarOccurrenceView : public QDialog {
    Q_OBJECT
public:
    // The editor of the occurrence's object, presented over this sheet.
    using EditorFactory = std::function<QDialog *(const CalendarOccurrence &, QWidget *)>;

    CalendarOccurrenceView(const CalendarOccurrence &occurrence,
                           std::optional<CalendarDisplaySource> source,
                           const GregorianCalendar &calendar, EditorFactory editor = {},
                           QWidget *parent = nullptr);

    const CalendarOccurrence &occurrence() const { return m_occurrence; }
    bool isTask() const;
    // Whether the object may be opened in the editor: not recurring, without attendees and not
    // an expanded occurrence.
    static bool offersEditing(const CalendarOccurrence &occurrence);
    bool isEditing() const { return m_editing; }
    // The sheet follows its object among what the calendar now shows: it shows the object as it
    // now is, and closes once the object is gone (after the editor over it, if one is open).
    void follow(const QList<CalendarOccurrence> &shown);

private:
    void edit();
    // The labels and values, made again at every change of language.
    void fillContent();

    CalendarOccurrence m_occurrence;
    std::optional<CalendarDisplaySource> m_source;
    GregorianCalendar m_calendar;
    EditorFactory m_editor;
    QScrollArea *m_scroll = nullptr;
    bool m_editing = false;
    bool m_gone = false;
};

} // namespace brivalen
