#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace brivalen {

// Where a popup of the given size goes beside an anchor (both in global coordinates): below the
// anchor, or above it when the screen has no room below; its leading edge on the anchor's, or its
// trailing edge on the anchor's when `alignTrailing`; always inside the available area.
QPoint popupPosition(const QSize &popup, const QRect &anchor, const QRect &available,
                     bool alignTrailing = false);

// Sizes a popup window (Qt::Popup) to its contents, no wider than the anchor's screen allows,
// places it beside the anchor with popupPosition and shows it. A popup closes on a click outside
// it and on Escape.
void showPopup(QWidget *popup, const QWidget *anchor, bool alignTrailing = false);

} // namespace brivalen
