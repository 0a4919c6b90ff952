/*
 * Builds and reads length-prefixed frames: frame("image") gives the bytes 00 00 00 05 and then the
 * word, and readFrame takes the header first, then as many bytes as it names.
 */
#include "platform/knowledge/ExtractionProtocol.h"

#include <QtEndian>

namespace brivalen::ExtractionProtocol {

namespace {

bool readExactly(QIODevice &device, char *data, qint64 length, int timeoutMs)
{
    qint64 done = 0;
    while (done < length) {
        // The time-out starts anew with each arrival, so a slow sender can take longer than
        // timeoutMs in total.
        if (device.bytesAvailable() == 0 && !device.waitForReadyRead(timeoutMs))
            return false;
        const qint64 read = device.read(data + done, length - done);
        if (read < 0)
            return false;
        done += read;
    }
    return true;
}

} // namespace

QByteArray frame(const QByteArray &payload)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

std::optional<QByteArray> readFrame(QIODevice &device, int timeoutMs)
{
    char header[4];
    if (!readExactly(device, header, 4, timeoutMs))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    // Checked before allocating, since a 4-byte header can claim almost 4 GiB.
    if (length > maximumFrameBytes)
        return std::nullopt;
    QByteArray payload(qsizetype(length), '\0');
    if (!readExactly(device, payload.data(), length, timeoutMs))
        return std::nullopt;
    return payload;
}

} // namespace brivalen::ExtractionProtocol
