#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalKnowledge.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

// The journal writes of the library window that check the journal before they write. Each
// check and its write run under the journal's one lock, so that a sync import cannot slip a
// revision in between and fork the entry. They throw JournalEntryError (invalidEntry when the
// file is no longer the entry's only current revision) or the store's own errors.
namespace LibraryJournalWrites {

constexpr qsizetype maximumFolderNameBytes = 200;
// A new folder goes under at most 11 folders, so that folders nest at most 12 deep.
constexpr qsizetype maximumFolderParents = 11;

// The name a new folder takes: the typed text trimmed of white space and line breaks; none when
// it is empty, longer than 200 UTF-8 bytes, holds a line break, or the parent path is already
// 12 folders deep.
std::optional<QString> acceptedFolderName(const QString &typed, const QList<QUuid> &parents);

// Throws JournalEntryError::invalidEntry unless the file is the only current revision of its
// entry. The caller holds JournalEntryStore::lock().
void requireSoleCurrent(const JournalEntryStore &store, const JournalEntryFile &file);

// Moves the page (or journal entry) to the journal trash, when the file is still its only
// current revision.
JournalEntryFile trashPage(const JournalEntryStore &store, const JournalEntryFile &file,
                           const QDateTime &now);
// Replaces the tags and collections of the page, when the file is still its only current
// revision.
JournalEntryFile replaceOrganization(const JournalEntryStore &store, const JournalEntryFile &file,
                                     const QStringList &tags, const QStringList &collections,
                                     const QDateTime &now);
// A new folder of the given name (already accepted) under the parent path.
JournalEntryFile createFolder(const JournalEntryStore &store, const QString &name,
                              const QList<QUuid> &parents, const QDateTime &now);
// A new page at the root of the page tree, holding a note of the knowledge workspace.
JournalEntryFile createKnowledgeNote(const JournalEntryStore &store, const QString &text,
                                     const JournalKnowledge &knowledge,
                                     const QList<JournalAttachment> &attachments,
                                     const QDateTime &now);

} // namespace LibraryJournalWrites
} // namespace brivalen
