#pragma once

#include "app/library/JournalDropArea.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineModel.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QTimer;
class QToolButton;

namespace brivalen {

class FlowLayout;
class JournalRowThumbnails;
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
    // Places the day's calendar events under the agenda header (shown with it).
    void setDayAgenda(QWidget *agenda);
    // The header of the pages section (its folder breadcrumb and creation buttons), taken out of
    // this view for a window that shows it elsewhere; this view keeps it up to date.
    QWidget *takePagesHeader();
    QWidget *dayAgenda() const { return m_dayAgenda; }
    // The notice over a list that a memo tag left empty.
    QWidget *emptyTagNotice() const { return m_emptyTag; }
    // The drags of the written rows; they go through the window's drag context.
    JournalItemViewDrag *drag() const { return m_drag; }
    // The context menu of a memo or page row (a right click or the menu key), none for other
    // rows; the menu shown last while it is open.
    QList<LibraryMenuItem> rowMenu(const QModelIndex &index) const;
    QMenu *openRowMenu() const { return m_rowMenu; }

Q_SIGNALS:
    void openSettingsRequested();
    void saveViewRequested();
    // The photo of a page card arrived and the card shows it.
    void photoLoaded(const QString &filename);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRowMenu(const QModelIndex &index, const QPoint &globalPosition);
    void refresh();
    void rebuildFilterBar();
    void rebuildPagesHeader();
    void clearLayout(QLayout *layout);
    void placeEmptyTagNotice();
    // Shows the list's bar before its rows are laid out when they cannot fit, whatever they
    // measure.
    void settleScrollBar();

    LibraryWindowModel &m_window;
    LibraryTimelineModel *m_model;
    LibraryTimelineDelegate *m_delegate;
    QWidget *m_filterBar;
    FlowLayout *m_filterLayout;
    QWidget *m_pagesHeader;
    QHBoxLayout *m_breadcrumbLayout;
    LibraryAgendaHeader *m_agendaHeader;
    QPointer<QWidget> m_dayAgenda;
    QLineEdit *m_search;
    QListView *m_list;
    JournalRowThumbnails *m_thumbnails;
    QTimer *m_photoLayout;
    QWidget *m_emptyTag;
    QLabel *m_emptyTagSymbol;
    QLabel *m_emptyTagTitle;
    QLabel *m_emptyTagText;
    JournalItemViewDrag *m_drag;
    // What the pages header was last built from: the path bar is made again only when it changes.
    std::optional<QStringList> m_pagesHeaderKey;
    bool m_wasSearching = false;
    int m_searchFocus = 0;
    QPointer<QMenu> m_rowMenu;
};

} // namespace brivalen
