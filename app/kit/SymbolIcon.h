#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace brivalen {

// The one mapping from the symbol names used across the application ("lock.fill", "mic.fill",
// "waveform", "doc", "square.and.arrow.up", ...) to drawn icons, tinted with a colour.
QPixmap symbolPixmap(const QString &name, int size, const QColor &color,
                     qreal devicePixelRatio = 1.0);
QIcon symbolIcon(const QString &name, const QColor &color);
// The same, drawn in another colour where a view shows it on a selected row.
QIcon symbolIcon(const QString &name, const QColor &color, const QColor &selectedColor);

// Makes the shell's resources (icons, translations) available; idempotent.
void initSymbolResources();

} // namespace brivalen
