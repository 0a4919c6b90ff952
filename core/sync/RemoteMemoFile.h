#pragma once

#include "core/vault/MemoMetadata.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivalen {

// The checks a memo metadata file from the server passes before anything is taken from it.
// Pure: names and bytes only.
namespace RemoteMemoFile {

// Bodies above this size are never decoded.
constexpr qint64 maximumMetadataBytes = 4 * 1024 * 1024;

// root + "/memos/YYYY/MM/<YYYYMMDDThhmmssZ>-<ULID>.json", the stamp in its own year and month.
bool isMetadataPath(const QString &remotePath, const QString &remoteRoot);
// The audio name a memo's metadata may carry: its own stem with ".m4a" or ".wav".
bool hasCanonicalAudioName(const MemoMetadata &metadata);
// The record names itself: the file name is its own stem + ".json" and its audio name is
// canonical.
bool belongsAt(const MemoMetadata &metadata, const QString &fileName);
// The memo a file of the remote memo folders belongs to: its name begins with a UTC stamp, "-",
// the memo's ULID and "." (the metadata, the audio and the conflict copies alike); absent for
// any other name.
std::optional<MemoID> memoOfFileName(const QString &name);
// The record decoded from the body, when the body is small enough, decodes, and belongs under
// the file name; absent otherwise.
std::optional<MemoMetadata> decode(const QByteArray &body, const QString &fileName);

} // namespace RemoteMemoFile

} // namespace brivalen
