/*
 * Turns the record of the last publication pass into JSON bytes and back, and the file facts of
 * one note into a short text and back. encoded() writes each fact set through text() and decode()
 * reads it through fromText(), so the two must change together. Decoding is strict for digests,
 * revisions and the input fingerprint, where one bad value rejects the whole state, and lenient
 * for file facts, where a bad value costs just that note's facts. Nothing here opens a file: the
 * state comes and goes as bytes.
 */
#include "core/notes/OpenJournalState.h"

#include "core/foundation/FileSystem.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace brivalen {

OpenJournalNoteFile OpenJournalNoteFile::of(const FileStatus &status)
{
    return {status.size, status.modifiedNanoseconds, status.changedNanoseconds, status.inode};
}

qint64 OpenJournalNoteFile::clockNanoseconds()
{
    // The source counts whole milliseconds, so the result can lag the real time by just under
    // 1000000 ns, far less than settlingNanoseconds.
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

QString OpenJournalNoteFile::text() const
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(size)
        .arg(modifiedNanoseconds)
        .arg(changedNanoseconds)
        .arg(inode);
}

std::optional<OpenJournalNoteFile> OpenJournalNoteFile::fromText(const QString &text)
{
    // Empty pieces are kept: "1::2:3" has four and passes the count, then fails below because an
    // empty piece is no number; "1:2:3" fails at the count.
    const QList<QStringView> pieces = QStringView(text).split(u':');
    if (pieces.size() != 4)
        return std::nullopt;
    OpenJournalNoteFile file;
    bool ok[4] = {};
    file.size = pieces[0].toLongLong(&ok[0]);
    file.modifiedNanoseconds = pieces[1].toLongLong(&ok[1]);
    file.changedNanoseconds = pieces[2].toLongLong(&ok[2]);
    file.inode = pieces[3].toULongLong(&ok[3]);
    // A piece out of range for its type also clears its flag. Negative times are accepted, a
    // negative size is not.
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || file.size < 0)
        return std::nullopt;
    return file;
}

QByteArray OpenJournalState::encoded() const
{
    QJsonObject noteObject;
    for (auto it = notes.constBegin(); it != notes.constEnd(); ++it) {
        noteObject.insert(it.key(), QJsonObject{{QStringLiteral("digest"), it->digest},
                                                {QStringLiteral("revision"), it->revision}});
    }
    QJsonObject assetObject;
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it)
        assetObject.insert(it.key(), it.value());
    QJsonObject object{{QStringLiteral("assets"), assetObject},
                       {QStringLiteral("notes"), noteObject}};
    // An empty map writes no key, and decode() reads a missing key as an empty map, so the round
    // trip still compares equal.
    if (!noteFiles.isEmpty()) {
        // Nanoseconds pass the precision of a JSON number: each fact set is one text.
        QJsonObject fileObject;
        for (auto it = noteFiles.constBegin(); it != noteFiles.constEnd(); ++it)
            fileObject.insert(it.key(), it->text());
        object.insert(QStringLiteral("noteFiles"), fileObject);
    }
    if (inputFingerprint)
        object.insert(QStringLiteral("inputFingerprint"), *inputFingerprint);
    // QJsonObject keeps its keys sorted; a slash can only stand inside a string, so escaping
    // every one of them in the output is exact.
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // "a/b" leaves as "a\/b", which a JSON parser reads as "a/b" again, so decode() needs no
    // reverse step.
    bytes.replace("/", "\\/");
    return bytes;
}

std::optional<OpenJournalState> OpenJournalState::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue notesValue = object.value(QStringLiteral("notes"));
    const QJsonValue assetsValue = object.value(QStringLiteral("assets"));
    if (!notesValue.isObject() || !assetsValue.isObject())
        return std::nullopt;
    OpenJournalState state;
    const QJsonValue fingerprint = object.value(QStringLiteral("inputFingerprint"));
    if (fingerprint.isString())
        state.inputFingerprint = fingerprint.toString();
    else if (!fingerprint.isUndefined() && !fingerprint.isNull())
        return std::nullopt;
    const QJsonObject noteObject = notesValue.toObject();
    for (auto it = noteObject.constBegin(); it != noteObject.constEnd(); ++it) {
        // toObject() gives an empty object for a value of another type, so the lookups are
        // harmless before isObject() is tested.
        const QJsonObject publication = it.value().toObject();
        const QJsonValue digest = publication.value(QStringLiteral("digest"));
        const QJsonValue revision = publication.value(QStringLiteral("revision"));
        if (!it.value().isObject() || !digest.isString() || !revision.isString())
            return std::nullopt;
        // The object's keys come in order: each goes at the end of the map.
        state.notes.insert(state.notes.cend(), it.key(), {revision.toString(), digest.toString()});
    }
    const QJsonObject assetObject = assetsValue.toObject();
    for (auto it = assetObject.constBegin(); it != assetObject.constEnd(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        state.assets.insert(state.assets.cend(), it.key(), it.value().toString());
    }
    const QJsonObject fileObject = object.value(QStringLiteral("noteFiles")).toObject();
    for (auto it = fileObject.constBegin(); it != fileObject.constEnd(); ++it) {
        // A value that is not a string reads as empty text, which has one piece, so fromText()
        // refuses it and the note goes without facts.
        if (const auto file = OpenJournalNoteFile::fromText(it.value().toString()))
            state.noteFiles.insert(state.noteFiles.cend(), it.key(), *file);
    }
    return state;
}

} // namespace brivalen
