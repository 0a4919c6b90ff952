#pragma once

#include "app/journal/JournalCalendarView.h"
#include "core/foundation/WallClock.h"

#include <QDateTime>
#include <QSet>
#include <QWidget>

#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

// The date header above the journal timeline: a chooser naming the selected day's month, the
// previous and next week or month, "Aujourd’hui", a toggle between the week strip and the month
// grid, and the day area itself. The selected day, the week-or-month choice and the date picker
// belong to the host: the header shows what it is given and tells what changes.
class JournalAgendaNavigation : public QWidget {
    Q_OBJECT
public:
    explicit JournalAgendaNavigation(QWidget *parent = nullptr);

    void setSelectedDay(const QDateTime &day);
    const QDateTime &selectedDay() const { return m_selectedDay; }
    void setShowsMonth(bool showsMonth);
    bool showsMonth() const { return m_showsMonth; }
    void setDays(const QSet<QDate> &filledDays, const QSet<QDate> &eventDays);
    void setCalendar(const JournalAgendaCalendar &calendar);
    const JournalAgendaCalendar &calendar() const { return m_calendar; }
    // The clock that says which day is today; the system's time without one.
    void setClock(std::shared_ptr<const WallClock> clock);

    // The seven days of the selected day's week, from the calendar's first weekday.
    static QList<QDate> weekDays(const QDate &day, const JournalAgendaCalendar &calendar);
    // One week or one month later (step +1) or earlier (-1); month ends are kept within the month.
    static QDateTime shifted(const QDateTime &day, int step, bool byMonth);

    void shift(int step);
    void goToToday();
    void toggleMonth();
    bool isTwoRows() const { return m_twoRows; }
    // Whether the week strip shows each day at its own width in a row that scrolls sideways.
    bool stripScrolls() const { return m_stripScrolls; }
    QScrollArea *stripScroll() const { return m_weekScroll; }
    QList<JournalDayCell *> weekCells() const { return m_weekCells; }
    JournalCalendarView *monthView() const { return m_month; }

Q_SIGNALS:
    void selectedDayChanged(const QDateTime &day);
    void showsMonthChanged(bool showsMonth);
    // The chooser was used: the host shows its date picker.
    void datePickerRequested();
    // A day of the strip or the grid was tapped.
    void daySelected(const QDateTime &day);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateView();
    void arrangeControls();
    void arrangeStrip();
    void centreSelectedDay();
    void fitChooser(int year);
    int chooserWidth() const;
    // The style of "Aujourd’hui": the controls' own, with its padding narrowed where it is tight.
    QString todayStyle() const;
    // The month and year the chooser writes: the month written out, or shortened in the
    // narrowest form.
    QString chooserFormat() const;
    void writeSelectedDay(const QDateTime &day);
    QDateTime now() const;

    JournalAgendaCalendar m_calendar;
    std::shared_ptr<const WallClock> m_clock;
    QDateTime m_selectedDay;
    bool m_showsMonth = false;
    QSet<QDate> m_filledDays;
    QSet<QDate> m_eventDays;
    bool m_twoRows = false;
    bool m_todayBelow = false;
    bool m_todayTight = false;
    // The language, year and font the chooser's width was measured for.
    QString m_chooserFitted;
    int m_chooserFullWidth = 0;
    int m_chooserShortWidth = 0;
    bool m_chooserShortened = false;

    QVBoxLayout *m_controlsHost;
    QBoxLayout *m_controlsLayout = nullptr;
    QPushButton *m_chooser;
    QToolButton *m_previous;
    QToolButton *m_next;
    QPushButton *m_today;
    QToolButton *m_toggle;
    QScrollArea *m_weekScroll;
    QWidget *m_week;
    bool m_stripScrolls = false;
    bool m_stripArranged = false;
    QHBoxLayout *m_weekLayout;
    QList<JournalDayCell *> m_weekCells;
    JournalCalendarView *m_month;
};

} // namespace brivalen
