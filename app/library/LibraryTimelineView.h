#pragma once

#include "app/library/JournalDropArea.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineModel.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QMenu;
class QToolButton;

namespace brivalen {

class FlowLayout;
class LibraryAgendaHeader;
class LibraryWindowModel;

// The content column: the bar of active filters, the pages header with its breadcrumb, the agenda
// header, the search field and the timeline list with its status rows, home rows, notices and
// sections.
class LibraryTimelineView : public QWidget {
    Q_OBJECT

public:
    explicit LibraryTimelineView(LibraryWindowModel &window, QWidget *parent = nullptr);

    LibraryTimelineModel &listModel() { return *m_model; }
    QListView *list() const { return m_list; }
    LibraryTimelineDelegate *delegate() const { return m_delegate; }
    // Fills the window toolbar's "Filtrer" menu from the state; called each time it opens.
    void fillFilterMenu(QMenu *menu);
    // Runs the action of a row part as a click would.
    void activate(const QModelIndex &index, LibraryTimelineDelegate::Part part, int which);
    LibraryAgendaHeader *agendaHeader() const { return m_agendaHeader; }
    // The drags of the written rows; they go through the window's drag context.
    JournalItemViewDrag *drag() const { return m_drag; }
    // The menu of a written row (entries and pages), as its context menu shows it.
    void fillPageRowMenu(QMenu *menu, const JournalSummary &summary);

Q_SIGNALS:
    void openSettingsRequested();
    void saveViewRequested();

private:
    void refresh();
    // Opens the context menu of the row at a point of the list (a right click or the menu key).
    void showRowMenu(const QPoint &point);
    void rebuildFilterBar();
    void rebuildPagesHeader();
    void clearLayout(QLayout *layout);

    LibraryWindowModel &m_window;
    LibraryTimelineModel *m_model;
    LibraryTimelineDelegate *m_delegate;
    QWidget *m_filterBar;
    FlowLayout *m_filterLayout;
    QWidget *m_pagesHeader;
    QHBoxLayout *m_breadcrumbLayout;
    LibraryAgendaHeader *m_agendaHeader;
    QLineEdit *m_search;
    QListView *m_list;
    JournalItemViewDrag *m_drag;
    // What the pages header was last built from: the path bar is made again only when it changes.
    std::optional<QStringList> m_pagesHeaderKey;
    bool m_wasSearching = false;
};

} // namespace brivalen
