/*
 * Both calls go straight to OpenJournalSource, which holds the roots and the rules for note paths.
 */
#include "core/notes/OpenJournalDocument.h"

#include "core/journal/OpenJournalSource.h"

namespace brivalen {

const QStringList &OpenJournalDocument::roots()
{
    return OpenJournalSource::noteRoots();
}

bool OpenJournalDocument::isNotePath(const QString &path)
{
    return OpenJournalSource::isNotePath(path);
}

} // namespace brivalen
