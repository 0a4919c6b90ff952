#pragma once

#include "core/sync/SyncOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

class VaultJSONReader;
class VaultJSONWriter;

// One record of the sync history: a sync run or an integrity check, with why it ran, how it
// ended, what it moved and what was still waiting for backup afterwards.
struct SyncJournalEntry {
    // Why a run or check started; stored as the case's name.
    enum class Trigger {
        manual,
        appActive,
        localChange,
        pairing,
        settingsChange,
        background,
        integrityCheck,
    };

    // Why a run or check failed.
    struct Failure {
        enum class Case {
            credentialsRevoked,
            quotaExceeded,
            offline,
            waitingForWiFi,
            cellularCapReached,
            untrustedCertificate,
            serverStatus,
            unsupportedServer,
            interrupted,
            other,
            // The computer is online but the server dropped the connection in the middle of
            // the run, or did not answer at all.
            serverStoppedAnswering,
            serverNotAnswering,
        };

        Case failureCase = Case::other;
        qint64 status = 0; // serverStatus only

        Failure() = default;
        Failure(Case failureCase, qint64 status = 0)
            : failureCase(failureCase)
            , status(failureCase == Case::serverStatus ? status : 0)
        {
        }
        static Failure serverStatus(qint64 status) { return {Case::serverStatus, status}; }

        bool operator==(const Failure &other) const
        {
            return failureCase == other.failureCase && status == other.status;
        }
    };

    // A non-fatal finding of the engine, reduced to its kind, memo and HTTP status.
    struct Anomaly {
        QString kind;
        std::optional<QString> memoID;
        std::optional<qint64> status;
        // The note's title, for the versions kept and the notes restored.
        std::optional<QString> title;

        static Anomaly of(const SyncAnomaly &finding);
        bool operator==(const Anomaly &) const = default;
    };

    // The summary of an integrity check: memo identifiers, then journal entry UUIDs in lower case.
    struct Integrity {
        qint64 intact = 0;
        QStringList damaged;
        QStringList missing;
        qint64 unverifiable = 0;

        static Integrity of(const SyncIntegrityReport &report);
        bool operator==(const Integrity &) const = default;
    };

    QUuid id;
    QDateTime startedAt;
    QDateTime finishedAt;
    Trigger trigger = Trigger::manual;
    std::optional<Failure> failure;
    // Memos whole on the server and journal notes that the run sent.
    qint64 uploaded = 0;
    // Audio files the run sent of memos whose record it did not: those memos still wait.
    qint64 uploadedAudioFiles = 0;
    qint64 downloaded = 0;
    qint64 merged = 0;
    qint64 movedToTrash = 0;
    qint64 removedFromServer = 0;
    qint64 requests = 0;
    QList<Anomaly> anomalies;
    qint64 pending = 0;
    std::optional<Integrity> integrity;

    SyncJournalEntry() = default;
    // The record of a run (its outcome on success, its failure otherwise) or of an integrity check
    // (its report on success, its failure otherwise).
    SyncJournalEntry(const QUuid &id, const QDateTime &startedAt, const QDateTime &finishedAt,
                     Trigger trigger, const std::optional<SyncOutcome> &outcome,
                     std::optional<Failure> failure, qint64 pending,
                     const std::optional<SyncIntegrityReport> &report);

    static QString triggerName(Trigger trigger);
    static std::optional<Trigger> triggerNamed(QStringView name);
    static QString failureName(Failure::Case failureCase);

    // One object of the history file, its members in ascending order.
    void write(VaultJSONWriter &writer) const;
    // Throws JSONDecodingError.
    static SyncJournalEntry fromJson(const VaultJSONReader &reader);

    bool operator==(const SyncJournalEntry &) const = default;
};

} // namespace brivalen
