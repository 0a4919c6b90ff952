#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace brivalen::test {

// A JPEG of the given size, white with a red square in its top-left corner, so that a turn shows.
QByteArray markedJpeg(QSize size);
// The same JPEG with an EXIF orientation tag written by exiftool; empty (and the test fails)
// when exiftool cannot run.
QByteArray jpegWithOrientation(QSize size, int orientation, const QString &scratchFolder);
// A PNG whose header claims the given size, with no pixels behind it.
QByteArray pngHeaderClaiming(quint32 width, quint32 height);
// The colour at a point of decoded image bytes.
QColor colorAt(const QByteArray &image, QPoint point);
QSize imageSize(const QByteArray &image);

} // namespace brivalen::test
