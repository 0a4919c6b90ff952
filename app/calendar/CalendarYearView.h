#pragma once

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace brivalen {

class CalendarOverviewModel;

// The year period: twelve mini months side by side as the width allows, each day with up to three
// dots in its events' colours; clicking a day opens it in the day period.
class CalendarYearView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarYearView(CalendarOverviewModel &model, QWidget *parent = nullptr);

    // Where each day of the mini months is drawn, in order.
    struct DayCell {
        QDateTime day;
        QRectF rect;
        bool inMonth = false;
    };
    struct MiniMonth {
        QDateTime start;
        QRectF rect;
        QList<DayCell> cells;
    };
    QList<MiniMonth> layoutMonths(double width) const;
    // The heights of a mini month's lines at the text size in force: its title, its weekday
    // initials, a day's number and a day's cell (the number and its dots). Never less than at the
    // system's text size, and each as high as its font's line.
    struct Measures {
        double title = 24;
        double heading = 16;
        double number = 20;
        double cell = 31;
    };
    static Measures measures();
    const CalendarOverviewModel &model() const { return m_model; }
    // Opens the day in the day period, as a click on it does.
    void openDay(const QDateTime &day);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CalendarOverviewModel &m_model;
};

} // namespace brivalen
