#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalendarSettings.h"

#include <QDateTime>
#include <QWidget>

class QVBoxLayout;

namespace brivalen {

class CalendarController;

// The calendars page of the settings: the CalDAV accounts with what each shows and when it was
// last read, the changes waiting to be sent or decided, and the entry to the account editor and
// the conflict sheet. Everything it shows comes from the controller.
class CalendarSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarSettingsView(CalendarController &calendars, QWidget *parent = nullptr);

    // "Jamais relu", "Relu il y a 3 minutes", or the account's last failure.
    static QString statusText(const CalendarAccount &account, const QDateTime &now);
    static QString kindsText(const CalDAVCollection &collection);

    void openEditor(const std::optional<CalendarAccount> &account);
    void openConflicts();

private:
    void rebuild();

    CalendarController &m_calendars;
    QVBoxLayout *m_sections;
};

} // namespace brivalen
