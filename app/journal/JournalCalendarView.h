#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QTimeZone>
#include <QWidget>

#include <optional>

class QGridLayout;

namespace brivalen {

// The calendar of the journal's date header: the application's language, the first weekday of
// its locale, and the local time zone, for days, weeks and months.
struct JournalAgendaCalendar {
    QLocale locale;
    Qt::DayOfWeek firstWeekday = Qt::Monday;
    QTimeZone zone = QTimeZone::systemTimeZone();

    // The calendar of the application's language.
    static JournalAgendaCalendar current();
    QDate day(const QDateTime &date) const { return date.toTimeZone(zone).date(); }
    QDate today() const { return day(QDateTime::currentDateTimeUtc()); }
};

// The marks under a day number: a dot for a journal entry (kept in place, transparent, without
// one) and a small square for a calendar event.
class JournalDayMarkers : public QWidget {
    Q_OBJECT
public:
    JournalDayMarkers(bool hasEntry, bool hasEvent, bool isSelected, int size,
                      QWidget *parent = nullptr);

    static QString accessibilityDescription(bool hasEntry, bool hasEvent);
    static void paint(QPainter &painter, const QPointF &centre, bool hasEntry, bool hasEvent,
                      bool isSelected, qreal size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasEntry;
    bool m_hasEvent;
    bool m_isSelected;
    int m_size;
};

// One day of the week strip or of the month grid: weekday (strip only), day number and marks,
// drawn in the accent colour when selected, ringed when it is today.
class JournalDayCell : public QAbstractButton {
    Q_OBJECT
public:
    enum class Form { strip, grid };

    JournalDayCell(Form form, QWidget *parent = nullptr);
    void setDay(const QDate &day, bool isSelected, bool isToday, bool hasEntry, bool hasEvent,
                const QLocale &locale);

    const QDate &day() const { return m_day; }
    bool isSelectedDay() const { return m_isSelected; }
    bool isToday() const { return m_isToday; }
    bool hasEntry() const { return m_hasEntry; }
    bool hasEvent() const { return m_hasEvent; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The grid's columns share one width: every day number of the month is fitted to it, so
    // that none is drawn smaller than its neighbours.
    void setNumberRoom(double room);
    // The day number's font as it is drawn.
    QFont numberFont() const;
    // In the strip, the scale of the weekday's and the number's type, smaller than the text
    // size's where seven days must share a row; the text size's own without one.
    void setTextScale(std::optional<double> scale);
    double textScale() const;
    QFont weekdayFont() const;
    // The width a strip cell of this weekday needs at a scale of the type, its padding included.
    static int stripWidth(const QString &weekday, double scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_numberRoom = 0;
    std::optional<double> m_textScale;
    struct FittedNumber {
        double room;
        double scale;
        QFont::Weight weight;
        QFont font;
    };
    mutable std::optional<FittedNumber> m_fittedNumber;
    Form m_form;
    QDate m_day;
    QLocale m_locale;
    bool m_isSelected = false;
    bool m_isToday = false;
    bool m_hasEntry = false;
    bool m_hasEvent = false;
};

// The month grid of the journal's date header: the selected day's month in rows of seven under
// the weekday names; a tap selects the day.
class JournalCalendarView : public QWidget {
    Q_OBJECT
public:
    JournalCalendarView(JournalAgendaCalendar calendar, QWidget *parent = nullptr);

    void setSelectedDay(const QDateTime &day);
    const QDateTime &selectedDay() const { return m_selectedDay; }
    void setDays(const QSet<QDate> &filled, const QSet<QDate> &eventDays);
    void setCalendar(const JournalAgendaCalendar &calendar);

    // The first day of the selected day's month.
    static QDate monthStart(const QDate &day);
    // The weekday names, short (or narrow), starting with the calendar's first weekday.
    static QStringList weekdaySymbols(const JournalAgendaCalendar &calendar,
                                      QLocale::FormatType format = QLocale::ShortFormat);
    // The grid: a blank for each weekday before the first of the month, then every day.
    static QList<std::optional<QDate>> monthCells(const QDate &day,
                                                  const JournalAgendaCalendar &calendar);

    QList<JournalDayCell *> cells() const { return m_cells; }

Q_SIGNALS:
    // The selected day was written (it comes first), then the tapped day is told.
    void selectedDayChanged(const QDateTime &day);
    void daySelected(const QDateTime &day);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    // The weekday names as they stand whole over columns of the width the grid has: short, else
    // narrow, made smaller only when even those do not fit; the day numbers fitted alike.
    void fitToWidth();

    JournalAgendaCalendar m_calendar;
    QDateTime m_selectedDay;
    QSet<QDate> m_filled;
    QSet<QDate> m_eventDays;
    QGridLayout *m_grid;
    QList<QWidget *> m_weekdays;
    QList<JournalDayCell *> m_cells;
    QList<QWidget *> m_blanks;
};

} // namespace brivalen
