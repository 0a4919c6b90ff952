#include "app/library/LibraryNavigation.h"
#include "app/library/LibraryResources.h"

#include "markdown/JournalMarkdown.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace brivalen {

namespace {

// Whether a trimmed line may read differently once rendered to plain text: block markers at its
// start (lists, quotes, headings, breaks), inline markers anywhere (emphasis, code, links, HTML,
// entities, escapes, strikethrough). Other lines are their own plain text.
bool mayHoldMarkup(QStringView line)
{
    if (line.isEmpty())
        return false;
    static const QString blockMarkers = QStringLiteral("-+=>#");
    const QChar first = line.front();
    if (first.isDigit() || blockMarkers.contains(first))
        return true;
    static const QString inlineMarkers = QStringLiteral("*_[]`<>&\\~|");
    for (const QChar c : line) {
        if (inlineMarkers.contains(c))
            return true;
    }
    return false;
}

} // namespace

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

size_t qHash(const SidebarItem &item, size_t seed)
{
    seed = qHashMulti(seed, int(item.kind));
    switch (item.kind) {
    case SidebarItem::Kind::folder:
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

TimelineItem::TimelineItem(QString id, std::optional<QDateTime> date, Memo memo)
    : TimelineItem(
          std::move(id), std::move(date),
          std::make_shared<const TimelineSource>(TimelineSource{{}, QList<Memo>{std::move(memo)}}),
          false, 0)
{
}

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
    return summary.document ? summary.document->folders : QList<QUuid>();
}

QString summaryTitle(const JournalSummary &summary)
{
    if (summary.unreadable)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Souvenir illisible"));
    // A folder's text is its name, shown as typed.
    if (summary.kind() == JournalDocument::Kind::folder)
        return summary.text;
    if (summary.displayTitle && !summary.displayTitle->isEmpty())
        return *summary.displayTitle;
    // The first line that reads as something: a line of spaces or of a lone image would make an
    // empty title.
    for (const QString &line : journalNonEmptyLines(summary.text)) {
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!mayHoldMarkup(trimmed))
            return trimmed.toString();
        const QString plain = JournalMarkdown::plainText(line).trimmed();
        if (!plain.isEmpty())
            return plain;
    }
    if (summary.attachmentFilename)
        return *summary.attachmentFilename;
    if (summary.boardTitle)
        return *summary.boardTitle;
    if (summary.photoCount > 0)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Photo du souvenir"));
    if (summary.hasAudio)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Entrée audio"));
    return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Note manuscrite"));
}

} // namespace brivalen
