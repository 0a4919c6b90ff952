#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCalendarWidget;
class QFrame;
class QGridLayout;
class QToolButton;

namespace brivalen {

class CalendarOverviewModel;
class CalendarSourceFilterButton;

// The top of the calendar overview: the period's title (a date picker), the period buttons,
// previous, today and next, and the calendar filter.
class CalendarOverviewHeader : public QWidget {
    Q_OBJECT
public:
    CalendarOverviewHeader(CalendarOverviewModel &model, CalendarSourceFilterButton *filter,
                           QWidget *parent = nullptr);

    // The title of the period on screen.
    QString periodTitle() const;
    // One period back (-1) or forward (+1); the selected day follows.
    void step(int by);
    void showToday();
    QFrame *datePopup() const { return m_popup; }
    QCalendarWidget *datePicker() const { return m_picker; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A part that needs another size (a new text size, a new title) arranges the rows again, as
    // a resize does.
    bool event(QEvent *event) override;
    // The date popup closed by a click elsewhere leaves the date as it was.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTitle();
    void arrange();
    void openDatePopup();

    CalendarOverviewModel &m_model;
    CalendarSourceFilterButton *m_filter;
    QToolButton *m_title;
    QWidget *m_periods;
    QButtonGroup *m_periodGroup;
    QWidget *m_navigation;
    QGridLayout *m_layout;
    QFrame *m_popup;
    QCalendarWidget *m_picker;
    // One row, two rows (title, then periods and buttons) or three (title, periods, buttons).
    int m_rows = 0;
};

} // namespace brivalen
