/*
 * Condenses the result of a sync run or an integrity check into a history record, and converts
 * such records to and from JSON. The constructor reduces the engine's outcome and report to
 * counts, identifiers and anomalies. Writing and reading share two name tables, so a stored
 * trigger or failure maps back to the same enum value. The writer leaves out absent optional
 * parts, and the reader accepts their absence but rejects unknown triggers and malformed failures.
 */
#include "core/sync/SyncJournalEntry.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/foundation/VaultJSONWriter.h"

#include <array>

namespace brivalen {

namespace {

using Trigger = SyncJournalEntry::Trigger;
using FailureCase = SyncJournalEntry::Failure::Case;

// These names are stored in the history file, so changing one makes existing records with that
// trigger unreadable. A new trigger needs a row here: without it triggerName would write it as
// manual, and the record would read back with the wrong cause.
constexpr std::array triggers{
    std::pair{Trigger::manual, u"manual"},
    std::pair{Trigger::appActive, u"appActive"},
    std::pair{Trigger::localChange, u"localChange"},
    std::pair{Trigger::pairing, u"pairing"},
    std::pair{Trigger::settingsChange, u"settingsChange"},
    std::pair{Trigger::background, u"background"},
    std::pair{Trigger::integrityCheck, u"integrityCheck"},
};

// Used in both directions, by failureName and failureFromJson. A case without a row would be
// written as other. Lookups go by value or name, so the order of rows does not matter.
constexpr std::array failureCases{
    std::pair{FailureCase::credentialsRevoked, u"credentialsRevoked"},
    std::pair{FailureCase::quotaExceeded, u"quotaExceeded"},
    std::pair{FailureCase::offline, u"offline"},
    std::pair{FailureCase::waitingForWiFi, u"waitingForWiFi"},
    std::pair{FailureCase::cellularCapReached, u"cellularCapReached"},
    std::pair{FailureCase::untrustedCertificate, u"untrustedCertificate"},
    std::pair{FailureCase::serverStatus, u"serverStatus"},
    std::pair{FailureCase::unsupportedServer, u"unsupportedServer"},
    std::pair{FailureCase::interrupted, u"interrupted"},
    std::pair{FailureCase::other, u"other"},
    std::pair{FailureCase::serverStoppedAnswering, u"serverStoppedAnswering"},
    std::pair{FailureCase::serverNotAnswering, u"serverNotAnswering"},
};

// The history's name of an engine finding; the engine's "different vault" keeps its older name.
QString anomalyKind(SyncAnomaly::Kind kind)
{
    // With no default label, compilers can warn when a new kind is not handled. The return after
    // the switch only serves values outside the enum.
    switch (kind) {
    case SyncAnomaly::Kind::remoteLoss:
        return QStringLiteral("remoteLoss");
    case SyncAnomaly::Kind::audioMismatch:
        return QStringLiteral("audioMismatch");
    case SyncAnomaly::Kind::audioUnavailable:
        return QStringLiteral("audioUnavailable");
    case SyncAnomaly::Kind::audioUnreadable:
        return QStringLiteral("audioUnreadable");
    case SyncAnomaly::Kind::conflictPreserved:
        return QStringLiteral("conflictPreserved");
    case SyncAnomaly::Kind::checksumMismatch:
        return QStringLiteral("checksumMismatch");
    case SyncAnomaly::Kind::actionFailed:
        return QStringLiteral("actionFailed");
    case SyncAnomaly::Kind::passLimitReached:
        return QStringLiteral("passLimitReached");
    case SyncAnomaly::Kind::differentVault:
        return QStringLiteral("vaultKeyMismatch");
    case SyncAnomaly::Kind::remoteVaultRebuilt:
        return QStringLiteral("remoteVaultRebuilt");
    case SyncAnomaly::Kind::journalVersionsKept:
        return QStringLiteral("journalVersionsKept");
    case SyncAnomaly::Kind::journalRestored:
        return QStringLiteral("journalRestored");
    }
    return QStringLiteral("actionFailed");
}

bool namesNote(SyncAnomaly::Kind kind)
{
    return kind == SyncAnomaly::Kind::journalVersionsKept ||
           kind == SyncAnomaly::Kind::journalRestored;
}

// Works by exclusion: a new kind is taken to concern a memo unless it is added here or to
// namesNote. Forgetting that would store a memo identifier for a finding that has none.
bool namesMemo(SyncAnomaly::Kind kind)
{
    return kind != SyncAnomaly::Kind::actionFailed && kind != SyncAnomaly::Kind::passLimitReached &&
           kind != SyncAnomaly::Kind::differentVault &&
           kind != SyncAnomaly::Kind::remoteVaultRebuilt && !namesNote(kind);
}

// Puts memos before journal entries in one flat list, with nothing marking where one group ends.
// UUIDs are written in lower case without braces, unlike the record's own id, which is in upper
// case.
QStringList identifiers(const QList<MemoID> &memos, const QList<QUuid> &entries)
{
    QStringList result;
    result.reserve(memos.size() + entries.size());
    for (const MemoID &memo : memos)
        result.append(memo.rawValue());
    for (const QUuid &entry : entries)
        result.append(entry.toString(QUuid::WithoutBraces).toLower());
    return result;
}

// Writes an object whose single key is the case name and whose value is an object, empty except
// for serverStatus. Offline gives {"offline":{}} and a 503 gives {"serverStatus":{"_0":503}}. The
// inner object is needed even when empty, because failureFromJson asks for it.
void writeFailure(VaultJSONWriter &writer, const SyncJournalEntry::Failure &failure)
{
    writer.beginObject();
    writer.name(SyncJournalEntry::failureName(failure.failureCase));
    writer.beginObject();
    if (failure.failureCase == FailureCase::serverStatus) {
        writer.name(QStringLiteral("_0"));
        writer.integer(failure.status);
    }
    writer.endObject();
    writer.endObject();
}

// Exactly one key must name a case; keys that name none are not counted.
SyncJournalEntry::Failure failureFromJson(const VaultJSONReader &reader)
{
    std::optional<FailureCase> found;
    int count = 0;
    // Goes through the whole table instead of stopping at the first match, so that two known names
    // are noticed. {"offline":{},"other":{}} counts 2 and an object with only unknown keys counts
    // 0; both throw. A known name beside an unknown one counts 1 and is accepted.
    for (const auto &[failureCase, name] : failureCases) {
        if (reader.object().contains(QString::fromUtf16(name))) {
            found = failureCase;
            ++count;
        }
    }
    if (count != 1)
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch, reader.codingPath(),
                                QStringLiteral("Invalid number of keys found, expected one."));
    // Dereferencing found is valid because a count of 1 means it was set.
    const VaultJSONReader payload = reader.object(SyncJournalEntry::failureName(*found));
    if (*found == FailureCase::serverStatus)
        return SyncJournalEntry::Failure::serverStatus(payload.integer(QStringLiteral("_0")));
    return SyncJournalEntry::Failure(*found);
}

// Leaves out absent members instead of writing null. The names must stay in ascending order, as in
// the rest of the record.
void writeAnomaly(VaultJSONWriter &writer, const SyncJournalEntry::Anomaly &anomaly)
{
    writer.beginObject();
    writer.name(QStringLiteral("kind"));
    writer.string(anomaly.kind);
    if (anomaly.memoID) {
        writer.name(QStringLiteral("memoID"));
        writer.string(*anomaly.memoID);
    }
    if (anomaly.status) {
        writer.name(QStringLiteral("status"));
        writer.integer(*anomaly.status);
    }
    if (anomaly.title) {
        writer.name(QStringLiteral("title"));
        writer.string(*anomaly.title);
    }
    writer.endObject();
}

// Takes the kind as plain text without checking it against the known names, so a record with an
// unfamiliar kind can still be read and written back unchanged.
SyncJournalEntry::Anomaly anomalyFromJson(const VaultJSONReader &reader)
{
    return {reader.string(QStringLiteral("kind")), reader.optionalString(QStringLiteral("memoID")),
            reader.optionalInteger(QStringLiteral("status")),
            reader.optionalString(QStringLiteral("title"))};
}

void writeStrings(VaultJSONWriter &writer, const QStringList &strings)
{
    writer.beginArray();
    for (const QString &text : strings)
        writer.string(text);
    writer.endArray();
}

void writeIntegrity(VaultJSONWriter &writer, const SyncJournalEntry::Integrity &integrity)
{
    writer.beginObject();
    writer.name(QStringLiteral("damaged"));
    writeStrings(writer, integrity.damaged);
    writer.name(QStringLiteral("intact"));
    writer.integer(integrity.intact);
    writer.name(QStringLiteral("missing"));
    writeStrings(writer, integrity.missing);
    writer.name(QStringLiteral("unverifiable"));
    writer.integer(integrity.unverifiable);
    writer.endObject();
}

// All four members are required, even when the lists are empty and the counts zero; writeIntegrity
// always writes them.
SyncJournalEntry::Integrity integrityFromJson(const VaultJSONReader &reader)
{
    SyncJournalEntry::Integrity integrity;
    integrity.damaged = reader.array(QStringLiteral("damaged")).strings();
    integrity.intact = reader.integer(QStringLiteral("intact"));
    integrity.missing = reader.array(QStringLiteral("missing")).strings();
    integrity.unverifiable = reader.integer(QStringLiteral("unverifiable"));
    return integrity;
}

// Requires the bare form of 32 hexadecimal digits and 4 hyphens, 36 characters in all. QUuid also
// parses the form in braces, which has 38, so the length is tested as well. The null UUID is
// refused too, since QUuid returns it for text it cannot parse.
QUuid uuidFromJson(const VaultJSONReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    const QUuid id = QUuid::fromString(text);
    if (text.size() != 36 || id.isNull())
        reader.fail(key, QStringLiteral("Identifiant invalide : ") + text);
    return id;
}

} // namespace

