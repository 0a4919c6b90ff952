/*
 * Turns memo metadata, its editable subset, and its markers and locations into vault JSON and
 * back, and replays a user's edits onto a stored record. A whole record is streamed through
 * VaultJSONWriter, while MemoFields builds a QJsonObject for the encoder; both use the same marker
 * and location conversions. Reading goes through VaultJSONReader, and optional members that are
 * missing become empty optionals, which the writers then leave out again. For edits, setTagChanges
 * reduces two tag lists to a difference, then applyTo replays it with the text changes onto the
 * metadata it is given, taking edit times from nextEditTime.
 */
#include "core/vault/MemoMetadata.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/foundation/VaultJSONWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace brivalen {

namespace {

// Symmetric around zero: 2.5 gives 3 and -2.5 gives -3. The value must be finite and fit a qint64
// once rounded, because the cast has no defined result otherwise.
qint64 roundedHalfAwayFromZero(double value)
{
    return qint64(std::round(value)); // std::round rounds halves away from zero
}

QJsonArray stringsToJSON(const QStringList &strings)
{
    QJsonArray array;
    for (const QString &text : strings)
        array.append(text);
    return array;
}

// Keeps a record without markers apart from one with an empty list: the first gives nullopt, the
// second a present list of size 0. The writers test the optional and not the list, so the
// difference survives a round trip.
std::optional<QList<Marker>> optionalMarkers(const VaultJSONReader &reader)
{
    if (!reader.isPresent(QStringLiteral("markers")))
        return std::nullopt;
    return MemoMetadataCoder::markersFromJSON(reader, QStringLiteral("markers"));
}

std::optional<MemoLocation> optionalLocation(const VaultJSONReader &reader)
{
    if (const auto location = reader.optionalObject(QStringLiteral("location")))
        return MemoLocation::fromJSON(*location);
    return std::nullopt;
}

// An unset optional adds no key at all, not a null, which is how the readers above find it unset
// again. QJsonObject orders its own keys, so the order of these inserts does not matter.
void insertFields(QJsonObject &object, const QString &title, const QStringList &tags,
                  const QString &note, const std::optional<QList<Marker>> &markers,
                  const std::optional<MemoLocation> &location)
{
    object.insert(QStringLiteral("title"), title);
    object.insert(QStringLiteral("tags"), stringsToJSON(tags));
    object.insert(QStringLiteral("note"), note);
    if (markers)
        object.insert(QStringLiteral("markers"), MemoMetadataCoder::markersToJSON(*markers));
    if (location)
        object.insert(QStringLiteral("location"), location->toJSON());
}

} // namespace

