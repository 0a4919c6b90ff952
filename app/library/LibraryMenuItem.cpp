/*
 * Rebuilds a Qt menu from a list of entries, turning each one into a separator or an action with
 * its icon, check mark and callback.
 */
#include "app/library/LibraryMenuItem.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QAction>
#include <QMenu>

namespace brivalen {

void fillLibraryMenu(QMenu *menu, const QList<LibraryMenuItem> &items, const QColor &tint)
{
    menu->clear();
    for (const LibraryMenuItem &item : items) {
        if (item.kind == LibraryMenuItem::Kind::separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(nameAsButtonText(item.text));
        action->setObjectName(item.name);
        action->setEnabled(item.enabled);
        if (!item.symbol.isEmpty())
            action->setIcon(symbolIcon(
                item.symbol, item.destructive ? journalColor(JournalColor::danger) : tint));
        if (item.kind == LibraryMenuItem::Kind::toggle) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
        if (item.trigger) {
            // The callback is copied because item refers into the caller's list, which may be gone
            // when the action fires. The menu is the connection's context, so the connection ends
            // with it.
            const std::function<void(bool)> trigger = item.trigger;
            QObject::connect(action, &QAction::triggered, menu,
                             [trigger](bool checked) { trigger(checked); });
        }
    }
}

} // namespace brivalen
