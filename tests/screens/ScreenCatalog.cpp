#include "tests/screens/ScreenCatalog.h"

namespace brivalen::screens {

QList<Screen> allScreens()
{
    QList<Screen> screens;
    screens += shellScreens();
    screens += libraryScreens();
    screens += composeScreens();
    return screens;
}

} // namespace brivalen::screens
