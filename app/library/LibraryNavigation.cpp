#include "app/library/LibraryNavigation.h"
#include "app/library/LibraryResources.h"

#include "markdown/JournalMarkdown.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace brivalen {

namespace {

// Characters that may make a line more than its plain text in Markdown.
bool mayHoldMarkup(QStringView line)
{
    static const QString markup = QStringLiteral("*_#[]!`<>&\\~|=-+:");
    for (const QChar c : line) {
        if (markup.contains(c) || c.isDigit())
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
    if (summary.displayTitle && !summary.displayTitle->trimmed().isEmpty())
        return *summary.displayTitle;
    for (QStringView line : QStringView(summary.text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!mayHoldMarkup(line))
            return line.toString();
        const QString plain = JournalMarkdown::plainText(line.toString()).trimmed();
        if (!plain.isEmpty())
            return plain;
    }
    // A folder holds nothing else: without a name it has no title.
    if (summary.kind() == JournalDocument::Kind::folder)
        return QString();
    if (summary.attachmentFilename && !summary.attachmentFilename->isEmpty())
        return *summary.attachmentFilename;
    if (summary.boardTitle && !summary.boardTitle->isEmpty())
        return *summary.boardTitle;
    if (summary.hasAudio)
        return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Entrée audio"));
    return libraryText(QT_TRANSLATE_NOOP("LibraryView", "Note manuscrite"));
}

} // namespace brivalen
