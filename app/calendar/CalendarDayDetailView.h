#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace brivalen {

class CalendarOverviewModel;

// The occurrences of the selected day, beside the month grid or in the day sheet: each row opens
// its occurrence, and a button creates an event on that day.
class CalendarDayDetailView : public QScrollArea {
    Q_OBJECT
public:
    explicit CalendarDayDetailView(CalendarOverviewModel &model, QWidget *parent = nullptr);

    void rebuild();

private:
    void scheduleRebuild();

    CalendarOverviewModel &m_model;
    QWidget *m_content;
    QVBoxLayout *m_layout;
    bool m_rebuildPending = false;
};

} // namespace brivalen
