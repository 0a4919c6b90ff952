/*
 * Keeps the record of what is known to be synced, updates it memo by memo, and converts it to and
 * from JSON. Updates read a copy of a memo's record, change it and store it again. Encoding and
 * decoding mirror each other key by key, so a field added to one must be added to the other or it
 * is lost on the next save. Absent optional values are mostly left out of the JSON and come back
 * as absent, false or empty.
 */
#include "core/sync/SyncState.h"

#include "core/foundation/Fnv1aHash.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonArray>

namespace brivalen {

namespace {

QJsonObject stringMap(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// A missing key gives an empty map, the same result as a stored empty object.
QMap<QString, QString> readStringMap(const VaultJSONReader &reader, const QString &key)
{
    QMap<QString, QString> map;
    if (const auto object = reader.optionalObject(key)) {
        for (const QString &name : object->object().keys())
            map.insert(name, object->string(name));
    }
    return map;
}

QJsonObject memoToJSON(const MemoSyncState &memo)
{
    QJsonObject object;
    object.insert(QStringLiteral("audioVerified"), memo.audioVerified);
    object.insert(QStringLiteral("metadataDirty"), memo.metadataDirty);
    // Written only when true; the reader takes a missing key as false, so both forms mean the
    // same.
    if (memo.needsCheck)
        object.insert(QStringLiteral("needsCheck"), true);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("metadataETag"), memo.metadataETag);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("metadataFingerprint"),
                                      memo.metadataFingerprint);
    object.insert(QStringLiteral("obsoleteAudioFiles"),
                  QJsonArray::fromStringList(memo.obsoleteAudioFiles));
    // The whole object is left out when no chunked upload is under way, and its absence is what
    // the reader turns back into an empty optional.
    if (memo.pendingUpload) {
        const PendingChunkedUpload &upload = *memo.pendingUpload;
        object.insert(
            QStringLiteral("pendingUpload"),
            QJsonObject{{QStringLiteral("byteCount"), upload.byteCount},
                        {QStringLiteral("chunkSize"), upload.chunkSize},
                        {QStringLiteral("remotePath"), upload.remotePath},
                        {QStringLiteral("startedAt"), VaultJSONEncoder::date(upload.startedAt)},
                        {QStringLiteral("transferID"), upload.transferID}});
    }
    if (memo.syncedEditTimes) {
        const FieldTimestamps &times = *memo.syncedEditTimes;
        object.insert(QStringLiteral("syncedEditTimes"),
                      QJsonObject{{QStringLiteral("note"), VaultJSONEncoder::date(times.note)},
                                  {QStringLiteral("tags"), VaultJSONEncoder::date(times.tags)},
                                  {QStringLiteral("title"), VaultJSONEncoder::date(times.title)}});
    }
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("verifiedAudioFile"),
                                      memo.verifiedAudioFile);
    return object;
}

MemoSyncState memoFromJSON(const VaultJSONReader &reader)
{
    MemoSyncState memo;
    // These two flags are read without a fallback, unlike needsCheck, and the encoder writes them
    // for every memo.
    memo.audioVerified = reader.boolean(QStringLiteral("audioVerified"));
    memo.metadataDirty = reader.boolean(QStringLiteral("metadataDirty"));
    memo.metadataETag = reader.optionalString(QStringLiteral("metadataETag"));
    memo.metadataFingerprint = reader.optionalString(QStringLiteral("metadataFingerprint"));
    memo.needsCheck = reader.optionalBoolean(QStringLiteral("needsCheck")).value_or(false);
    if (const auto names = reader.optionalArray(QStringLiteral("obsoleteAudioFiles")))
        memo.obsoleteAudioFiles = names->strings();
    if (const auto upload = reader.optionalObject(QStringLiteral("pendingUpload"))) {
        // The values are matched to the fields by position, not by key. The two texts and the two
        // integers could each be swapped without a compile error, so the order must follow the
        // declaration of the struct.
        memo.pendingUpload = PendingChunkedUpload{
            upload->string(QStringLiteral("transferID")),
            upload->string(QStringLiteral("remotePath")),
            upload->integer(QStringLiteral("byteCount")),
            upload->integer(QStringLiteral("chunkSize")),
            upload->date(QStringLiteral("startedAt")),
        };
    }
    // Also filled by position, here as title, tags, note, whereas the encoder writes note, tags,
    // title. All three are dates, so a wrong order would compile and silently exchange the edit
    // times.
    if (const auto times = reader.optionalObject(QStringLiteral("syncedEditTimes")))
        memo.syncedEditTimes = FieldTimestamps{times->date(QStringLiteral("title")),
                                               times->date(QStringLiteral("tags")),
                                               times->date(QStringLiteral("note"))};
    memo.verifiedAudioFile = reader.optionalString(QStringLiteral("verifiedAudioFile"));
    return memo;
}

} // namespace

