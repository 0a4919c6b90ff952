#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace brivalen::test {

// How the visible windows of the application are laid out for their text, by the place of each
// visible widget: its font, its size hint and its geometry, the rows of its item view, and for a
// graphics view the fonts and rectangles of its scene's texts and chips. The geometry of the
// widgets in a window is left out (as `geometry`) where `withGeometry` is false.
using ShownSizes = QMap<QString, QStringList>;
ShownSizes shownSizes();

// The widgets found in both whose sizes differ, one line each, naming the widget and what only
// one of the two has. The geometry is compared only in windows of the same size in both.
QStringList sizeDifferences(const ShownSizes &live, const ShownSizes &fresh);

// The labels and buttons of the visible windows whose text does not fit their rectangle (cut,
// elided, wrapped out of sight), the chips of drawn scenes that show no whole word of their title,
// and the controls that lie, whole or in part, outside what their window shows with no scroll
// area to bring them in; one line each, naming the widget.
QStringList unfitTexts();

} // namespace brivalen::test
