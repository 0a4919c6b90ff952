/*
 * Encodes an image to JPEG in memory, reporting failure as an absent value.
 */
#include "app/services/JpegData.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace brivalen {

std::optional<QByteArray> jpegData(const QImage &image, double quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // A quality that is not finite counts as 1, because clamping would let NaN through to the
    // rounding. 0.7 becomes 70 on the writer's scale.
    const double bounded = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
    writer.setQuality(int(std::lround(bounded * 100)));
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace brivalen
