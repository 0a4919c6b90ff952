#pragma once

#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/CalendarSelection.h"
#include "core/calendar/GregorianCalendar.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brivalen {

class CalendarController;

// The sheet in which an event or task is written into a server calendar, or changed or deleted.
// It turns its fields into a draft for the controller, which queues the change. Window-modal.
class CalendarObjectEditor : public QDialog {
    Q_OBJECT
public:
    CalendarObjectEditor(CalendarController &calendars, CalendarObject::Kind kind,
                         std::optional<CalendarOccurrence> editing, const QDateTime &proposedDay,
                         std::optional<CalendarSelection> proposedSelection = {},
                         QWidget *parent = nullptr);

    bool isNew() const { return !m_editing.has_value(); }
    bool canSave() const;
    // An event whose end comes before its start: it cannot be saved, and the sheet says why.
    bool endsBeforeStart() const;
    CalendarObject::Draft makeDraft() const;
    const std::optional<QString> &failure() const { return m_failure; }
    QDateTime start() const { return m_start; }
    QDateTime end() const { return m_end; }
    QDateTime due() const { return m_due; }
    bool isAllDay() const { return m_isAllDay; }

    void save();
    void deleteObject();

private:
    void fill(const QDateTime &proposedDay, const std::optional<CalendarSelection> &selection);
    void build();
    void updateState();
    void setStart(const QDateTime &start);
    ICalendarDate iCalendarDate(const QDateTime &date) const;
    std::optional<QString> selectedTargetID() const;

    CalendarController &m_calendars;
    CalendarObject::Kind m_kind;
    std::optional<CalendarOccurrence> m_editing;
    GregorianCalendar m_calendar;

    bool m_isAllDay = false;
    QDateTime m_start;
    QDateTime m_end;
    bool m_hasDue = true;
    QDateTime m_due;
    std::optional<QString> m_targetID;
    std::optional<QString> m_failure;

    QLineEdit *m_summary = nullptr;
    QCheckBox *m_allDay = nullptr;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    QLabel *m_allDayFooter = nullptr;
    QLabel *m_endBeforeStart = nullptr;
    QCheckBox *m_hasDueBox = nullptr;
    QDateTimeEdit *m_dueEdit = nullptr;
    QComboBox *m_status = nullptr;
    QLineEdit *m_location = nullptr;
    QPlainTextEdit *m_details = nullptr;
    QLineEdit *m_categories = nullptr;
    QComboBox *m_target = nullptr;
    QLabel *m_failureLabel = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace brivalen
