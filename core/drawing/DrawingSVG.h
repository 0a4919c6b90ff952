#pragma once

#include "core/drawing/Drawing.h"

#include <QByteArray>

#include <functional>

#include <optional>

namespace brivalen {

// The most path points one SVG rendering writes, counted over the strokes in order.
inline constexpr qsizetype drawingSVGPointBudget = 50000;

// The drawing as a one-line standalone SVG document in UTF-8: one polyline per stroke (its path
// points mapped through the stroke's transform, the mean point width, the ink colour), framed by
// the drawing's bounds grown by 8 points. Nothing when the drawing has no strokes or its frame is
// not finite or empty. Never throws; safe on any thread.
std::optional<QByteArray> drawingSVG(const Drawing &drawing);
// The same from stored drawing bytes; nothing as well when the bytes are not a drawing.
std::optional<QByteArray> drawingSVG(const QByteArray &drawingBytes);

// The drawing preview of every journal store of the process, the application's and the sync
// engine's alike: the open journal's fingerprint depends on it, so another one would make each
// store rewrite the other's notes.
std::function<std::optional<QByteArray>(const QByteArray &)> drawingPreview();

} // namespace brivalen
