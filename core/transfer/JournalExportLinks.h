#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/vault/MemoID.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace brivalen {

// The links of the journal export of a whole vault: links to notes and to voice memos become
// relative paths to the exported files.
class JournalExportLinks {
public:
    // The notes and memos that the links of a Markdown text lead to; a link with a fragment is
    // left as it is.
    static QSet<JournalLinkedContent> targets(const QString &markdown);
    // Runs the store's Markdown export into the vault export folder with these links made
    // relative (memo paths relative to that folder). Returns the entries and pages written;
    // audioBytes, when given, gets the bytes of the recordings written.
    static int exportJournal(const JournalEntryStore &store, const QList<JournalEntryFile> &files,
                             const QString &exportFolder, const QHash<MemoID, QString> &memoPaths,
                             const CancellationCheck &isCancelled = {},
                             qint64 *audioBytes = nullptr);
};

} // namespace brivalen
