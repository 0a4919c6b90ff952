/*
 * Maps the timeline's scope and period values to identifier strings and French labels, hashes
 * sidebar rows, and builds timeline rows. A row does not hold its summary or memo directly: the
 * constructors all end in one that stores a shared source, a written flag and an index, and the
 * accessors read through these three.
 */
#include "app/library/LibraryNavigation.h"
#include "app/library/LibraryResources.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace brivalen {

QString rawText(JournalScope scope)
{
    switch (scope) {
    case JournalScope::all:
        return QStringLiteral("all");
    case JournalScope::written:
        return QStringLiteral("written");
    case JournalScope::voice:
        return QStringLiteral("voice");
    }
    // Reached by a value outside the enumerators; with no default case, a compiler can warn when a
    // new scope is left out above.
    return {};
}

QString rawText(JournalPeriod period)
{
    switch (period) {
    case JournalPeriod::all:
        return QStringLiteral("all");
    case JournalPeriod::week:
        return QStringLiteral("week");
    case JournalPeriod::month:
        return QStringLiteral("month");
    case JournalPeriod::year:
        return QStringLiteral("year");
    }
    return {};
}

QString periodLabel(JournalPeriod period)
{
    switch (period) {
    case JournalPeriod::all:
        // The macro marks the literal for lupdate and expands to the source text, so finding the
        // translation is left to libraryText.
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Toutes les dates"));
    case JournalPeriod::week:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "7 derniers jours"));
    case JournalPeriod::month:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "30 derniers jours"));
    case JournalPeriod::year:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Cette année"));
    }
    return {};
}

QString scopeLabel(JournalScope scope)
{
    switch (scope) {
    case JournalScope::all:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tout"));
    case JournalScope::written:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Écrits"));
    case JournalScope::voice:
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Voix"));
    }
    return {};
}

// Hashes the payload that equality compares for the kind, so equal items get equal hashes.
size_t qHash(const SidebarItem &item, size_t seed)
{
    seed = qHashMulti(seed, int(item.kind));
    switch (item.kind) {
    case SidebarItem::Kind::folder:
        // The length goes in before the ids: path [A, B] mixes in 2, A, B.
        seed = qHashMulti(seed, item.path.size());
        for (const QUuid &id : item.path)
            seed = qHashMulti(seed, id);
        return seed;
    case SidebarItem::Kind::tag:
    case SidebarItem::Kind::collection:
    case SidebarItem::Kind::note:
        return qHashMulti(seed, item.text);
    default:
        return seed;
    }
}

TimelineItem::TimelineItem(QString id, std::optional<QDateTime> date, JournalSummary summary)
    : TimelineItem(std::move(id), std::move(date),
                   std::make_shared<const TimelineSource>(
                       TimelineSource{QList<JournalSummary>{std::move(summary)}, {}}),
                   true, 0)
{
}

// The source has no summaries, so check isWritten() before calling summary() on such a row.
TimelineItem::TimelineItem(QString id, std::optional<QDateTime> date, Memo memo)
    : TimelineItem(
          std::move(id), std::move(date),
          std::make_shared<const TimelineSource>(TimelineSource{{}, QList<Memo>{std::move(memo)}}),
          false, 0)
{
}

// index must lie within the list that written selects; the shared pointer keeps that list alive.
TimelineItem::TimelineItem(QString id, std::optional<QDateTime> date,
                           std::shared_ptr<const TimelineSource> source, bool written,
                           qsizetype index)
    : id(std::move(id))
    , date(std::move(date))
    , m_source(std::move(source))
    , m_written(written)
    , m_index(index)
{
}

JournalDocument::Kind summaryKind(const JournalSummary &summary)
{
    return summary.kind();
}

QList<QUuid> summaryFolders(const JournalSummary &summary)
{
    // A summary without a document looks the same here as one whose folder list is empty.
    return summary.document ? summary.document->folders : QList<QUuid>();
}

} // namespace brivalen
