#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/MemoMetadata.h"
#include "core/vault/VaultLayout.h"
#include "hashing/ChecksumProvider.h"

#include <QLocale>
#include <QTimeZone>

#include <memory>

namespace brivalen {

// Makes the metadata of a new memo from its finished audio file: size and SHA-256 of the file,
// the memo's future audio name, the profile's format, a default title from the creation date and
// the device and version of origin. Reads no clock; writes nothing.
class MemoMetadataFactory {
public:
    MemoMetadataFactory(VaultLayout layout, std::shared_ptr<const ChecksumProvider> checksum,
                        QString deviceID, QString appVersion,
                        FileSystemPointer fileSystem = defaultFileSystem());

    const VaultLayout &layout() const { return m_layout; }
    const QString &deviceID() const { return m_deviceID; }
    const QString &appVersion() const { return m_appVersion; }

    // Throws FileSystemError when the file's attributes cannot be read, ChecksumFileError when
    // it cannot be hashed.
    MemoMetadata make(const MemoID &id, const QDateTime &createdAt, qint64 durationMs,
                      AudioProfile profile, const QString &audio) const;
    AudioDescriptor audioDescriptor(const MemoID &id, const QDateTime &createdAt,
                                    AudioProfile profile, const QString &audio) const;

    // The date as a long date and a short time, in the system's locale and time zone (not the
    // in-app language): "5 mars 2024 à 15:07". A system without a language takes the
    // application's locale.
    static QString defaultTitle(const QDateTime &date);
    static QString defaultTitle(const QDateTime &date, const QLocale &locale,
                                const QTimeZone &timeZone);

    static FileSystemPointer defaultFileSystem();

private:
    VaultLayout m_layout;
    std::shared_ptr<const ChecksumProvider> m_checksum;
    QString m_deviceID;
    QString m_appVersion;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
