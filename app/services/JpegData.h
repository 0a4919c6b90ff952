#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace brivalen {

// The image as JPEG bytes at a quality from 0 to 1; nothing for an empty image or when the
// encoder yields no data.
std::optional<QByteArray> jpegData(const QImage &image, double quality);

} // namespace brivalen
