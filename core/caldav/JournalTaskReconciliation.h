#pragma once

#include "core/caldav/JournalTaskLinks.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

// Decides, for one projection, which to-dos to push, which server changes to read back and
// which to-dos to delete. Pure: no I/O, no clock.
namespace JournalTaskReconciliation {

struct Note {
    QUuid id;
    // The current revisions' file names; more than one: concurrent versions.
    QStringList heads;
    bool isTask = false;
    bool hasReview = false;
    QString digest;
    std::optional<QString> reviewDigest;
    bool operator==(const Note &) const = default;
};

struct Remote {
    QString objectPath;
    std::optional<QString> etag;
    QString digest;
    bool operator==(const Remote &) const = default;
};

struct Push {
    QUuid noteID;
    QString revision;
    QString uid;
    QString objectPath;
    std::optional<QString> etag;
    bool isCreation = false;
    bool isReview = false;
    bool operator==(const Push &) const = default;
};

struct Pull {
    QUuid noteID;
    QString base;
    QString objectPath;
    bool isReview = false;
    bool operator==(const Pull &) const = default;
};

struct Drop {
    QUuid noteID;
    QString objectPath;
    std::optional<QString> etag;
    bool operator==(const Drop &) const = default;
};

struct Plan {
    QList<Push> pushes;
    QList<Pull> pulls;
    QList<Drop> drops;
    QList<QUuid> branched;
    bool operator==(const Plan &) const = default;
};

// `gone` names the entries the journal store shows purged: a server to-do of an entry that is
// not among the notes is deleted only when this device linked it and the entry is gone. An
// entry merely missing from the notes (not synced here yet, unreadable) keeps its to-dos.
Plan plan(const QList<Note> &notes, const QHash<QString, Remote> &remotes,
          const JournalTaskLinks &links, const QString &collectionPath,
          const QSet<QUuid> &gone = {});

} // namespace JournalTaskReconciliation

} // namespace brivalen
