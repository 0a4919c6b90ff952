/*
 * Decides from names and bytes whether a remote file is a memo's metadata and which memo a file
 * name belongs to; decode joins the size limit, the JSON decoder and the name check of belongsAt.
 */
#include "core/sync/RemoteMemoFile.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/vault/VaultLayout.h"

#include <QRegularExpression>

namespace brivalen::RemoteMemoFile {

bool isMetadataPath(const QString &remotePath, const QString &remoteRoot)
{
    const QString prefix = remoteRoot + QStringLiteral("/memos/");
    if (!remotePath.startsWith(prefix))
        return false;
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})/([0-9]{2})/"
                       "([0-9]{4})([0-9]{2})[0-9]{2}T[0-9]{6}Z-[0-9A-HJKMNP-TV-Z]{26}\\.json$"));
    const auto match = pattern.match(QStringView(remotePath).mid(prefix.size()));
    // The folders must agree with the stamp: "2024/03/20240315T…" passes, "2024/04/20240315T…"
    // does not.
    return match.hasMatch() && match.captured(1) == match.captured(3) &&
           match.captured(2) == match.captured(4);
}

bool hasCanonicalAudioName(const MemoMetadata &metadata)
{
    // The expected names are built from the creation date, so a record without a valid one can
    // match none.
    if (!metadata.createdAt.isValid())
        return false;
    const QString &file = metadata.audio.file;
    return file == VaultLayout::audioFileName(metadata.id, metadata.createdAt, false) ||
           file == VaultLayout::audioFileName(metadata.id, metadata.createdAt, true);
}

bool belongsAt(const MemoMetadata &metadata, const QString &fileName)
{
    return metadata.createdAt.isValid() &&
           fileName ==
               VaultLayout::baseName(metadata.id, metadata.createdAt) + QStringLiteral(".json") &&
           hasCanonicalAudioName(metadata);
}

std::optional<MemoID> memoOfFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}T[0-9]{6}Z-[0-9A-Z]{26}\\."));
    if (!pattern.match(name).hasMatch())
        return std::nullopt;
    // The ULID starts at 17: eight digits, "T", six digits, "Z" and "-" come before it. The
    // pattern admits letters that a ULID excludes, so validation has the last word.
    return MemoID::validated(QStringView(name).mid(17, 26));
}

std::optional<MemoMetadata> decode(const QByteArray &body, const QString &fileName)
{
    // Checked before decoding, so an oversized body costs no parsing.
    if (body.size() > maximumMetadataBytes)
        return std::nullopt;
    try {
        MemoMetadata metadata = MemoMetadataCoder::decode(body);
        if (!belongsAt(metadata, fileName))
            return std::nullopt;
        return metadata;
    } catch (const JSONDecodingError &) {
        return std::nullopt;
    }
}

} // namespace brivalen::RemoteMemoFile
