#include "tests/screens/ScreenCatalog.h"

namespace brivalen::screens {

QList<Screen> allScreens()
{
    QList<Screen> screens;
    screens += shellScreens();
    screens += libraryWindowScreens();
    screens += libraryScreens();
    screens += pageActionScreens();
    screens += journalScreens();
    screens += composeScreens();
    screens += editorScreens();
    screens += timelineScreens();
    return screens;
}

} // namespace brivalen::screens
