#pragma once

#include "core/vault/AudioProfile.h"
#include "core/vault/MemoID.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace brivalen {

// A date's calendar parts in UTC (Gregorian), whole seconds.
struct UTCComponents {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const UTCComponents &) const = default;
};

// The vault's folder plan and file naming, from its root folder. Pure: it forms paths and names
// and touches nothing on disk. Every date-dependent name is taken in UTC, so one memo has the
// same names on every device. Paths are absolute, without a trailing slash.
class VaultLayout {
public:
    static constexpr QLatin1StringView conflictMarker{".conflict-"};

    explicit VaultLayout(const QString &root);

    const QString &root() const { return m_root; }
    bool operator==(const VaultLayout &) const = default;

    QString directory(const QString &name) const;
    QString configurationDirectory() const; // ".brivalen"
    QString settingsURL() const;            // ".brivalen/vault.json"
    QString memosRootDirectory() const;     // "memos"
    QString trashRootDirectory() const;     // ".trash"
    QString pendingDirectory() const;       // ".pending"
    // The folder beside the vault: the root's parent + "VaultBackups".
    QString backupsDirectory() const;

    // "memos"/yyyy/MM of the date in UTC.
    QString memoDirectory(const QDateTime &createdAt) const;
    QString metadataURL(const MemoID &id, const QDateTime &createdAt) const;
    QString audioURL(const MemoID &id, const QDateTime &createdAt, bool lossless) const;
    // ".trash"/yyyy-MM-dd of the UTC day of the date.
    QString trashDirectory(const QDateTime &day) const;

    static UTCComponents utcComponents(const QDateTime &date);
    // "20240305T140709Z".
    static QString timestamp(const QDateTime &date);
    // timestamp + "-" + ULID: the stem shared by a memo's files.
    static QString baseName(const MemoID &id, const QDateTime &createdAt);
    // baseName + ".wav" when lossless (archive), else ".m4a" (voice).
    static QString audioFileName(const MemoID &id, const QDateTime &createdAt, bool lossless);
    static QString audioFileName(const MemoID &id, const QDateTime &createdAt, AudioProfile profile)
    {
        return audioFileName(id, createdAt, profile == AudioProfile::archive);
    }
    // What a memo's audio file name says (audioFileName read back): the identifier, the creation
    // date in whole seconds and the profile; absent for any other name.
    struct AudioFileName {
        MemoID id;
        QDateTime createdAt;
        AudioProfile profile = AudioProfile::voice;
    };
    static std::optional<AudioFileName> parseAudioFileName(const QString &name);
    // The UTC midnight named by a trash day folder ("2024-03-05", leniently), or absent.
    static std::optional<QDateTime> trashDay(const QString &name);
    static bool isConflictCopy(const QString &fileName);
    // stem + ".conflict-" + sanitized device + "-" + timestamp + ".json".
    static QString conflictCopyName(const QString &metadataFileName, const QString &device,
                                    const QDateTime &date);
    static QString sanitizedDeviceName(const QString &device);
    static QString sanitizedCharacter(char32_t scalar);

private:
    QString m_root;
};

} // namespace brivalen
