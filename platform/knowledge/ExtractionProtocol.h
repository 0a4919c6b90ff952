#pragma once

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace brivalen {

// The frames spoken over the pipes of the extraction process: a 4-byte big-endian length, then
// that many bytes. The client sends the kind ("pdf" or "image") and the document's bytes; the
// process answers with CBOR maps. For a PDF it then answers requests ["text", page] and
// ["recognize", page] until its input closes.
namespace ExtractionProtocol {

constexpr quint32 maximumFrameBytes = 64 * 1024 * 1024;

QByteArray frame(const QByteArray &payload);
// Reads one frame, waiting up to timeoutMs for each arrival (-1: without limit); none on end of
// input, time-out or a frame over the limit.
std::optional<QByteArray> readFrame(QIODevice &device, int timeoutMs);

} // namespace ExtractionProtocol

} // namespace brivalen
