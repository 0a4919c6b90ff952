#pragma once

#include "core/journal/JournalPhotoConverter.h"

namespace brivalen {

// Journal photos from image files on Qt's image readers (and libheif for HEIF): the first image,
// its orientation applied and its size brought down while it is decoded where the format allows,
// refused from its header when it declares too many pixels, then encoded as JPEG at quality 85.
class ImageReaderPhotoConverter final : public JournalPhotoConverter {
public:
    QByteArray jpegPhoto(const QByteArray &imageBytes, int longestSide) const override;
};

} // namespace brivalen
