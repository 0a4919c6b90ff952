#pragma once

#include "app/kit/AppPalette.h"

#include <QColor>
#include <QIcon>
#include <QPalette>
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

// Icons that take their colour when they are drawn: an app-wide colour, or a role of the
// application palette, for the appearance in force then. They follow a change of appearance
// without being made again.
QIcon symbolIcon(const QString &name, JournalColor tint);
QIcon symbolIcon(const QString &name, JournalColor tint, JournalColor selectedTint);
QIcon symbolIcon(const QString &name, QPalette::ColorRole role);

// Makes the shell's resources (icons, translations) available; idempotent.
void initSymbolResources();

} // namespace brivalen
