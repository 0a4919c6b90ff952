#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"
#include "core/notes/JournalSourcePassage.h"

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace brivalen {

class AppEnvironment;
class AppLockController;
class PlaybackController;
class SourceTextReader;

// The sheet "Passage source": the revision a source link names, loaded off the main thread, shown
// at the link's place (the audio from its time, the attachment with its text, the page of a PDF);
// with the excerpt that led there, it turns the excerpt into a reading note through the
// presenter's capture action. Closes when the application locks.
class JournalSourcePreview : public QDialog {
    Q_OBJECT
public:
    using CaptureAction =
        std::function<QFuture<void>(const QString &text, const JournalKnowledge &knowledge)>;

    // What the sheet reaches beside the environment; any may be missing.
    struct Services {
        AppLockController *appLock = nullptr;
        PlaybackController *playback = nullptr;
        // Reads the text of PDF attachments; without it a PDF shows no passages.
        std::shared_ptr<SourceTextReader> reader;
    };

    // What the link resolves to.
    struct Loaded {
        JournalEntry entry;
        QList<JournalSourcePassage> passages;
    };

    JournalSourcePreview(AppEnvironment &environment, JournalSourceLink link,
                         std::optional<QString> excerpt, CaptureAction onCapture, Services services,
                         QWidget *parent = nullptr);
    ~JournalSourcePreview() override;

    // Resolves a link in the store: the revision it names, only while the entry has a current
    // revision outside the trash, and only when its position exists in that revision; with
    // passages, the text of an attachment linked without page. Throws JournalEntryError.
    static Loaded loadSource(const JournalEntryStore &store, const JournalSourceLink &link,
                             bool withPassages, SourceTextReader *reader,
                             const std::function<bool()> &isCancelled = {});
    // The text of a reading note: its title, the excerpt quoted and the link to the source.
    static QString readingNote(const QString &excerpt, const JournalSourceLink &link);

    bool isLoaded() const { return m_loaded.has_value(); }
    bool isUnavailable() const { return m_unavailable; }
    bool isSaving() const { return m_saving; }
    bool hasSaveFailed() const { return m_saveFailed; }
    void createNote();

public Q_SLOTS:
    void reject() override;

private:
    void load();
    void finishLoad();
    void finishSave();
    void lockChanged();
    void showContent();
    void updateState();

    AppEnvironment &m_environment;
    JournalSourceLink m_link;
    std::optional<QString> m_excerpt;
    CaptureAction m_onCapture;
    Services m_services;
    std::optional<Loaded> m_loaded;
    bool m_unavailable = false;
    bool m_saving = false;
    bool m_saveFailed = false;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    QFutureWatcher<std::optional<Loaded>> m_loading;
    QFutureWatcher<void> m_saveWatcher;

    QStackedWidget *m_pages;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
    QPushButton *m_createNote = nullptr;
    QLabel *m_failure = nullptr;
};

} // namespace brivalen
