#pragma once

#include "app/compose/JournalComposeModel.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryWindowState.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QSplitter;
class QStackedWidget;

namespace brivalen {

class LibraryModel;
class LibrarySidebarView;
class LibraryTimelineView;
class LibraryWindowModel;

// The views the detail column and the calendar destination show, made by the composition root:
// each returns a new widget, or null while that view does not exist, in which case the detail
// placeholder is shown. The columns decide what to show and with which inputs; the factory only
// builds it.
struct LibraryDetailFactory {
    // A composer of the request, reporting through the callbacks.
    std::function<QWidget *(JournalComposeModel::Request, JournalComposeModel::Callbacks)> composer;
    std::function<QWidget *(const Memo &, LibraryModel &)> memoDetail;
    // The calendar overview or the reminders list of the window. The view is kept while the
    // destination stays the same: it follows the window's calendar date, selected day and
    // creation requests itself.
    std::function<QWidget *(CalendarDestination, LibraryWindowModel &)> calendarDestination;
    // The calendar events of the agenda's selected day, under the agenda header; it follows the
    // window's selected day itself.
    std::function<QWidget *(LibraryWindowModel &)> dayAgenda;
};

// The window's columns: the sidebar, the content column and the detail column, or two columns
// while the pages section, the calendar or the reminders are shown.
class LibraryColumns : public QWidget {
    Q_OBJECT

public:
    static constexpr int sidebarMinimum = 230;
    static constexpr int sidebarIdeal = 260;
    static constexpr int sidebarMaximum = 340;
    static constexpr int contentMinimum = 280;
    static constexpr int contentIdeal = 420;
    static constexpr int contentMaximum = 680;
    static constexpr int contentBodyMaximum = 960;
    // The detail column is never squeezed below this while the sidebar and the content column
    // can still give way: the composer's tools and the memo player stay whole at the window's
    // minimum width.
    static constexpr int detailMinimum = 280;

    LibraryColumns(LibraryWindowModel &window, LibraryDetailFactory factory,
                   QWidget *parent = nullptr);

    // A width of the sidebar, and the detail column's minimum, at the text size in force.
    static int scaledSidebarWidth(int width);
    static int firstSidebarWidth();
    static int scaledDetailMinimum();
    ~LibraryColumns() override;

    QSplitter *splitter() const { return m_splitter; }
    LibrarySidebarView *sidebar() const { return m_sidebar; }
    LibraryTimelineView *timeline() const { return m_timeline; }
    QWidget *contentColumn() const { return m_content; }
    QWidget *detailColumn() const { return m_detail; }
    QWidget *detailWidget() const { return m_detailWidget; }
    QString detailIdentity() const { return m_detailIdentity; }
    // Before the memo screen of the detail column goes: asks whether to lose a transcript that
    // waits in it; true when none waits or the user agrees. The screen stays while it asks.
    bool confirmLeavingMemo();
    // The title of the content column.
    QString navigationTitle() const;

    // The request and the callbacks of the composer the detail column shows for the state
    // (a new composition, or the file opened last). handle tells whether that composer is still
    // the one shown: once it is not, its callbacks only reload the library and let it go.
    struct ComposerHandle {
        bool current = true;
        QPointer<QWidget> view;
    };
    JournalComposeModel::Request composerRequest(DetailContent content) const;
    JournalComposeModel::Callbacks composerCallbacks(DetailContent content,
                                                     std::shared_ptr<ComposerHandle> handle);

private:
    void refresh();
    // The sidebar's and the detail's least widths at the text size in force.
    void placeMinimumWidths();
    // The widths of columns never resized, as a window opened at the text size in force has them.
    void placeFirstWidths();
    void showDetail();
    // Lets the shown view go: a composer first writes what it holds, as when it is closed, and
    // stays (hidden) until it has.
    void retireDetail();
    void reloadLibrary();

    LibraryWindowModel &m_window;
    LibraryDetailFactory m_factory;
    QSplitter *m_splitter;
    // Whether the person has moved a column's edge, and the font scale the columns were last
    // laid out for.
    bool m_columnsResized = false;
    double m_columnsScale = AppDisplay::shared().fontScale();
    LibrarySidebarView *m_sidebar;
    QWidget *m_content;
    QStackedWidget *m_contentStack;
    LibraryTimelineView *m_timeline;
    QProgressBar *m_moving;
    QWidget *m_detail;
    QWidget *m_detailWidget = nullptr;
    std::shared_ptr<ComposerHandle> m_composer;
    // This window part while it is whole: a composer closing as the window goes (its children are
    // destroyed after this class's destructor) finds null here and calls nothing back.
    std::shared_ptr<LibraryColumns *> m_whole = std::make_shared<LibraryColumns *>(this);
    QString m_detailIdentity;
    qint64 m_composeRequest = 0;
    bool m_holdingDetail = false;
};

} // namespace brivalen