bool AudioDescriptor::isBareFileName(const QString &name)
{
    // Callers join the name to a folder path, where "." would mean the folder itself and ".." its
    // parent. Other names with a leading dot, such as ".a", are accepted.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // The control category covers line breaks, tabs and DEL as well as NUL. A backslash is an
        // ordinary character here and passes.
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QDateTime FieldTimestamps::nextEditTime(const QDateTime &now, const QDateTime &replaced,
                                        const std::optional<QDateTime> &synced)
{
    // Both sides of the comparison below are reduced to whole seconds. Times that differ only
    // within a second would otherwise look ordered here and become equal once stored.
    QDateTime stamp = vaultWholeSeconds(now);
    // The stamp can only grow in this loop, so it ends later than both times, whichever is the
    // greater. With now at 10:00:05, a replaced time of 10:00:05 and a synced time of 10:00:08, it
    // goes to 10:00:06 and then 10:00:09. An unknown synced time is a null pointer, and an invalid
    // date sets no bound.
    for (const QDateTime *earlier : {&replaced, synced ? &*synced : nullptr}) {
        if (earlier && earlier->isValid() && stamp <= vaultWholeSeconds(*earlier))
            stamp = vaultWholeSeconds(*earlier).addSecs(1);
    }
    return stamp;
}

// Replaces any earlier tag changes and leaves the title and note edits alone. Shown [a, b, c] and
// edited [c, d, a, d] give added [d] and removed [b]. Order is not compared, so moving tags around
// counts as no change.
void MemoFieldEdits::setTagChanges(const QStringList &shown, const QStringList &edited)
{
    addedTags.clear();
    removedTags.clear();
    for (const QString &tag : edited) {
        if (!shown.contains(tag) && !addedTags.contains(tag))
            addedTags.append(tag);
    }
    for (const QString &tag : shown) {
        if (!edited.contains(tag) && !removedTags.contains(tag))
            removedTags.append(tag);
    }
}

// Removals come first, then additions. Stored [x, b, a] with b removed and d and a added gives [x,
// a, d]: x, which the edit never mentioned, stays, and a is not doubled. A tag in both lists
// therefore ends up present, at the end.
QStringList MemoFieldEdits::editedTags(const QStringList &stored) const
{
    QStringList tags;
    for (const QString &tag : stored) {
        if (!removedTags.contains(tag))
            tags.append(tag);
    }
    for (const QString &tag : addedTags) {
        if (!tags.contains(tag))
            tags.append(tag);
    }
    return tags;
}

bool MemoFieldEdits::applyTo(MemoMetadata &metadata, const QDateTime &now,
                             const std::optional<FieldTimestamps> &synced) const
{
    bool changed = false;
    // One rule for text and tag fields alike. The member pointer picks the synced time of the same
    // field, so it must name the field whose value and time are passed with it.
    const auto apply = [&](const auto &edit, auto &value, QDateTime &time,
                           QDateTime FieldTimestamps::*field) {
        // An edit equal to the stored value leaves the edit time as it was; a new stamp would make
        // an unchanged field look newly edited to the merge.
        if (!edit || *edit == value)
            return;
        value = *edit;
        // `time` is both input and target: the old stamp is read as the replaced time before the
        // new one overwrites it.
        time = FieldTimestamps::nextEditTime(
            now, time, synced ? std::optional<QDateTime>((*synced).*field) : std::nullopt);
        changed = true;
    };
    apply(title, metadata.title, metadata.updatedAt.title, &FieldTimestamps::title);
    // Tag edits are a difference, so the full list is worked out from the stored tags before it
    // can be compared. Adding a tag that is already stored yields an equal list, and nothing is
    // stamped or reported as changed.
    if (changesTags())
        apply(std::optional<QStringList>(editedTags(metadata.tags)), metadata.tags,
              metadata.updatedAt.tags, &FieldTimestamps::tags);
    apply(note, metadata.note, metadata.updatedAt.note, &FieldTimestamps::note);
    return changed;
}

// For example, latitude 48.8566 becomes 48856600, longitude -1.5 becomes -1500000 and an accuracy
// of 12.5 becomes 13. Integers let the defaulted comparison be exact after a round trip through
// JSON.
MemoLocation MemoLocation::fromDegrees(double latitude, double longitude,
                                       std::optional<double> accuracy)
{
    MemoLocation location;
    location.latitudeE6 = roundedHalfAwayFromZero(latitude * 1000000.0);
    location.longitudeE6 = roundedHalfAwayFromZero(longitude * 1000000.0);
    if (accuracy)
        location.accuracyM = roundedHalfAwayFromZero(*accuracy);
    return location;
}

QJsonObject MemoLocation::toJSON() const
{
    QJsonObject object{{QStringLiteral("latitudeE6"), latitudeE6},
                       {QStringLiteral("longitudeE6"), longitudeE6}};
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("accuracyM"), accuracyM);
    return object;
}

// The values fill the struct by position. Latitude and longitude have the same type, so reordering
// the fields in the struct would swap them without a compiler error.
MemoLocation MemoLocation::fromJSON(const VaultJSONReader &reader)
{
    return {reader.integer(QStringLiteral("latitudeE6")),
            reader.integer(QStringLiteral("longitudeE6")),
            reader.optionalInteger(QStringLiteral("accuracyM"))};
}

QByteArray MemoFields::encode() const
{
    QJsonObject object;
    insertFields(object, title, tags, note, markers, location);
    return makeVaultJSONEncoder().encode(object);
}

// Only the keys named here are looked up, which is why a whole metadata file can be read too. The
// values are matched to the struct by position, so their order must follow its declaration.
MemoFields MemoFields::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    return {reader.string(QStringLiteral("title")), reader.array(QStringLiteral("tags")).strings(),
            reader.string(QStringLiteral("note")), optionalMarkers(reader),
            optionalLocation(reader)};
}