// Copies only the fields that mean something for the kind. The others stay unset instead of
// holding the finding's default values, and are then missing from the JSON.
SyncJournalEntry::Anomaly SyncJournalEntry::Anomaly::of(const SyncAnomaly &finding)
{
    Anomaly anomaly;
    anomaly.kind = anomalyKind(finding.kind);
    if (namesMemo(finding.kind))
        anomaly.memoID = finding.memoID.rawValue();
    if (finding.kind == SyncAnomaly::Kind::actionFailed)
        anomaly.status = finding.status;
    if (namesNote(finding.kind))
        anomaly.title = finding.title;
    return anomaly;
}

// Memos and journal entries are merged: 10 intact memos and 4 intact journal entries give 14. Only
// damaged and missing items keep their identifiers; for intact and unverifiable ones just the
// number survives.
SyncJournalEntry::Integrity SyncJournalEntry::Integrity::of(const SyncIntegrityReport &report)
{
    Integrity integrity;
    integrity.intact = report.intact.size() + report.journalIntact;
    integrity.damaged = identifiers(report.damaged, report.journalDamaged);
    integrity.missing = identifiers(report.missing, report.journalMissing);
    integrity.unverifiable = report.unverifiable.size() + report.journalUnverifiable;
    return integrity;
}

SyncJournalEntry::SyncJournalEntry(const QUuid &id, const QDateTime &startedAt,
                                   const QDateTime &finishedAt, Trigger trigger,
                                   const std::optional<SyncOutcome> &outcome,
                                   std::optional<Failure> failure, qint64 pending,
                                   const std::optional<SyncIntegrityReport> &report)
    : id(id)
    , startedAt(startedAt)
    , finishedAt(finishedAt)
    , trigger(trigger)
    , failure(std::move(failure))
    , pending(pending)
{
    // Without an outcome, as after a failed run, the counts keep their default of zero.
    // uploadedAudioFiles is not set by this constructor, so it stays zero unless assigned
    // afterwards.
    if (outcome) {
        uploaded = outcome->uploadedJournalEntries + outcome->uploadedAudio.size();
        downloaded = outcome->downloaded.size() + outcome->downloadedJournalEntries;
        merged = outcome->merged.size();
        movedToTrash = outcome->movedToTrash.size();
        removedFromServer = outcome->removedRemoteFiles.size();
        requests = outcome->requestCount;
        anomalies.reserve(outcome->anomalies.size());
        for (const SyncAnomaly &finding : outcome->anomalies)
            anomalies.append(Anomaly::of(finding));
    }
    if (report) {
        // Added rather than assigned, so that requests of an outcome are kept if both are given:
        // 12 and 5 make 17.
        requests += report->requestCount;
        integrity = Integrity::of(*report);
    }
}

