#pragma once

#include "app/library/LibraryDrafts.h"
#include "app/library/LibraryModel.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryWindowState.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace brivalen {

class AppEnvironment;

// The observable holder of one library window's navigation, timeline and home state: runs the
// state's operations, keeps the drafts list current and announces every change. Views read the
// state and call the operations through change().
class LibraryWindowModel : public QObject {
    Q_OBJECT

public:
    LibraryWindowModel(AppEnvironment &environment, LibraryCalendar calendar,
                       QObject *parent = nullptr);
    ~LibraryWindowModel() override;

    AppEnvironment &environment() const { return m_environment; }
    const LibraryWindowState &state() const { return m_state; }
    LibraryModel *model() const { return m_model; }
    void setModel(LibraryModel *model);
    LibraryDrafts &drafts() { return *m_drafts; }
    bool isLocked() const { return m_isLocked ? m_isLocked() : false; }
    void setLockTest(std::function<bool()> isLocked) { m_isLocked = std::move(isLocked); }

    // Runs an operation on the state, then announces the change.
    void change(const std::function<void(LibraryWindowState &, LibraryModel *)> &operation);

    // The sync side of the content column; unpaired until a sync controller provides it.
    const TimelineSyncStatus &syncStatus() const { return m_sync; }
    void setSyncStatus(const TimelineSyncStatus &status);

    NoteSearch noteSearch() const;
    TimelineListInputs listInputs() const;
    // Tags and collections in use, for the filter menu, the sidebar and the tags sheet.
    QStringList knownTags() const;
    QStringList knownCollections() const;

    // Stores a journal reload's summaries and what follows from them.
    void applyJournalReload(const QList<JournalSummary> &summaries, const QStringList &fileNames);

Q_SIGNALS:
    void stateChanged();

private:
    AppEnvironment &m_environment;
    LibraryWindowState m_state;
    QPointer<LibraryModel> m_model;
    LibraryDrafts *m_drafts;
    std::function<bool()> m_isLocked;
    TimelineSyncStatus m_sync;
    JournalScope m_lastScope = JournalScope::all;
};

} // namespace brivalen
