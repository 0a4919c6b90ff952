#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace brivalen {

// Decoding of attachment and photo bytes for text recognition: the first image, reduced.
class SourceImage {
public:
    // Images declaring more pixels than this are refused from their header, never decoded.
    static constexpr qint64 maximumPixels = 100000000;
    static constexpr int thumbnailSide = 1600;

    // The first image scaled so that its longer side is at most 1,600 pixels and turned upright
    // by its orientation; none when the bytes are no image, declare too many pixels or fail to
    // decode.
    static std::optional<QImage> thumbnail(const QByteArray &bytes);
};

} // namespace brivalen
