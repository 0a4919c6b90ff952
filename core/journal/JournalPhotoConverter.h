#pragma once

#include <QByteArray>

namespace brivalen {

// Turns the bytes of an image file into the JPEG of a journal photo: the first image, turned
// upright by its stored orientation, its longer side brought down to at most longestSide pixels,
// encoded at quality 0.85, at most JournalEntry::maximumPhotoBytes. An image whose header
// declares more pixels than the converter allows is refused before anything is decoded, so
// memory stays bounded whatever the file claims. Throws JournalEntryError::invalidPhoto for
// anything that is not such an image. The platform layer implements it; any thread may call it.
class JournalPhotoConverter {
public:
    static constexpr double jpegQuality = 0.85;

    virtual ~JournalPhotoConverter() = default;
    virtual QByteArray jpegPhoto(const QByteArray &imageBytes, int longestSide) const = 0;
};

} // namespace brivalen
