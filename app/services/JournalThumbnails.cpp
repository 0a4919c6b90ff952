/*
 * Makes small JPEG copies of photos and holds them in a bounded cache. The cache pairs a hash, for
 * lookup, with a list of names in order of arrival, for eviction; both must always hold the same
 * names.
 */
#include "app/services/JournalThumbnails.h"

#include "app/services/JpegData.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace brivalen {

namespace {

constexpr int maximumPixelSize = 720;
constexpr double thumbnailQuality = 0.7;

} // namespace

std::optional<QByteArray> journalThumbnailData(const QByteArray &image)
{
    QByteArray bytes = image;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // This is the size before the orientation is applied. A quarter turn only swaps the sides, so
    // the limit on the longer one still holds.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    const int longer = std::max(size.width(), size.height());
    if (longer > maximumPixelSize) {
        // Smaller images are never enlarged. 4000 × 3000 gives a scale of 0.18, hence 720 × 540; a
        // very thin image keeps at least one pixel across.
        const double scale = double(maximumPixelSize) / longer;
        reader.setScaledSize(QSize(std::max(1, int(std::lround(size.width() * scale))),
                                   std::max(1, int(std::lround(size.height() * scale)))));
    }
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return std::nullopt;
    return jpegData(decoded, thumbnailQuality);
}

JournalThumbnailCache::Answer JournalThumbnailCache::get(const QString &name) const
{
    const auto found = m_slots.constFind(name);
    if (found == m_slots.constEnd())
        return std::nullopt;
    return *found;
}

void JournalThumbnailCache::set(const std::optional<QByteArray> &thumbnail, const QString &name)
{
    // A name already present is not appended again, as a second entry would later evict its value
    // too early.
    if (!m_slots.contains(name))
        m_order.append(name);
    m_slots.insert(name, thumbnail);
    while (m_order.size() > capacity)
        m_slots.remove(m_order.takeFirst());
}

void JournalThumbnailCache::clear()
{
    m_slots.clear();
    m_order.clear();
}

} // namespace brivalen
