#pragma once

#include "app/library/LibraryDrafts.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryWindowState.h"
#include "app/services/LibraryModel.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace brivalen {

class AppEnvironment;
class LibraryViewModel;

// The part of a library window that its sidebar, timeline, agenda header and home sheets
// observe. It holds no navigation field of its own: its state is the window's state, and every
// change goes through the window (LibraryViewModel::update). It adds the drafts list and the
// inputs of the timeline, and announces every change of either, of the state and of the library
// model.
class LibraryWindowModel : public QObject {
    Q_OBJECT

public:
    explicit LibraryWindowModel(LibraryViewModel &window);
    ~LibraryWindowModel() override;

    LibraryViewModel &window() const { return m_window; }
    AppEnvironment &environment() const;
    const LibraryWindowState &state() const;
    LibraryModel *model() const;
    LibraryDrafts &drafts() { return *m_drafts; }
    bool isLocked() const;

    // Runs an operation on the window's state, then announces the change.
    void change(const std::function<void(LibraryWindowState &, LibraryModel *)> &operation);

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

Q_SIGNALS:
    void stateChanged();

private:
    void modelChanged();

    LibraryViewModel &m_window;
    QPointer<LibraryModel> m_model;
    LibraryDrafts *m_drafts;
    TimelineSyncStatus m_sync;
};

} // namespace brivalen
