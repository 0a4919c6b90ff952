#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace brivalen {

// Decoding of image bytes (attachments and photos for text recognition, photos for journal
// entries): the first image, turned upright and reduced, in bounded memory.
class SourceImage {
public:
    // Images declaring more pixels than this are refused from their header, never decoded.
    static constexpr qint64 maximumPixels = 100000000;
    static constexpr int thumbnailSide = 1600;

    // The first image scaled so that its longer side is at most longestSide pixels and turned
    // upright by its orientation; none when the bytes are no image, declare too many pixels or
    // fail to decode.
    static std::optional<QImage> thumbnail(const QByteArray &bytes,
                                           int longestSide = thumbnailSide);
};

} // namespace brivalen
