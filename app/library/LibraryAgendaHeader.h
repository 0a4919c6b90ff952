#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace brivalen {

class JournalAgendaNavigation;
class LibraryWindowModel;

// The header of the agenda: the date navigation (week strip or month grid, previous and next,
// today, the date picker), the selected day, the button that opens or starts its page, the
// shortcuts to the calendar and the reminders, the backup status and the resume button.
class LibraryAgendaHeader : public QWidget {
    Q_OBJECT

public:
    explicit LibraryAgendaHeader(LibraryWindowModel &window, QWidget *parent = nullptr);

    void refresh();
    JournalAgendaNavigation *navigation() const { return m_navigation; }
    // Whether the selected day and its button share one line (else the button is under it).
    bool dayOnOneLine() const;
    // Whether the shortcuts (calendar, reminders) and the status line (backup, resume) each
    // stand on one row; else each button stands on a line of its own.
    bool shortcutsInOneRow() const;
    bool statusInOneRow() const;
    // The width of a scroll bar beside the header's right edge: it stands where the header's
    // right margin was, so that the texts keep the width the column gives them.
    void setTrailingInset(int inset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The day's title as high as its lines at its width.
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void openSettingsRequested();

private:
    // The days of the calendars' displayed period that hold events.
    QSet<QDate> eventDays() const;
    void selectDay(const QDateTime &day);
    void restyle();
    void placeDayRow();
    QString dateSkeleton() const;
    void fitDateHeight();
    void placeButtonRow(QBoxLayout *row, const QList<QToolButton *> &buttons, int spacing);
    // The button's whole title, shown on as many lines as the header's width needs.
    void setTitle(QToolButton *button, const QString &title);
    int oneLineWidth(QToolButton *button) const;
    int longestDateWidth();

    LibraryWindowModel &m_window;
    JournalAgendaNavigation *m_navigation;
    QBoxLayout *m_column;
    QBoxLayout *m_dayRow;
    QBoxLayout *m_shortcuts;
    QBoxLayout *m_status;
    QLabel *m_date;
    QPushButton *m_dayPage;
    QToolButton *m_sync;
    QToolButton *m_resume;
    QToolButton *m_calendar;
    QToolButton *m_reminders;
    // The longest date of the selected day's year in the date's font, and what it was measured
    // for.
    int m_longestDate = 0;
    QString m_longestDateFor;
    QHash<QToolButton *, QString> m_titles;
    int m_trailingInset = 0;
};

} // namespace brivalen
