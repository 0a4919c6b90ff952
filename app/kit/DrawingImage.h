#pragma once

#include "core/drawing/Drawing.h"

#include <QImage>
#include <QRectF>

namespace brivalen {

// The picture of the drawing's strokes inside rect (in the drawing's points), at scale pixels per
// point, on a transparent background; what the canvas and the handwriting preview show.
QImage drawingImage(const Drawing &drawing, const QRectF &rect, double scale);

} // namespace brivalen
