/*
 * Holds the shared calendar state as plain values and tells listeners about changes through
 * signals. The value setters compare first, store next and emit last, so a slot that reads the
 * getter sees the new value and one that writes the same value back starts no loop. Creation
 * requests are the exception: they are counted, so each call emits.
 */
#include "app/calendar/CalendarWorkspaceState.h"

namespace brivalen {

// Both dates start from one clock reading: m_selectedDay copies m_date, which relies on m_date
// being declared first in the class.
CalendarWorkspaceState::CalendarWorkspaceState(QObject *parent)
    : QObject(parent)
    , m_date(QDateTime::currentDateTimeUtc())
    , m_selectedDay(m_date)
{
}

void CalendarWorkspaceState::setDate(const QDateTime &date)
{
    if (date == m_date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void CalendarWorkspaceState::setSelectedDay(const QDateTime &day)
{
    if (day == m_selectedDay)
        return;
    m_selectedDay = day;
    Q_EMIT selectedDayChanged();
}

void CalendarWorkspaceState::setPeriod(CalendarViewport period)
{
    if (period == m_period)
        return;
    m_period = period;
    Q_EMIT periodChanged();
}

void CalendarWorkspaceState::setHiddenSources(const QSet<QString> &keys)
{
    if (keys == m_hiddenSources)
        return;
    m_hiddenSources = keys;
    Q_EMIT hiddenSourcesChanged();
}

void CalendarWorkspaceState::hideSource(const QString &key)
{
    if (m_hiddenSources.contains(key))
        return;
    m_hiddenSources.insert(key);
    Q_EMIT hiddenSourcesChanged();
}

void CalendarWorkspaceState::showSource(const QString &key)
{
    // QSet::remove returns false for a key that was not hidden, and then nothing is emitted.
    if (m_hiddenSources.remove(key))
        Q_EMIT hiddenSourcesChanged();
}

void CalendarWorkspaceState::toggleSource(const QString &key)
{
    if (m_hiddenSources.contains(key))
        showSource(key);
    else
        hideSource(key);
}

void CalendarWorkspaceState::setReminderScope(const QString &scope)
{
    if (scope == m_reminderScope)
        return;
    m_reminderScope = scope;
    Q_EMIT reminderScopeChanged();
}

void CalendarWorkspaceState::setReminderQuery(const QString &query)
{
    if (query == m_reminderQuery)
        return;
    m_reminderQuery = query;
    Q_EMIT reminderQueryChanged();
}

void CalendarWorkspaceState::requestCreation()
{
    ++m_creationRequest;
    Q_EMIT creationRequestChanged();
}

} // namespace brivalen
