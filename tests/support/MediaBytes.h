#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>

namespace brivalen::test {

// A JPEG photo of one colour.
inline QByteArray jpegPhoto(int width, int height, QColor color = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(image);
    return bytes;
}

// The start of an MPEG-4 audio file, as far as the journal checks it.
inline QByteArray m4aBytes()
{
    QByteArray bytes(64, 'a');
    bytes.replace(4, 4, "ftyp");
    return bytes;
}

} // namespace brivalen::test
