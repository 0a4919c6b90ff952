#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QMenu;

namespace brivalen {

// One entry of a menu of the library window, as the menu draws it: a button, an on/off toggle, a
// line of text or a separator. The lists are built from the window's state each time a menu
// opens, so an entry that does not apply now is absent rather than disabled, unless the table
// says otherwise.
struct LibraryMenuItem {
    enum class Kind { button, toggle, text, separator };

    Kind kind = Kind::button;
    QString name;
    QString text;
    QString symbol;
    bool enabled = true;
    bool checked = false;
    bool destructive = false;
    // Runs the entry; a toggle gets its new value.
    std::function<void(bool)> trigger;
};

// Fills a menu with the entries of a library menu; icons are tinted with the menu's colour.
void fillLibraryMenu(QMenu *menu, const QList<LibraryMenuItem> &items, const QColor &tint);

} // namespace brivalen
