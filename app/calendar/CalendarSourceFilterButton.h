#pragma once

#include "app/calendar/CalendarDisplaySource.h"

#include <QToolButton>

class QFrame;
class QVBoxLayout;

namespace brivalen {

class CalendarWorkspaceState;

// "Calendriers · N": the button and popup with which calendars are shown and hidden, the event
// calendars in the overview, the task calendars in the reminders list.
class CalendarSourceFilterButton : public QToolButton {
    Q_OBJECT
public:
    CalendarSourceFilterButton(CalendarWorkspaceState &workspace, bool tasksOnly,
                               QWidget *parent = nullptr);

    void setSources(const QList<CalendarDisplaySource> &sources);
    QList<CalendarDisplaySource> listedSources() const;
    // The title counts the listed calendars that are shown.
    QString title() const;
    void setIconOnly(bool iconOnly);
    // The width the button takes with its title beside the symbol, or its symbol alone, whichever
    // form it shows now.
    int widthWithTitle() const;
    int widthOfSymbol() const;
    QFrame *popup() const { return m_popup; }
    void showPopup();

private:
    int widthIn(Qt::ToolButtonStyle form) const;
    void updateTitle();
    void fillPopup();

    CalendarWorkspaceState &m_workspace;
    bool m_tasksOnly;
    bool m_iconOnly = false;
    QList<CalendarDisplaySource> m_sources;
    QFrame *m_popup;
    QVBoxLayout *m_rows;
};

} // namespace brivalen
