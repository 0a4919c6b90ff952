/*
 * Re-encodes image bytes as a JPEG in memory, with the same invalidPhoto error for every refusal.
 */
#include "platform/media/ImageReaderPhotoConverter.h"

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "platform/knowledge/SourceImage.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

namespace brivalen {

QByteArray ImageReaderPhotoConverter::jpegPhoto(const QByteArray &imageBytes, int longestSide) const
{
    // Without this check, thumbnail() would raise a side below 1 to 1 and return a tiny picture.
    if (imageBytes.isEmpty() || longestSide < 1)
        throw JournalEntryError::invalidPhoto();
    const std::optional<QImage> image = SourceImage::thumbnail(imageBytes, longestSide);
    if (!image || image->isNull())
        throw JournalEntryError::invalidPhoto();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(jpegQuality * 100)));
    // The size limit applies to the encoded bytes, so it can only be checked after writing.
    if (!writer.write(*image) || jpeg.isEmpty() || jpeg.size() > JournalEntry::maximumPhotoBytes)
        throw JournalEntryError::invalidPhoto();
    return jpeg;
}

} // namespace brivalen
