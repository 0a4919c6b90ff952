#pragma once

#include "app/library/LibraryWindowState.h"

#include <QWidget>

#include <functional>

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
// placeholder is shown.
struct LibraryDetailFactory {
    // A composer: the state gives its inputs (new composition or opened file).
    std::function<QWidget *(const LibraryWindowState &, DetailContent)> composer;
    std::function<QWidget *(const Memo &, LibraryModel &)> memoDetail;
    std::function<QWidget *(CalendarDestination)> calendarDestination;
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

    LibraryColumns(LibraryWindowModel &window, LibraryDetailFactory factory,
                   QWidget *parent = nullptr);

    QSplitter *splitter() const { return m_splitter; }
    LibrarySidebarView *sidebar() const { return m_sidebar; }
    LibraryTimelineView *timeline() const { return m_timeline; }
    QWidget *contentColumn() const { return m_content; }
    QWidget *detailColumn() const { return m_detail; }
    QWidget *detailWidget() const { return m_detailWidget; }
    QString detailIdentity() const { return m_detailIdentity; }
    // The title of the content column.
    QString navigationTitle() const;

private:
    void refresh();
    void showDetail();

    LibraryWindowModel &m_window;
    LibraryDetailFactory m_factory;
    QSplitter *m_splitter;
    LibrarySidebarView *m_sidebar;
    QWidget *m_content;
    QStackedWidget *m_contentStack;
    LibraryTimelineView *m_timeline;
    QProgressBar *m_moving;
    QWidget *m_detail;
    QWidget *m_detailWidget = nullptr;
    QString m_detailIdentity;
};

} // namespace brivalen