// Everything but the root keeps its default: no sync token, no memo records and no date of a full
// sweep.
VaultSyncState VaultSyncState::fresh(const QString &remoteRoot)
{
    VaultSyncState state;
    state.remoteRoot = remoteRoot;
    return state;
}

// An unknown memo gives the initial record without being added to the map, so asking about a memo
// does not change the state. The result is a copy; changes count only once setMemoState stores
// them.
MemoSyncState VaultSyncState::memoState(const MemoID &id) const
{
    return memos.value(id.rawValue(), MemoSyncState::initial());
}

void VaultSyncState::setMemoState(const MemoSyncState &record, const MemoID &id)
{
    memos.insert(id.rawValue(), record);
}

// The verified name is also taken out of the obsolete list, every occurrence of it: a file that is
// current again must not stay marked for removal. The metadata flags are left alone, since
// verified audio says nothing about them.
void VaultSyncState::markAudioVerified(const QString &fileName, const MemoID &id)
{
    MemoSyncState record = memoState(id);
    record.audioVerified = true;
    record.verifiedAudioFile = fileName;
    record.obsoleteAudioFiles.removeAll(fileName);
    setMemoState(record, id);
}

// The recorded ETag stays, because the planner needs it to choose between a conditional upload and
// a merge. A memo without a record gets one here, based on the initial state.
void VaultSyncState::markMetadataDirty(const MemoID &id)
{
    MemoSyncState record = memoState(id);
    record.metadataDirty = true;
    setMemoState(record, id);
}

// A memo counts once even when both its audio and its metadata are outstanding. Of three records,
// one settled, one with edited metadata and one with both outstanding, the result is 2. Memos
// without a record are not counted.
int VaultSyncState::pendingMemos() const
{
    int count = 0;
    for (const MemoSyncState &record : memos) {
        if (!record.audioVerified || record.metadataDirty)
            ++count;
    }
    return count;
}

// Sixteen hexadecimal digits, padded with zeros on the left: a hash of 255 gives
// "00000000000000ff". The fixed width gives equal hashes the same text, which can be stored and
// compared as a string.
QString syncFingerprint(const QByteArray &bytes)
{
    return QStringLiteral("%1").arg(fnv1aHash(bytes), 16, 16, QLatin1Char('0'));
}

