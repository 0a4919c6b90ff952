#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace brivalen {

class LibraryWindowModel;

// The header of the agenda: the selected day, the button that opens or starts its page, the
// shortcuts to the calendar and the reminders, the backup status and the resume button.
class LibraryAgendaHeader : public QWidget {
    Q_OBJECT

public:
    explicit LibraryAgendaHeader(LibraryWindowModel &window, QWidget *parent = nullptr);

    void refresh();

Q_SIGNALS:
    void openSettingsRequested();

private:
    LibraryWindowModel &m_window;
    QLabel *m_date;
    QPushButton *m_dayPage;
    QToolButton *m_sync;
    QToolButton *m_resume;
};

} // namespace brivalen
