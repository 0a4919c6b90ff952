#include "app/kit/SymbolIcon.h"

#include "app/kit/AppDisplay.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <functional>

static void initSymbolResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(kit);
}

namespace brivalen {

void initSymbolResources()
{
    static const bool done = [] {
        initSymbolResourcesOutsideNamespace();
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// Lists and trees ask for the same few symbols in the same colours for every row: each drawing
// is rendered once and shared (pixmaps are implicitly shared, and only used on the main thread).
struct SymbolDrawingKey {
    QString name;
    int size = 0;
    QRgb color = 0;
    qreal devicePixelRatio = 1.0;
    bool operator==(const SymbolDrawingKey &) const = default;
};

size_t qHash(const SymbolDrawingKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.size, key.color, key.devicePixelRatio);
}

QHash<SymbolDrawingKey, QPixmap> &symbolDrawings()
{
    static QHash<SymbolDrawingKey, QPixmap> drawings;
    return drawings;
}

QHash<QPair<QString, QRgb>, QIcon> &symbolIcons()
{
    static QHash<QPair<QString, QRgb>, QIcon> icons;
    return icons;
}

// The drawings go with the application, before the graphics system they were made on.
void forgetSymbolDrawings()
{
    symbolDrawings().clear();
    symbolIcons().clear();
}

QPixmap renderSymbolDrawing(const QString &name, int size, const QColor &color,
                            qreal devicePixelRatio)
{
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The drawings are black; keep their shape and paint it in the wanted colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QPixmap symbolPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    initSymbolResources();
    QHash<SymbolDrawingKey, QPixmap> &drawings = symbolDrawings();
    const SymbolDrawingKey key{name, size, color.rgba(), devicePixelRatio};
    if (const auto found = drawings.constFind(key); found != drawings.constEnd())
        return *found;
    if (drawings.isEmpty())
        qAddPostRoutine(forgetSymbolDrawings);
    const QPixmap pixmap = renderSymbolDrawing(name, size, color, devicePixelRatio);
    drawings.insert(key, pixmap);
    return pixmap;
}

QIcon symbolIcon(const QString &name, const QColor &color)
{
    QHash<QPair<QString, QRgb>, QIcon> &icons = symbolIcons();
    const QPair<QString, QRgb> key{name, color.rgba()};
    if (const auto found = icons.constFind(key); found != icons.constEnd())
        return *found;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(symbolPixmap(name, size, color));
    icons.insert(key, icon);
    return icon;
}

QIcon symbolIcon(const QString &name, const QColor &color, const QColor &selectedColor)
{
    QIcon icon = symbolIcon(name, color);
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(symbolPixmap(name, size, selectedColor), QIcon::Selected);
    return icon;
}

namespace {

// Draws a symbol in the colour its source gives at the moment of drawing.
class LiveSymbolEngine : public QIconEngine {
public:
    using Tint = std::function<QColor(QIcon::Mode)>;

    LiveSymbolEngine(QString name, Tint tint)
        : m_name(std::move(name))
        , m_tint(std::move(tint))
    {
    }

    QIconEngine *clone() const override { return new LiveSymbolEngine(m_name, m_tint); }
    QString key() const override { return QStringLiteral("brivalen.symbol"); }
    QString iconName() override { return m_name; }
    bool isNull() override { return false; }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
        const QPixmap drawn = symbolPixmap(m_name, side, m_tint(mode), scale);
        if (mode != QIcon::Disabled)
            return drawn;
        QStyleOption option;
        option.palette = QApplication::palette();
        QPixmap disabled = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        disabled.setDevicePixelRatio(scale);
        return disabled;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

private:
    QString m_name;
    Tint m_tint;
};

} // namespace

QIcon symbolIcon(const QString &name, JournalColor tint)
{
    return QIcon(new LiveSymbolEngine(name, [tint](QIcon::Mode) { return journalColor(tint); }));
}

QIcon symbolIcon(const QString &name, JournalColor tint, JournalColor selectedTint)
{
    return QIcon(new LiveSymbolEngine(name, [tint, selectedTint](QIcon::Mode mode) {
        return journalColor(mode == QIcon::Selected ? selectedTint : tint);
    }));
}

QIcon symbolIcon(const QString &name, QPalette::ColorRole role)
{
    return QIcon(new LiveSymbolEngine(name, [role](QIcon::Mode) {
        const QPalette palette = QApplication::palette();
        return palette.color(role);
    }));
}

} // namespace brivalen