namespace SyncStateCoder {

// Keys that decode reads without a fallback, such as schemaVersion and remoteRoot, are written
// unconditionally; the optional dates, token and ETags only when present.
QByteArray encode(const VaultSyncState &state)
{
    QJsonObject object;
    object.insert(QStringLiteral("differentialUnsupported"), state.differentialUnsupported);
    object.insert(QStringLiteral("journalEntries"), stringMap(state.journalEntries));
    if (state.lastFullSweep)
        object.insert(QStringLiteral("lastFullSweep"),
                      VaultJSONEncoder::date(*state.lastFullSweep));
    if (state.lastRemoteTrashPurge)
        object.insert(QStringLiteral("lastRemoteTrashPurge"),
                      VaultJSONEncoder::date(*state.lastRemoteTrashPurge));
    QJsonObject memos;
    for (auto it = state.memos.begin(); it != state.memos.end(); ++it)
        memos.insert(it.key(), memoToJSON(it.value()));
    object.insert(QStringLiteral("memos"), memos);
    object.insert(QStringLiteral("openJournalAssets"), stringMap(state.openJournalAssets));
    QJsonObject notes;
    for (auto it = state.openJournalNotes.begin(); it != state.openJournalNotes.end(); ++it) {
        QJsonObject note;
        VaultJSONEncoder::insertIfPresent(note, QStringLiteral("etag"), it->etag);
        note.insert(QStringLiteral("publication"),
                    QJsonObject{{QStringLiteral("digest"), it->publication.digest},
                                {QStringLiteral("revision"), it->publication.revision}});
        notes.insert(it.key(), note);
    }
    object.insert(QStringLiteral("openJournalNotes"), notes);
    object.insert(QStringLiteral("remoteRoot"), state.remoteRoot);
    object.insert(QStringLiteral("schemaVersion"), state.schemaVersion);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("syncToken"), state.syncToken);
    QJsonObject files;
    for (auto it = state.vaultFiles.begin(); it != state.vaultFiles.end(); ++it) {
        QJsonObject file;
        // File contents may be any bytes, which a JSON string cannot carry directly, hence Base64:
        // the bytes of "Hi" become "SGk=". Latin-1 is enough for the conversion because Base64
        // consists of ASCII characters.
        file.insert(QStringLiteral("contents"), QString::fromLatin1(it->contents.toBase64()));
        VaultJSONEncoder::insertIfPresent(file, QStringLiteral("etag"), it->etag);
        files.insert(it.key(), file);
    }
    object.insert(QStringLiteral("vaultFiles"), files);
    return makeVaultJSONEncoder().encode(object);
}

// Starts from a default state and fills it in, so a missing section, such as the memos or the
// vault files, simply stays empty. The schema version is taken over as read and written back
// unchanged by encode.
VaultSyncState decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    VaultSyncState state;
    state.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    state.remoteRoot = reader.string(QStringLiteral("remoteRoot"));
    state.syncToken = reader.optionalString(QStringLiteral("syncToken"));
    state.differentialUnsupported =
        reader.optionalBoolean(QStringLiteral("differentialUnsupported")).value_or(false);
    state.lastFullSweep = reader.optionalDate(QStringLiteral("lastFullSweep"));
    state.lastRemoteTrashPurge = reader.optionalDate(QStringLiteral("lastRemoteTrashPurge"));
    if (const auto memos = reader.optionalObject(QStringLiteral("memos"))) {
        // The key is kept as text and must be the raw value of the memo's ID, since memoState
        // looks records up by it.
        for (const QString &key : memos->object().keys())
            state.memos.insert(key, memoFromJSON(memos->object(key)));
    }
    if (const auto files = reader.optionalObject(QStringLiteral("vaultFiles"))) {
        for (const QString &key : files->object().keys()) {
            const VaultJSONReader file = files->object(key);
            const QString text = file.string(QStringLiteral("contents"));
            // By default Qt skips invalid characters and returns whatever remains, which would
            // pass altered contents off as the synced ones. The strict option makes such a text
            // fail instead.
            const auto decoded = QByteArray::fromBase64Encoding(
                text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // The insertion below dereferences the decoded value, so it relies on fail not
            // returning.
            if (!decoded)
                file.fail(QStringLiteral("contents"), QStringLiteral("Base64 invalide"));
            state.vaultFiles.insert(
                key, SyncedVaultFile{file.optionalString(QStringLiteral("etag")), *decoded});
        }
    }
    state.journalEntries = readStringMap(reader, QStringLiteral("journalEntries"));
    if (const auto notes = reader.optionalObject(QStringLiteral("openJournalNotes"))) {
        for (const QString &key : notes->object().keys()) {
            const VaultJSONReader note = notes->object(key);
            const VaultJSONReader publication = note.object(QStringLiteral("publication"));
            // The inner pair is filled by position, revision before digest, although the encoder
            // writes the digest first. Both are strings, so an exchange would go unnoticed by the
            // compiler.
            state.openJournalNotes.insert(
                key, OpenJournalRemoteNote{note.optionalString(QStringLiteral("etag")),
                                           {publication.string(QStringLiteral("revision")),
                                            publication.string(QStringLiteral("digest"))}});
        }
    }
    state.openJournalAssets = readStringMap(reader, QStringLiteral("openJournalAssets"));
    return state;
}

} // namespace SyncStateCoder

} // namespace brivalen
