#include "app/kit/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace brivalen {

QPoint popupPosition(const QSize &popup, const QRect &anchor, const QRect &available,
                     bool alignTrailing)
{
    int x = alignTrailing ? anchor.right() + 1 - popup.width() : anchor.left();
    int y = anchor.bottom() + 1;
    if (y + popup.height() > available.bottom() + 1 &&
        anchor.top() - popup.height() >= available.top())
        y = anchor.top() - popup.height();
    x = std::max(available.left(), std::min(x, available.right() + 1 - popup.width()));
    y = std::max(available.top(), std::min(y, available.bottom() + 1 - popup.height()));
    return {x, y};
}

void showPopup(QWidget *popup, const QWidget *anchor, bool alignTrailing)
{
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QScreen *screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        screen = anchor->screen();
    const QRect available = screen->availableGeometry();
    popup->setMaximumSize(popup->maximumSize().boundedTo(available.size()));
    popup->adjustSize();
    popup->move(popupPosition(popup->size(), global, available, alignTrailing));
    popup->show();
}

} // namespace brivalen
