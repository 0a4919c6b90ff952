#pragma once

#include "app/calendar/CalendarDisplaySource.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"

#include <QWidget>

#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace brivalen {

class CalendarOccurrenceListView;

// The calendar events of one day on the journal's day page: a header with the day's calendar
// actions, then one row per event, each opening its detail. Hidden when there is nothing to say.
class JournalDayAgendaView : public QWidget {
    Q_OBJECT
public:
    struct Calendars {
        QList<CalendarOccurrence> occurrences;
        QList<CalendarDisplaySource> sources;
        GregorianCalendar calendar;
        bool hasReadableCalendars = false;
        bool isRefreshing = false;
        qsizetype conflictCount = 0;
        qsizetype unreadableCount = 0;
        bool canCreateEvent = false;
    };
    struct Sheets {
        std::function<QDialog *(const CalendarOccurrence &, QWidget *)> inspector;
        std::function<QDialog *(const QDateTime &day, QWidget *)> newEvent;
        std::function<QDialog *(QWidget *)> conflicts;
    };

    explicit JournalDayAgendaView(const QDateTime &day, QWidget *parent = nullptr);

    const QDateTime &day() const { return m_day; }
    void setDay(const QDateTime &day);
    void setCalendars(const Calendars &calendars);
    void setSheets(Sheets sheets) { m_sheets = std::move(sheets); }
    // The day's events, all-day first, then by start.
    QList<CalendarOccurrence> dayOccurrences() const;
    CalendarOccurrenceListView *events() const { return m_events; }

private:
    void rebuild();
    void present(QDialog *dialog);

    QDateTime m_day;
    Calendars m_calendars;
    Sheets m_sheets;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_header;
    QLabel *m_none;
    CalendarOccurrenceListView *m_events;
};

} // namespace brivalen
