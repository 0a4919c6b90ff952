#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace brivalen::test {

// The widget's place: its window, then each widget down to it, each named by its class and name
// and numbered among its visible siblings of the same class and name.
QString widgetPlace(const QWidget *widget);

// The colours the visible windows of the application are drawn with, by the place of each visible
// widget (its class and name, then those of the widgets around it, up to its window): the colours
// of its palette that are not the application's, the colours its style sheet names, the colours
// its item view's rows give, and, for a graphics view, those of its scene and of the scene's
// visible items. Each list is sorted.
using ShownColours = QMap<QString, QStringList>;
ShownColours shownColours();

// The widgets found in both whose colours differ, one line each, naming the widget and the
// colours only one of the two has.
QStringList colourDifferences(const ShownColours &live, const ShownColours &fresh);

} // namespace brivalen::test
