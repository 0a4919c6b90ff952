#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalendarSettings.h"

#include <QDialog>
#include <QSet>
#include <QString>

#include <exception>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

class CalendarController;

// The sheet in which a CalDAV account is added, changed or removed: name, address, login and app
// password, a check that lists the server's calendars, the calendars to show and where new
// events and tasks go. A window-modal dialog.
class CalendarAccountEditor : public QDialog {
    Q_OBJECT
public:
    CalendarAccountEditor(CalendarController &calendars, std::optional<CalendarAccount> account,
                          QWidget *parent = nullptr);

    bool isNew() const { return !m_account.has_value(); }
    bool canCheck() const;
    bool canSave() const;
    bool isChecking() const { return m_isChecking; }
    bool isSaving() const { return m_isSaving; }
    const std::optional<QString> &failure() const { return m_failure; }
    const QList<CalDAVCollection> &discovered() const { return m_discovered; }
    const QSet<QString> &readPaths() const { return m_readPaths; }
    const std::optional<QString> &eventWritePath() const { return m_eventWritePath; }
    const std::optional<QString> &taskWritePath() const { return m_taskWritePath; }

    // The editor's text for a failed check or save.
    static QString failureMessage(const std::exception_ptr &error);
    // "Événements · Tâches · Lecture seule", the parts that apply.
    static QString collectionSummary(const CalDAVCollection &collection);
    // The address without a user name or password written into it.
    static QString addressWithoutCredentials(const QString &address);
    // A failure text in red, as the calendar screens show failures.
    static void showAsFailure(QLabel *label);

    void check();
    void save();
    void remove();

Q_SIGNALS:
    void checkFinished();
    // A saved account; the page starts a refresh.
    void saved();

private:
    void loadAccount();
    // Whether the address or login differ from the stored account's: the stored password is
    // then never sent, and only a check of the new server allows saving.
    bool serverChanged() const;
    void rebuildCollections();
    void updateState();
    void setFailure(const std::optional<QString> &failure);

    CalendarController &m_calendars;
    std::optional<CalendarAccount> m_account;
    QList<CalDAVCollection> m_discovered;
    QSet<QString> m_readPaths;
    std::optional<QString> m_eventWritePath;
    std::optional<QString> m_taskWritePath;
    bool m_isChecking = false;
    // The password is on its way to the keyring.
    bool m_isSaving = false;
    std::optional<QString> m_failure;
    // The server and login of the last successful check.
    std::optional<std::pair<QString, QString>> m_checked;

    QLineEdit *m_label;
    QLineEdit *m_server;
    QLineEdit *m_login;
    QLineEdit *m_password;
    QLabel *m_passwordLabel;
    QPushButton *m_check;
    QLabel *m_spinner;
    QLabel *m_failureLabel;
    QWidget *m_collections;
    QVBoxLayout *m_collectionsLayout;
    QPushButton *m_save;
};

} // namespace brivalen
