#pragma once

#include "app/kit/AppPalette.h"

#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

namespace brivalen {

// A row of the transfer sheets: a symbol in a colour beside a wrapping plain text. The text label
// carries the identifier, so tests and accessibility find it.
QWidget *symbolRow(const QString &symbol, JournalColor color, const QString &text,
                   const QString &identifier, QLabel **label = nullptr);
// A value shown on the trailing side of a labelled row.
QLabel *valueLabel(const QString &text, const QString &identifier);
// A narrow busy bar for a figure being counted, named for accessibility by what it says.
QProgressBar *countingBar(const QString &text, const QString &identifier);

} // namespace brivalen
