/*
 * Renders SVG drawings from the compiled-in resources into pixmaps of one flat colour and gathers
 * them into icons. Both symbolIcon() forms go through symbolPixmap(), which registers the
 * resources before it reads a drawing.
 */
#include "app/shell/SymbolIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

static void initShellResourcesOutsideNamespace()
{
    // Q_INIT_RESOURCE declares a function, so it has to stand outside any namespace to link.
    Q_INIT_RESOURCE(shell);
}

namespace brivalen {

void initShellResources()
{
    static const bool done = [] {
        initShellResourcesOutsideNamespace();
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap symbolPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    initShellResources();
    // At least one pixel, since a null pixmap cannot be painted: 24 at a ratio of 1.5 gives 36,
    // and 0 gives 1.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    // A name without a valid drawing gives a transparent pixmap.
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The drawings are black; keep their shape and paint it in the wanted colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set after painting, so that the painter's units are the pixmap's own pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon symbolIcon(const QString &name, const QColor &color)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(symbolPixmap(name, size, color));
    return icon;
}

QIcon symbolIcon(const QString &name, const QColor &color, const QColor &selectedColor)
{
    QIcon icon = symbolIcon(name, color);
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(symbolPixmap(name, size, selectedColor), QIcon::Selected);
    return icon;
}

} // namespace brivalen
