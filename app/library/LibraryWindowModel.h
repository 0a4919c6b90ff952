#pragma once

#include "app/library/LibraryDrafts.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryViewState.h"
#include "app/services/LibraryModel.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace brivalen {

class AppEnvironment;
class CalendarController;
class LibraryPageActions;
class LibraryPageDrops;
class LibraryWindowContext;
class PlaybackController;
class SyncControl;

// The part of a library window that its sidebar, timeline, agenda header and home sheets
// observe, and what they act through. It holds no navigation field of its own: its state is the
// window's state, and every change goes through the window's context. It adds the drafts list,
// the sync status and the inputs of the timeline, and announces every change of either, of the
// state and of the library model; the window's page actions and drops are handed on to the views.
class LibraryWindowModel : public QObject {
    Q_OBJECT

public:
    // sync and playback may be null.
    LibraryWindowModel(LibraryWindowContext &window, SyncControl *sync,
                       PlaybackController *playback, LibraryPageActions &pageActions,
                       LibraryPageDrops &drops, QObject *parent = nullptr);
    ~LibraryWindowModel() override;

    AppEnvironment &environment() const;
    const LibraryViewState &state() const;
    LibraryModel *model() const;
    LibraryDrafts &drafts() { return *m_drafts; }
    bool isLocked() const;
    SyncControl *sync() const { return m_syncControl; }
    PlaybackController *playback() const { return m_playback; }
    // The calendars whose event days the agenda marks; may be null.
    CalendarController *calendars() const { return m_calendars; }
    void setCalendars(CalendarController *calendars) { m_calendars = calendars; }
    LibraryPageActions &pageActions() const { return m_pageActions; }
    LibraryPageDrops &drops() const { return m_drops; }

    // Runs an operation on the window's state, then announces the change.
    void change(const std::function<void(LibraryViewState &, LibraryModel *)> &operation);

    // The status text of the sync control (on this device without one); memos waiting for
    // their backup count once the library model exists.
    static QString syncStatusText(const SyncControl *sync, const LibraryModel *model);
    QString syncStatusText() const;

    // The sync side of the content column, following the window's sync control (unpaired
    // without one): its status text, and whether the account must be reconnected.
    const TimelineSyncStatus &syncStatus() const { return m_sync; }
    void setSyncStatus(const TimelineSyncStatus &status);
    // Reads the sync control's phase and status text again.
    void refreshSyncStatus();

    NoteSearch noteSearch() const;
    TimelineListInputs listInputs() const;
    // Tags and collections in use, for the filter menu, the sidebar and the tags sheet.
    QStringList knownTags() const;
    QStringList knownCollections() const;

    // The window's library model was created: its changes are announced from now on.
    void libraryModelChanged();

Q_SIGNALS:
    void stateChanged();

private:
    LibraryWindowContext &m_window;
    SyncControl *m_syncControl;
    PlaybackController *m_playback;
    LibraryPageActions &m_pageActions;
    LibraryPageDrops &m_drops;
    QPointer<LibraryModel> m_model;
    LibraryDrafts *m_drafts;
    TimelineSyncStatus m_sync;
    CalendarController *m_calendars = nullptr;
};

} // namespace brivalen
