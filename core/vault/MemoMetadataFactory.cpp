/*
 * Builds the first metadata record of a memo. make joins the values it is given with what
 * audioDescriptor measures on the audio file, and with a title that defaultTitle formats through
 * ICU. The layout, checksum provider, origin and file system are set once in the constructor, and
 * the building methods only read them.
 */
#include "core/vault/MemoMetadataFactory.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/SystemLocale.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <memory>

namespace brivalen {

MemoMetadataFactory::MemoMetadataFactory(VaultLayout layout,
                                         std::shared_ptr<const ChecksumProvider> checksum,
                                         QString deviceID, QString appVersion,
                                         FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_checksum(std::move(checksum))
    , m_deviceID(std::move(deviceID))
    , m_appVersion(std::move(appVersion))
    , m_fileSystem(std::move(fileSystem))
{
}

FileSystemPointer MemoMetadataFactory::defaultFileSystem()
{
    return PosixFileSystem::shared();
}

AudioDescriptor MemoMetadataFactory::audioDescriptor(const MemoID &id, const QDateTime &createdAt,
                                                     AudioProfile profile,
                                                     const QString &audio) const
{
    const auto status = m_fileSystem->status(audio);
    // An empty status means there is no such file. It is turned into an ENOENT error so that no
    // descriptor is made without a real size and checksum.
    if (!status)
        throw FileSystemError(FileOperation::status, audio, ENOENT);
    AudioDescriptor descriptor;
    descriptor.file = VaultLayout::audioFileName(id, createdAt, profile);
    descriptor.codec = profile.codecLabel();
    descriptor.sampleRate = profile.sampleRate();
    descriptor.channels = profile.channels();
    // A profile without a bitrate leaves the field unset, and the encoder then omits its key.
    if (const auto bitrate = profile.bitrateBps())
        descriptor.bitrateBps = *bitrate;
    descriptor.bytes = status->size;
    descriptor.sha256 = m_checksum->checksumOfFile(audio);
    return descriptor;
}

MemoMetadata MemoMetadataFactory::make(const MemoID &id, const QDateTime &createdAt,
                                       qint64 durationMs, AudioProfile profile,
                                       const QString &audio) const
{
    MemoMetadata metadata;
    metadata.audio = audioDescriptor(id, createdAt, profile, audio);
    metadata.schemaVersion = 1;
    metadata.id = id;
    metadata.createdAt = createdAt;
    metadata.durationMs = durationMs;
    metadata.title = defaultTitle(createdAt);
    metadata.origin = Origin{m_deviceID, m_appVersion};
    // All three edit times start at the creation date, which gives nextEditTime a lower bound for
    // the first edit. Tags and note stay empty, markers and location unset.
    metadata.updatedAt = FieldTimestamps::uniform(createdAt);
    return metadata;
}

QString MemoMetadataFactory::defaultTitle(const QDateTime &date)
{
    return defaultTitle(date, systemLocale(), QTimeZone::systemTimeZone());
}

QString MemoMetadataFactory::defaultTitle(const QDateTime &date, const QLocale &locale,
                                          const QTimeZone &timeZone)
{
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kLong, icu::DateFormat::kShort, icuLocale));
    // ICU may give no formatter; Qt's long format then supplies the title.
    if (!format)
        return QLocale(locale).toString(date.toTimeZone(timeZone), QLocale::LongFormat);
    const QByteArray zoneId = timeZone.isValid() ? timeZone.id() : QByteArray("UTC");
    // The formatter takes ownership of the zone, so it must not be deleted here. Without this call
    // ICU would format in its default zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
    icu::UnicodeString text;
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    // Both string types hold UTF-16, so the units are copied as they are. The length is passed
    // because the buffer need not end in a null.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace brivalen
