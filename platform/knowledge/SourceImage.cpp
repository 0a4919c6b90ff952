/*
 * Turns image bytes into an upright picture no longer than the requested side. The leading bytes
 * choose the decoder: libheif for HEIF content, QImageReader for the rest. Both paths check the
 * declared dimensions against maximumPixels before decoding and end in the same reduction. A
 * failure at any step gives none, so callers never receive a partial result.
 */
#include "platform/knowledge/SourceImage.h"

#include <QBuffer>
#include <QImageReader>

#include <libheif/heif.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace brivalen {

namespace {

// These deleters let unique_ptr hold libheif's C objects, so the early returns below release
// whatever was acquired so far.
struct HeifContextFree {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct HeifImageRelease {
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct HeifOptionsFree {
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

bool isHeif(const QByteArray &bytes)
{
    // The minimum is taken before the cast, so a very large array cannot overflow int.
    const int length = int(std::min<qsizetype>(bytes.size(), 64));
    // An uncertain or unsupported answer also counts as HEIF; such bytes are not tried with Qt's
    // readers afterwards.
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(bytes.constData()), length) !=
           heif_filetype_no;
}

QImage reduced(QImage image, int longestSide)
{
    // Shrinks only: with a limit of 1600, 3200x1600 becomes 1600x800 and 800x600 is left alone.
    if (std::max(image.width(), image.height()) > longestSide)
        image =
            image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The primary image of a HEIF file, turned by its transformations; refused from its declared
// size before any decoding.
std::optional<QImage> heifThumbnail(const QByteArray &bytes, int longestSide)
{
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    heif_context_set_maximum_image_size_limit(context.get(), 65535);
    // The context keeps reading from the caller's bytes, so they must stay alive and unchanged
    // until it is freed.
    if (heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                   size_t(bytes.size()), nullptr)
            .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle);
    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    // The 64-bit operands keep the product from overflowing: 12000x8000 is 96 million and passes,
    // 12000x9000 is 108 million and is refused.
    if (width <= 0 || height <= 0 || width * height > SourceImage::maximumPixels)
        return std::nullopt;
    std::unique_ptr<heif_decoding_options, HeifOptionsFree> options(heif_decoding_options_alloc());
    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          heif_chroma_interleaved_RGBA, options.get())
            .code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage);
    int stride = 0;
    const uint8_t *plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    // Rows may be padded, so the stride can exceed four bytes per pixel; a smaller one would make
    // QImage read beyond a row.
    if (!plane || decodedWidth <= 0 || decodedHeight <= 0 || stride < decodedWidth * 4)
        return std::nullopt;
    // Copied out of the decoder's buffer before it is released.
    return reduced(
        QImage(plane, decodedWidth, decodedHeight, stride, QImage::Format_RGBA8888).copy(),
        longestSide);
}

} // namespace

std::optional<QImage> SourceImage::thumbnail(const QByteArray &bytes, int longestSide)
{
    longestSide = std::max(1, longestSide);
    if (isHeif(bytes))
        return heifThumbnail(bytes, longestSide);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // In megabytes: 100 million pixels at four bytes each take 400 million bytes, which fits.
    reader.setAllocationLimit(420);
    // The header's size decides before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > maximumPixels)
        return std::nullopt;
    const int longer = std::max(size.width(), size.height());
    QSize target = size;
    // A thin image could round to zero: 10000x2 reduced to 1600 gives 1600x0, raised here to
    // 1600x1.
    if (longer > longestSide)
        target = size.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // Formats that cannot scale while decoding are read at full size and shrunk by reduced() at
    // the end.
    if (target != size && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return reduced(std::move(image), longestSide);
}

} // namespace brivalen
