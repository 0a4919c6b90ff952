#pragma once

#include <QObject>

class QAction;
class QTimer;
class QToolBar;
class QToolButton;

namespace brivalen {

class LibraryTimelineView;
class LibraryViewModel;

// The items at the end of the library window's toolbar: the sync menu (only once a Nextcloud
// folder is paired), the timeline's filter menu and the more menu. Every menu is rebuilt from
// the window's state when it opens; the labels follow the sync phase and the appearance.
class LibraryToolbar : public QObject {
    Q_OBJECT
public:
    // Fills the window's toolbar; the filter menu is the timeline's, when there is one.
    LibraryToolbar(QToolBar *toolbar, LibraryViewModel &model, LibraryTimelineView *timeline,
                   QObject *parent = nullptr);

    QToolButton *syncButton() const { return m_sync; }
    // The timeline's "Filtrer" menu; its items are the timeline's filter menu.
    QToolButton *filterButton() const { return m_filter; }
    QToolButton *moreButton() const { return m_more; }

private:
    void updateLabels();
    void updateFilterLabel();
    void advanceSpinner();

    LibraryViewModel &m_model;
    QToolButton *m_sync;
    QToolButton *m_filter;
    QToolButton *m_more;
    QAction *m_syncAction;
    QTimer *m_spinner;
    int m_spinnerStep = 0;
};

} // namespace brivalen