QString SyncJournalEntry::triggerName(Trigger trigger)
{
    for (const auto &[value, name] : triggers) {
        if (value == trigger)
            return QString::fromUtf16(name);
    }
    return QStringLiteral("manual");
}

// Matches the exact spelling, including case, and gives nullopt for an unknown name, so that the
// reader can reject it instead of falling back to manual as triggerName does.
std::optional<SyncJournalEntry::Trigger> SyncJournalEntry::triggerNamed(QStringView name)
{
    for (const auto &[value, text] : triggers) {
        if (name == QStringView(text))
            return value;
    }
    return std::nullopt;
}

QString SyncJournalEntry::failureName(Failure::Case failureCase)
{
    for (const auto &[value, name] : failureCases) {
        if (value == failureCase)
            return QString::fromUtf16(name);
    }
    return QStringLiteral("other");
}

// The order of the calls is the order in the file, so a new member has to be inserted at its
// alphabetical place. Counts are written even when zero, except uploadedAudioFiles, because
// fromJson requires them.
void SyncJournalEntry::write(VaultJSONWriter &writer) const
{
    const auto count = [&writer](const QString &name, qint64 value) {
        writer.name(name);
        writer.integer(value);
    };
    writer.beginObject();
    writer.name(QStringLiteral("anomalies"));
    writer.beginArray();
    for (const Anomaly &anomaly : anomalies)
        writeAnomaly(writer, anomaly);
    writer.endArray();
    count(QStringLiteral("downloaded"), downloaded);
    if (failure) {
        writer.name(QStringLiteral("failure"));
        writeFailure(writer, *failure);
    }
    writer.name(QStringLiteral("finishedAt"));
    writer.date(finishedAt);
    writer.name(QStringLiteral("id"));
    // Upper case here does not hinder reading, as QUuid parses either case.
    writer.string(id.toString(QUuid::WithoutBraces).toUpper());
    if (integrity) {
        writer.name(QStringLiteral("integrity"));
        writeIntegrity(writer, *integrity);
    }
    count(QStringLiteral("merged"), merged);
    count(QStringLiteral("movedToTrash"), movedToTrash);
    count(QStringLiteral("pending"), pending);
    count(QStringLiteral("removedFromServer"), removedFromServer);
    count(QStringLiteral("requests"), requests);
    writer.name(QStringLiteral("startedAt"));
    writer.date(startedAt);
    writer.name(QStringLiteral("trigger"));
    writer.string(triggerName(trigger));
    count(QStringLiteral("uploaded"), uploaded);
    // Absent from the records written before audio files were told apart.
    if (uploadedAudioFiles > 0)
        count(QStringLiteral("uploadedAudioFiles"), uploadedAudioFiles);
    writer.endObject();
}