namespace MemoMetadataCoder {

QJsonArray markersToJSON(const QList<Marker> &markers)
{
    QJsonArray array;
    for (const Marker &marker : markers)
        array.append(QJsonObject{{QStringLiteral("offsetMs"), marker.offsetMs}});
    return array;
}

QList<Marker> markersFromJSON(const VaultJSONReader &reader, const QString &key)
{
    const VaultJSONArrayReader array = reader.array(key);
    QList<Marker> markers;
    markers.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        markers.append(Marker{array.object(i).integer(QStringLiteral("offsetMs"))});
    return markers;
}

// Encodes to bytes and parses them back, so the list of members is kept in one writer only. The
// price is an extra parse per call.
QJsonObject toJSON(const MemoMetadata &metadata)
{
    return QJsonDocument::fromJson(encode(metadata)).object();
}

MemoMetadata fromJSON(const VaultJSONReader &reader)
{
    MemoMetadata metadata;
    // The number is kept as read, and encode writes the same one back.
    metadata.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    metadata.id = MemoID::parse(reader, QStringLiteral("id"));
    metadata.createdAt = reader.date(QStringLiteral("createdAt"));
    metadata.durationMs = reader.integer(QStringLiteral("durationMs"));
    const VaultJSONReader audio = reader.object(QStringLiteral("audio"));
    metadata.audio.file = audio.string(QStringLiteral("file"));
    metadata.audio.codec = audio.string(QStringLiteral("codec"));
    metadata.audio.sampleRate = audio.integer(QStringLiteral("sampleRate"));
    metadata.audio.channels = audio.integer(QStringLiteral("channels"));
    metadata.audio.bitrateBps = audio.optionalInteger(QStringLiteral("bitrateBps"));
    metadata.audio.bytes = audio.integer(QStringLiteral("bytes"));
    metadata.audio.sha256 = audio.string(QStringLiteral("sha256"));
    metadata.title = reader.string(QStringLiteral("title"));
    metadata.tags = reader.array(QStringLiteral("tags")).strings();
    metadata.note = reader.string(QStringLiteral("note"));
    const VaultJSONReader origin = reader.object(QStringLiteral("origin"));
    metadata.origin = {origin.string(QStringLiteral("deviceId")),
                       origin.string(QStringLiteral("appVersion"))};
    const VaultJSONReader updatedAt = reader.object(QStringLiteral("updatedAt"));
    // Filled by position with three values of one type: the order must stay title, tags, note as
    // declared in FieldTimestamps, or edit times would move to the wrong field unnoticed.
    metadata.updatedAt = {updatedAt.date(QStringLiteral("title")),
                          updatedAt.date(QStringLiteral("tags")),
                          updatedAt.date(QStringLiteral("note"))};
    if (reader.isPresent(QStringLiteral("capsule")))
        metadata.capsule = CapsuleDescriptor();
    metadata.markers = optionalMarkers(reader);
    metadata.location = optionalLocation(reader);
    return metadata;
}

// Streamed member by member in canonical order (the writer checks it), without building the
// object first: every memo written, synced or exported goes through here.
QByteArray encode(const MemoMetadata &metadata)
{
    VaultJSONWriter writer;
    // The callback must write exactly one value, since the name has already gone out when it runs.
    const auto member = [&writer](const QString &name, const auto &write) {
        writer.name(name);
        write();
    };
    const auto text = [&writer](const QString &name, const QString &value) {
        writer.name(name);
        writer.string(value);
    };
    const auto integer = [&writer](const QString &name, qint64 value) {
        writer.name(name);
        writer.integer(value);
    };
    const auto date = [&writer](const QString &name, const QDateTime &value) {
        writer.name(name);
        writer.date(value);
    };
    // Names go out in alphabetical order at each level, so the position of a statement matters. A
    // new member belongs at its sorted place: "bitrateBps" before "bytes", "capsule" before
    // "createdAt".
    writer.beginObject();
    member(QStringLiteral("audio"), [&] {
        const AudioDescriptor &audio = metadata.audio;
        writer.beginObject();
        if (audio.bitrateBps)
            integer(QStringLiteral("bitrateBps"), *audio.bitrateBps);
        integer(QStringLiteral("bytes"), audio.bytes);
        integer(QStringLiteral("channels"), audio.channels);
        text(QStringLiteral("codec"), audio.codec);
        text(QStringLiteral("file"), audio.file);
        integer(QStringLiteral("sampleRate"), audio.sampleRate);
        text(QStringLiteral("sha256"), audio.sha256);
        writer.endObject();
    });
    if (metadata.capsule) {
        member(QStringLiteral("capsule"), [&] {
            writer.beginObject();
            writer.endObject();
        });
    }
    date(QStringLiteral("createdAt"), metadata.createdAt);
    integer(QStringLiteral("durationMs"), metadata.durationMs);
    text(QStringLiteral("id"), metadata.id.rawValue());
    if (metadata.location)
        member(QStringLiteral("location"), [&] { writer.value(metadata.location->toJSON()); });
    // Tests whether the list is there, not whether it has entries: a present but empty list is
    // written as [].
    if (metadata.markers)
        member(QStringLiteral("markers"), [&] { writer.value(markersToJSON(*metadata.markers)); });
    text(QStringLiteral("note"), metadata.note);
    member(QStringLiteral("origin"), [&] {
        writer.beginObject();
        text(QStringLiteral("appVersion"), metadata.origin.appVersion);
        text(QStringLiteral("deviceId"), metadata.origin.deviceId);
        writer.endObject();
    });
    integer(QStringLiteral("schemaVersion"), metadata.schemaVersion);
    member(QStringLiteral("tags"), [&] {
        writer.beginArray();
        for (const QString &tag : metadata.tags)
            writer.string(tag);
        writer.endArray();
    });
    text(QStringLiteral("title"), metadata.title);
    member(QStringLiteral("updatedAt"), [&] {
        writer.beginObject();
        // Sorted by name, so the order is the reverse of the struct's title, tags, note.
        date(QStringLiteral("note"), metadata.updatedAt.note);
        date(QStringLiteral("tags"), metadata.updatedAt.tags);
        date(QStringLiteral("title"), metadata.updatedAt.title);
        writer.endObject();
    });
    writer.endObject();
    return writer.take();
}

MemoMetadata decode(const QByteArray &bytes)
{
    return fromJSON(VaultJSONReader::parse(bytes));
}

} // namespace MemoMetadataCoder

} // namespace brivalen
