#pragma once

#include "app/library/LibraryMenus.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QTimer;
class QToolButton;

namespace brivalen {

class LibraryView;
class LibraryViewModel;

// Fills a menu with the entries of a library menu; icons are tinted with the menu's colour.
void fillLibraryMenu(QMenu *menu, const QList<LibraryMenuItem> &items, const QColor &tint);

// The items at the end of the library window's toolbar: the sync menu (only once a Nextcloud
// folder is paired), the timeline's filter menu and the more menu. Every menu is rebuilt from
// the window's state when it opens; the labels follow the sync phase and the appearance.
class LibraryToolbar : public QObject {
    Q_OBJECT
public:
    explicit LibraryToolbar(LibraryView &view);

    QToolButton *syncButton() const { return m_sync; }
    QToolButton *moreButton() const { return m_more; }
    // Puts the timeline's "Filtrer" menu between the sync menu and the more menu.
    void setFilterButton(QToolButton *button);

private:
    void updateLabels();
    void advanceSpinner();

    LibraryViewModel &m_model;
    QToolButton *m_sync;
    QToolButton *m_more;
    QAction *m_syncAction;
    QAction *m_moreAction;
    QPointer<QToolButton> m_filter;
    QAction *m_filterAction = nullptr;
    QTimer *m_spinner;
    int m_spinnerStep = 0;
};

} // namespace brivalen
