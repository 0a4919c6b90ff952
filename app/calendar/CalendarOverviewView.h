#pragma once

#include "app/calendar/CalendarOverviewModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace brivalen {

class CalendarMonthView;
class CalendarOverviewHeader;
class CalendarSourceFilterButton;
class CalendarTimelineView;
class CalendarWorkspaceState;
class CalendarYearView;

// The calendar page of the library window: header, banners, the day, week, month or year of the
// calendars, and the sheets that open from them.
class CalendarOverviewView : public QWidget {
    Q_OBJECT
public:
    // The sheets the overview presents; each returns a dialog that it opens window-modal.
    struct Sheets {
        std::function<QDialog *(const CalendarOccurrence &, QWidget *)> inspector;
        std::function<QDialog *(const CalendarOverviewModel::CreationRequest &, QWidget *)> editor;
        std::function<QDialog *(QWidget *)> conflicts;
    };
    // What the controller reports, shown as banners and in the toolbar.
    struct Status {
        bool isRefreshing = false;
        std::optional<QString> errorMessage;
        qsizetype unreadableCount = 0;
        qsizetype conflictCount = 0;
        bool hasReadableCalendars = true;

        bool operator==(const Status &) const = default;
    };

    explicit CalendarOverviewView(CalendarWorkspaceState &workspace, QWidget *parent = nullptr);
    ~CalendarOverviewView() override;

    CalendarOverviewModel &model() { return m_model; }
    CalendarSourceFilterButton *sourceFilter() const { return m_filter; }
    CalendarOverviewHeader *header() const { return m_header; }
    CalendarTimelineView *timeline() const { return m_timeline; }
    CalendarMonthView *month() const { return m_month; }
    CalendarYearView *year() const { return m_year; }
    void setSheets(Sheets sheets) { m_sheets = std::move(sheets); }
    void setStatus(const Status &status);
    // The sheet on screen, if any.
    QDialog *presentedSheet() const { return m_sheet; }

Q_SIGNALS:
    void refreshRequested();
    // "Ouvrir Réglages › Calendriers" of the page without calendars.
    void settingsRequested();
    // The page is on screen (the interval given) or gone (none).
    void displayIntervalChanged(std::optional<CalendarInterval> interval);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateContent();
    void updateToolbar();
    void present(QDialog *dialog, std::function<void()> closed);
    void showDaySheet();
    void showInspector();
    void showEditor();
    void showConflicts();
    void showReschedulingError();

    CalendarOverviewModel m_model;
    Sheets m_sheets;
    Status m_status;
    CalendarSourceFilterButton *m_filter;
    CalendarOverviewHeader *m_header;
    QToolButton *m_refresh;
    QToolButton *m_conflicts;
    QToolButton *m_create;
    QProgressBar *m_progress;
    QLabel *m_error;
    QLabel *m_unreadable;
    QStackedWidget *m_content;
    QWidget *m_empty;
    CalendarTimelineView *m_timeline;
    CalendarMonthView *m_month;
    QWidget *m_yearScroll;
    CalendarYearView *m_year;
    QPointer<QDialog> m_sheet;
};

} // namespace brivalen
