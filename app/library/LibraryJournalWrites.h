#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

// The folder rules of the library window: the name a new folder takes, and its creation. They
// throw JournalEntryError or the store's own errors.
namespace LibraryJournalWrites {

constexpr qsizetype maximumFolderNameBytes = 200;
// A new folder goes under at most 11 folders, so that folders nest at most 12 deep.
constexpr qsizetype maximumFolderParents = 11;

// The name a new folder takes: the typed text trimmed of white space and line breaks; none when
// it is empty, longer than 200 UTF-8 bytes, holds a line break, or the parent path is already
// 12 folders deep.
std::optional<QString> acceptedFolderName(const QString &typed, const QList<QUuid> &parents);

// A new folder of the given name (already accepted) under the parent path.
JournalEntryFile createFolder(const JournalEntryStore &store, const QString &name,
                              const QList<QUuid> &parents, const QDateTime &now);

} // namespace LibraryJournalWrites
} // namespace brivalen
