/*
 * Converts document kinds to and from their stored text and checks an entry's place in the folder
 * tree, throwing at the first broken rule.
 */
#include "core/journal/JournalDocument.h"

#include "core/journal/JournalEntryError.h"

#include <QSet>

namespace brivalen {

QString JournalDocument::rawText(Kind kind)
{
    switch (kind) {
    case Kind::journal:
        return QStringLiteral("journal");
    case Kind::page:
        return QStringLiteral("page");
    case Kind::folder:
        return QStringLiteral("folder");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<JournalDocument::Kind> JournalDocument::kindFromRawText(const QString &text)
{
    // Searches through rawText, so both directions share one spelling. The match is exact: "Page"
    // gives no kind. A kind added to the enumeration must be added to this list too, or its text
    // will not be read back.
    for (const Kind kind : {Kind::journal, Kind::page, Kind::folder}) {
        if (text == rawText(kind))
            return kind;
    }
    return std::nullopt;
}

void JournalDocument::validate(const QUuid &entryID) const
{
    if (folders.size() > maximumFolders)
        throw JournalEntryError::invalidEntry();
    QSet<QUuid> seen;
    for (const QUuid &folder : folders) {
        if (seen.contains(folder))
            throw JournalEntryError::invalidEntry();
        seen.insert(folder);
    }
    // An entry inside itself would make the path of folders a cycle.
    if (seen.contains(entryID))
        throw JournalEntryError::invalidEntry();
    if (kind == Kind::journal && !folders.isEmpty())
        throw JournalEntryError::invalidEntry();
}

} // namespace brivalen
