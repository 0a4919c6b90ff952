#pragma once

#include "app/calendar/CalendarTaskListModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class CalendarSourceFilterButton;
class CalendarWorkspaceState;

// The reminders: scope tiles with their counts, a search, the tasks by due state, a completion
// toggle with an undo notice, and the status of the calendars at the bottom.
class CalendarTaskListView : public QWidget {
    Q_OBJECT
public:
    // What the calendars hold and allow; filled from the calendar controller.
    struct Calendars {
        QList<CalendarOccurrence> tasks;
        QList<CalendarDisplaySource> sources;
        bool isRefreshing = false;
        std::optional<QString> errorMessage;
        qsizetype conflictCount = 0;
        qsizetype pendingCount = 0;
        qsizetype unreadableCount = 0;
        qsizetype branchedCount = 0;
        bool hasReadableCalendars = false;
        bool canCreateTask = false;
    };
    struct Actions {
        std::function<bool(const CalendarOccurrence &)> canChangeStatus;
        // Writes the status (none removes STATUS); false when it was refused or failed.
        std::function<bool(const CalendarOccurrence &, std::optional<JournalKnowledgeStatus>)>
            setStatus;
        std::function<void()> refresh;
        std::function<QDialog *(const CalendarOccurrence &, QWidget *)> inspector;
        std::function<QDialog *(QWidget *)> newTask;
        std::function<QDialog *(QWidget *)> conflicts;
    };

    // Without a workspace the list keeps one of its own.
    explicit CalendarTaskListView(CalendarWorkspaceState *workspace = nullptr,
                                  QWidget *parent = nullptr);

    CalendarWorkspaceState &workspace() const { return *m_workspace; }
    void setCalendars(const Calendars &calendars);
    void setActions(Actions actions) { m_actions = std::move(actions); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setCalendar(const GregorianCalendar &calendar);

    void toggle(const CalendarOccurrence &task);
    void undo(const CalendarTaskListModel::Change &change);
    const std::optional<CalendarTaskListModel::Change> &lastChange() const { return m_lastChange; }
    const std::optional<QString> &failure() const { return m_failure; }
    QListView *list() const { return m_list; }
    // The task shown on a row of the list, none for a section header.
    std::optional<CalendarOccurrence> task(int row) const;
    CalendarSourceFilterButton *sourceFilter() const { return m_filter; }

Q_SIGNALS:
    void failureShown(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshContent();
    void updateStatus();
    void fail(const QString &message);
    void open(const CalendarOccurrence &task);
    void present(QDialog *dialog);
    void requestCreation();
    CalendarTaskListModel model() const;

    QPointer<CalendarWorkspaceState> m_workspace;
    Calendars m_calendars;
    Actions m_actions;
    std::function<QDateTime()> m_clock;
    GregorianCalendar m_calendar;
    std::optional<CalendarTaskListModel::Change> m_lastChange;
    std::optional<QString> m_failure;
    QList<std::optional<CalendarOccurrence>> m_rows;

    CalendarSourceFilterButton *m_filter;
    QProgressBar *m_progress;
    QLabel *m_error;
    QList<QToolButton *> m_tiles;
    QWidget *m_tileRow = nullptr;
    QLineEdit *m_search;
    QStackedWidget *m_body;
    QListView *m_list;
    QStandardItemModel *m_items;
    QLabel *m_emptyIcon;
    QProgressBar *m_reading = nullptr;
    QLabel *m_emptyTitle;
    QLabel *m_emptyText;
    QFrame *m_notice;
    QLabel *m_noticeText;
    QPushButton *m_conflicts;
    QLabel *m_pending;
    QLabel *m_unreadable;
    QLabel *m_branched;
    QToolButton *m_refresh;
    QToolButton *m_create;
};

} // namespace brivalen
