#include "app/calendar/CalendarTaskListModel.h"

#include "app/calendar/CalendarOccurrenceText.h"
#include "core/notes/JournalTextFolding.h"

#include <QCoreApplication>

namespace brivalen {

QList<CalendarTaskListModel::Scope> CalendarTaskListModel::allScopes()
{
    return {Scope::open, Scope::today, Scope::scheduled, Scope::completed};
}

QString CalendarTaskListModel::rawValue(Scope scope)
{
    switch (scope) {
    case Scope::open:
        return QStringLiteral("open");
    case Scope::today:
        return QStringLiteral("today");
    case Scope::scheduled:
        return QStringLiteral("scheduled");
    case Scope::completed:
        return QStringLiteral("completed");
    }
    return QStringLiteral("open");
}

CalendarTaskListModel::Scope CalendarTaskListModel::scope(const QString &raw)
{
    for (const Scope scope : allScopes()) {
        if (rawValue(scope) == raw)
            return scope;
    }
    return Scope::open;
}

bool CalendarTaskListModel::isFinished(const CalendarOccurrence &task)
{
    const auto status = task.object.status();
    return status == JournalKnowledgeStatus::done || status == JournalKnowledgeStatus::archived;
}

bool CalendarTaskListModel::includes(Scope scope, const CalendarOccurrence &task,
                                     const QDateTime &now, const GregorianCalendar &calendar)
{
    switch (scope) {
    case Scope::open:
        return !isFinished(task);
    case Scope::today:
        return !isFinished(task) && task.start && calendar.isSameDay(*task.start, now);
    case Scope::scheduled:
        return !isFinished(task) && task.start.has_value();
    case Scope::completed:
        return isFinished(task);
    }
    return false;
}

CalendarTaskListModel::CalendarTaskListModel(QList<CalendarOccurrence> tasks,
                                             QList<CalendarDisplaySource> sources,
                                             QSet<QString> hiddenSources, const QDateTime &now,
                                             const GregorianCalendar &calendar)
    : m_sources(std::move(sources))
    , m_visible(CalendarDisplaySource::visibleOccurrences(tasks, m_sources, hiddenSources))
    , m_now(now)
    , m_calendar(calendar)
{
}

QString CalendarTaskListModel::searchText(const CalendarOccurrence &task) const
{
    QStringList parts;
    if (const auto summary = task.object.summary())
        parts.append(*summary);
    if (const auto description = task.object.details())
        parts.append(*description);
    if (const auto source = CalendarDisplaySource::source(task, m_sources)) {
        parts.append(source->name());
        parts.append(source->accountName);
    }
    const QStringList categories = task.object.categories();
    if (!categories.isEmpty())
        parts.append(categories.join(u' '));
    return parts.join(u' ');
}

bool CalendarTaskListModel::matches(const CalendarOccurrence &task, Scope scope,
                                    const QString &query) const
{
    if (!includes(scope, task, m_now, m_calendar))
        return false;
    const QString trimmed = query.trimmed();
    return trimmed.isEmpty() || standardContains(searchText(task), trimmed);
}

QList<CalendarOccurrence> CalendarTaskListModel::listedTasks(Scope scope,
                                                             const QString &query) const
{
    QList<CalendarOccurrence> listed;
    for (const CalendarOccurrence &task : m_visible) {
        if (matches(task, scope, query))
            listed.append(task);
    }
    return listed;
}

qsizetype CalendarTaskListModel::count(Scope scope) const
{
    return std::count_if(m_visible.begin(), m_visible.end(), [&](const CalendarOccurrence &task) {
        return includes(scope, task, m_now, m_calendar);
    });
}

CalendarTaskSection CalendarTaskListModel::section(const CalendarOccurrence &task) const
{
    return CalendarTaskSection(task, m_now, m_calendar);
}

QList<std::pair<CalendarTaskSection, QList<CalendarOccurrence>>>
CalendarTaskListModel::sections(Scope scope, const QString &query) const
{
    const QList<CalendarOccurrence> listed = listedTasks(scope, query);
    QList<std::pair<CalendarTaskSection, QList<CalendarOccurrence>>> result;
    for (const CalendarTaskSection kind : CalendarTaskSection::allCases()) {
        QList<CalendarOccurrence> tasks;
        for (const CalendarOccurrence &task : listed) {
            if (section(task) == kind)
                tasks.append(task);
        }
        if (!tasks.isEmpty())
            result.append({kind, tasks});
    }
    return result;
}

QString CalendarTaskListModel::dueText(const CalendarOccurrence &task, const QDateTime &now,
                                       const GregorianCalendar &calendar, const QLocale &locale)
{
    auto translated = [](const char *text) {
        return QCoreApplication::translate("CalendarTaskListModel", text);
    };
    if (!task.start)
        return translated(QT_TRANSLATE_NOOP("CalendarTaskListModel", "Sans échéance"));
    const QDateTime &start = *task.start;
    const auto tomorrow = calendar.adding(GregorianCalendar::Unit::day, 1, now);
    QString day;
    if (calendar.isSameDay(start, now))
        day = translated(QT_TRANSLATE_NOOP("CalendarTaskListModel", "Aujourd’hui"));
    else if (tomorrow && calendar.isSameDay(start, *tomorrow))
        day = translated(QT_TRANSLATE_NOOP("CalendarTaskListModel", "Demain"));
    else if (calendar.parts(start).year == calendar.parts(now).year)
        day = CalendarOccurrenceText::dateText(start, "dMMM", calendar, locale);
    else
        day = CalendarOccurrenceText::dateText(start, "yMMMd", calendar, locale);
    if (task.isAllDay)
        return day;
    return day + QStringLiteral(" · ") +
           CalendarOccurrenceText::dateText(start, "jm", calendar, locale);
}

JournalKnowledgeStatus CalendarTaskListModel::toggledStatus(const CalendarOccurrence &task)
{
    return isFinished(task) ? JournalKnowledgeStatus::inbox : JournalKnowledgeStatus::done;
}

std::optional<CalendarOccurrence>
CalendarTaskListModel::undoTarget(const Change &change, const QList<CalendarOccurrence> &tasks)
{
    const CalendarOccurrence &original = change.original;
    for (const CalendarOccurrence &task : tasks) {
        if (task.accountID == original.accountID && task.path == original.path &&
            task.object.uid() == original.object.uid()) {
            if (task.object.status() != change.status)
                return std::nullopt;
            return task;
        }
    }
    return std::nullopt;
}

} // namespace brivalen
