#pragma once

#include "app/kit/ContentScrollArea.h"

#include <QScrollArea>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

class CalendarOccurrenceListView;
class CalendarOverviewModel;

// The occurrences of the selected day, beside the month grid or in the day sheet: each row opens
// its occurrence, and a button creates an event on that day.
class CalendarDayDetailView : public ContentScrollArea {
    Q_OBJECT
public:
    explicit CalendarDayDetailView(CalendarOverviewModel &model, QWidget *parent = nullptr);

    void rebuild();
    CalendarOccurrenceListView *events() const { return m_events; }

private:
    void scheduleRebuild();

    CalendarOverviewModel &m_model;
    QWidget *m_content;
    QVBoxLayout *m_layout;
    QLabel *m_heading;
    QLabel *m_count;
    QLabel *m_none;
    CalendarOccurrenceListView *m_events;
    QPushButton *m_create;
    bool m_rebuildPending = false;
};

} // namespace brivalen
