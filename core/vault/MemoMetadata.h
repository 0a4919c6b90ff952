#pragma once

#include "core/vault/MemoID.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// The audio file of a memo: its bare name in the memo's folder, coding, size and SHA-256.
struct AudioDescriptor {
    QString file;
    QString codec;
    qint64 sampleRate = 0;
    qint64 channels = 0;
    std::optional<qint64> bitrateBps;
    qint64 bytes = 0;
    QString sha256;

    // A name that stays inside its folder: not empty, not "." or "..", no "/" and no control
    // character (NUL included).
    static bool isBareFileName(const QString &name);
    bool operator==(const AudioDescriptor &) const = default;
};

// The device and application version that made a memo.
struct Origin {
    QString deviceId;
    QString appVersion;
    bool operator==(const Origin &) const = default;
};

// When the title, the tags and the note were last edited (the input of the metadata merge).
struct FieldTimestamps {
    QDateTime title;
    QDateTime tags;
    QDateTime note;

    static FieldTimestamps uniform(const QDateTime &date) { return {date, date, date}; }
    // The edit time of a field edited at `now`, in whole seconds as stored: strictly later than
    // the time it replaces and than the field's last synced time (the next whole second when the
    // clock has not moved on), so that the merge counts every edit as one.
    static QDateTime nextEditTime(const QDateTime &now, const QDateTime &replaced,
                                  const std::optional<QDateTime> &synced = std::nullopt);
    bool operator==(const FieldTimestamps &) const = default;
};

// A marker without fields: any present value reads as present; written as {}.
struct CapsuleDescriptor {
    bool operator==(const CapsuleDescriptor &) const = default;
};

// A position in a memo's audio, in milliseconds from its start.
struct Marker {
    qint64 offsetMs = 0;
    bool operator==(const Marker &) const = default;
};

// A place in millionths of a degree, with an optional accuracy in whole metres.
struct MemoLocation {
    qint64 latitudeE6 = 0;
    qint64 longitudeE6 = 0;
    std::optional<qint64> accuracyM;

    // Degrees times 1,000,000 and metres, each rounded to the nearest integer, halves away from 0.
    static MemoLocation fromDegrees(double latitude, double longitude,
                                    std::optional<double> accuracy = std::nullopt);
    double latitude() const { return double(latitudeE6) / 1000000.0; }
    double longitude() const { return double(longitudeE6) / 1000000.0; }
    bool operator==(const MemoLocation &) const = default;

    QJsonObject toJSON() const;
    static MemoLocation fromJSON(const VaultJSONReader &reader);
};

// The JSON record of one voice memo (its ".json" file beside the audio), schema version 1.
struct MemoMetadata {
    qint64 schemaVersion = 1;
    MemoID id;
    QDateTime createdAt;
    qint64 durationMs = 0;
    AudioDescriptor audio;
    QString title;
    QStringList tags;
    QString note;
    std::optional<CapsuleDescriptor> capsule;
    Origin origin;
    FieldTimestamps updatedAt;
    std::optional<QList<Marker>> markers;
    std::optional<MemoLocation> location;

    bool operator==(const MemoMetadata &) const = default;
};

// The editable part of a memo; reads from a whole metadata file (other keys ignored).
struct MemoFields {
    QString title;
    QStringList tags;
    QString note;
    std::optional<QList<Marker>> markers;
    std::optional<MemoLocation> location;

    bool operator==(const MemoFields &) const = default;
    QByteArray encode() const;
    static MemoFields decode(const QByteArray &bytes);
};

// The fields of a memo that the user changed in a screen: only these are written, each onto the
// newest stored metadata, and only the edit times of those that really change are stamped. The
// tags are what the user added and removed: the stored list keeps every other tag in its order,
// and takes the added ones not yet in it at its end.
struct MemoFieldEdits {
    std::optional<QString> title;
    QStringList addedTags;
    QStringList removedTags;
    std::optional<QString> note;

    bool changesTags() const { return !addedTags.isEmpty() || !removedTags.isEmpty(); }
    bool isEmpty() const { return !title && !changesTags() && !note; }
    // The additions and removals that turn the list shown into the list edited.
    void setTagChanges(const QStringList &shown, const QStringList &edited);
    // The stored list with the additions and removals applied.
    QStringList editedTags(const QStringList &stored) const;
    // Puts each edited field that differs from the metadata's into it, with an edit time from
    // FieldTimestamps::nextEditTime (synced: the fields' last synced times, when known); answers
    // whether anything changed.
    bool applyTo(MemoMetadata &metadata, const QDateTime &now,
                 const std::optional<FieldTimestamps> &synced = std::nullopt) const;
    bool operator==(const MemoFieldEdits &) const = default;
};

// A memo as the store hands it out: its metadata and the paths of its audio and metadata files.
struct Memo {
    MemoMetadata metadata;
    QString audioURL;
    QString metadataURL;
    bool operator==(const Memo &) const = default;
};

// The vault JSON form of memo metadata (canonical writer, strict reader).
namespace MemoMetadataCoder {
QByteArray encode(const MemoMetadata &metadata);
// Throws JSONDecodingError.
MemoMetadata decode(const QByteArray &bytes);
QJsonObject toJSON(const MemoMetadata &metadata);
MemoMetadata fromJSON(const VaultJSONReader &reader);
QJsonArray markersToJSON(const QList<Marker> &markers);
QList<Marker> markersFromJSON(const VaultJSONReader &reader, const QString &key);
} // namespace MemoMetadataCoder

} // namespace brivalen
