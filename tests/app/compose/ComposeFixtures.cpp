#include "tests/app/compose/ComposeFixtures.h"

#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace brivalen::test {

namespace {

quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray markedJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 4, size.height() / 4), Qt::red);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QByteArray jpegWithOrientation(QSize size, int orientation, const QString &scratchFolder)
{
    const QString path = scratchFolder + QStringLiteral("/oriented.jpg");
    writeFile(path, markedJpeg(size));
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
                   {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                    QStringLiteral("-n"), QStringLiteral("-Orientation=%1").arg(orientation),
                    path});
    if (!exiftool.waitForFinished(20000) || exiftool.exitCode() != 0) {
        ADD_FAILURE() << "exiftool failed: " << exiftool.readAllStandardError().toStdString();
        return {};
    }
    return readFile(path);
}

QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    const auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray body(type, 4);
        body += data;
        QByteArray result(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), result.data());
        result += body;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(crc32Of(body), crc.data());
        return result + crc;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // true colour
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    png += chunk("IDAT", QByteArray::fromHex("789c636000000001000100")); // a few bytes only
    png += chunk("IEND", {});
    return png;
}

QColor colorAt(const QByteArray &image, QPoint point)
{
    return QImage::fromData(image).pixelColor(point);
}

QSize imageSize(const QByteArray &image)
{
    QBuffer buffer;
    buffer.setData(image);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

} // namespace brivalen::test
