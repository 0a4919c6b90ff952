#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalOrganization.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// The bodies of the library window's background work: the derived indexes of the vault and the
// slow journal store writes. Each takes values (and the store) and returns a value; the window
// runs them off the main thread and applies their result there. The index tasks never fail and
// give an empty result when cancelled; the store tasks throw the store's JournalEntryError.
namespace LibraryRefreshTasks {

JournalVoiceIndex voiceIndexTask(const QList<Memo> &memos,
                                 const CancellationCheck &isCancelled = {});

QList<JournalSummary> knowledgeSummariesTask(const QList<JournalEntryFile> &files,
                                             const JournalKnowledgeIndex::Groups &groups,
                                             const JournalKnowledgeIndex::SummaryMaker &make,
                                             const CancellationCheck &isCancelled = {});

JournalKnowledgeIndex knowledgeIndexTask(const QList<JournalEntryFile> &files,
                                         const JournalKnowledgeIndex::Groups &groups,
                                         const JournalKnowledgeIndex::SummaryMaker &make,
                                         const CancellationCheck &isCancelled = {});

JournalEntryFile entryStoreTask(const JournalEntryStore &store, const JournalEntryFile &file,
                                const std::optional<JournalKnowledge::Status> &status,
                                const QDateTime &changedAt);

JournalEntryFile linkTask(const JournalEntryStore &store, const JournalEntryFile &from,
                          const JournalEntryFile &to, const QString &title,
                          const QDateTime &changedAt);

// A new page at the top level holding the text, the attachments and the knowledge record.
JournalEntryFile captureTask(const JournalEntryStore &store, const QString &text,
                             const QDateTime &createdAt,
                             const QList<JournalAttachment> &attachments,
                             const JournalKnowledge &knowledge);

// Every tag and collection in use: those of the readable summaries in their order, then the
// voice-memo tags, normalised (trimmed, blank and later case-insensitive duplicates dropped) and
// sorted the way people read lists (case ignored, numbers by value).
JournalOrganization knownOrganization(const QList<JournalSummary> &summaries,
                                      const std::optional<QStringList> &memoTags);

// Case-insensitive with numbers in numeric order ("Projet 9" before "Projet 10").
void sortForPeople(QStringList &labels);

} // namespace LibraryRefreshTasks

} // namespace brivalen
