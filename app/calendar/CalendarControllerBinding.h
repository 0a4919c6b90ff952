#pragma once

#include "app/calendar/CalendarDisplaySource.h"
#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarSelection.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace brivalen {

class CalendarController;
class CalendarOverviewView;
class CalendarTaskListView;
class JournalDayAgendaView;

// Connects the calendar screens to the calendar controller: what they show follows it, and
// their writes, refreshes and sheets go through it.
namespace CalendarControllerBinding {

// The sheets that other screens own: the object editor and the conflict view.
struct Editors {
    // A new object of the kind for the day and range, or the object of `editing`.
    std::function<QDialog *(CalendarObject::Kind kind, std::optional<CalendarOccurrence> editing,
                            const QDateTime &proposedDay,
                            std::optional<CalendarSelection> proposedSelection, QWidget *parent)>
        editor;
    std::function<QDialog *(QWidget *parent)> conflicts;
};

// Every calendar of every account, sorted by name.
QList<CalendarDisplaySource> displaySources(const CalendarController &controller);
// The outbox is usable and a calendar accepts new objects of the kind.
bool canCreate(const CalendarController &controller, CalendarObject::Kind kind);
// The read-only detail of an occurrence, its "Modifier" opening the editor.
QDialog *occurrenceSheet(const CalendarOccurrence &occurrence, CalendarController &controller,
                         const Editors &editors, QWidget *parent);

void bind(CalendarOverviewView &view, CalendarController &controller, Editors editors);
void bind(CalendarTaskListView &view, CalendarController &controller, Editors editors);
void bind(JournalDayAgendaView &view, CalendarController &controller, Editors editors);

} // namespace CalendarControllerBinding

} // namespace brivalen