// Mirrors write member by member: a required member added there must be read here, and would make
// older records fail unless it is read as optional. The order of reading has no bearing on the
// result, only on which error is reported first.
SyncJournalEntry SyncJournalEntry::fromJson(const VaultJSONReader &reader)
{
    SyncJournalEntry entry;
    const VaultJSONArrayReader anomalyList = reader.array(QStringLiteral("anomalies"));
    entry.anomalies.reserve(anomalyList.size());
    for (qsizetype i = 0; i < anomalyList.size(); ++i)
        entry.anomalies.append(anomalyFromJson(anomalyList.object(i)));
    entry.downloaded = reader.integer(QStringLiteral("downloaded"));
    // An absent failure leaves the optional empty, which is how a successful run is stored.
    if (const auto failure = reader.optionalObject(QStringLiteral("failure")))
        entry.failure = failureFromJson(*failure);
    entry.finishedAt = reader.date(QStringLiteral("finishedAt"));
    entry.id = uuidFromJson(reader, QStringLiteral("id"));
    if (const auto integrity = reader.optionalObject(QStringLiteral("integrity")))
        entry.integrity = integrityFromJson(*integrity);
    entry.merged = reader.integer(QStringLiteral("merged"));
    entry.movedToTrash = reader.integer(QStringLiteral("movedToTrash"));
    entry.pending = reader.integer(QStringLiteral("pending"));
    entry.removedFromServer = reader.integer(QStringLiteral("removedFromServer"));
    entry.requests = reader.integer(QStringLiteral("requests"));
    entry.startedAt = reader.date(QStringLiteral("startedAt"));
    const QString trigger = reader.string(QStringLiteral("trigger"));
    const std::optional<Trigger> known = triggerNamed(trigger);
    // An unknown trigger rejects the record. The dereference below relies on fail throwing and not
    // returning.
    if (!known)
        reader.fail(QStringLiteral("trigger"), QStringLiteral("Déclencheur inconnu : ") + trigger);
    entry.trigger = *known;
    entry.uploaded = reader.integer(QStringLiteral("uploaded"));
    // Absence reads as zero, matching write, which omits the member when it is zero; a record thus
    // survives a round trip unchanged in this field.
    entry.uploadedAudioFiles =
        reader.optionalInteger(QStringLiteral("uploadedAudioFiles")).value_or(0);
    return entry;
}

} // namespace brivalen
