#pragma once

#include "app/audio/TranscriptReviewPanel.h"
#include "app/services/LibraryModel.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/MemoMetadata.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class BackupBadge;
class SeekSlider;

class AppLockController;
class PlaybackController;
class TagEditor;
class WarningRow;

// The screen of one voice memo: player, markers, title, tags, note with on-device transcription,
// place, the copies kept after a sync conflict, the notes that cite it, file details and the
// trash button. Every edit is written through the library model; the copies are only read.
class MemoDetailView : public QWidget {
    Q_OBJECT
public:
    // One kept conflict copy, identified by its file name.
    struct ConflictVersion {
        QString id;
        QString origin;
        std::optional<MemoFields> fields; // none when the copy cannot be read
        bool operator==(const ConflictVersion &) const = default;
    };

    // A note that links to the memo, as the knowledge index gives it.
    struct CitingNote {
        QUuid id;
        std::optional<QString> displayTitle;
        std::optional<QString> attachmentFilename;
        std::optional<QString> boardTitle;
    };

    // Recognises speech in a memo's file; blocking, run on a worker thread.
    using Transcribe = std::function<QString(const QString &file, const QString &locale,
                                             const std::atomic_bool *cancelled)>;

    struct Services {
        PlaybackController *playback = nullptr;
        AppLockController *appLock = nullptr;
        // Recognises speech in a memo's file; blocking, run on a worker thread.
        Transcribe transcribe;
        // Opens a note; without it no citing notes are shown.
        std::function<void(const QUuid &)> openKnowledgeNote;
        // Every note of the knowledge index that cites a memo.
        std::function<QList<CitingNote>(const MemoID &)> citingNotes;
    };

    MemoDetailView(const Memo &memo, LibraryModel &model, Services services,
                   QWidget *parent = nullptr);
    ~MemoDetailView() override;

    // The newest stored version of the memo (the one given when the library lost it).
    Memo currentMemo() const;
    bool isCurrentInPlayer() const;

    void loadFields();
    // Writes title, tags and the note when the user changed them since the fields were loaded
    // or last saved; the write is made on the pool, in order with the others.
    void saveEdits(const QString &note);
    // Saves what was typed, as leaving the screen does (the desktop session's request to save).
    void saveOpenEdits();
    void deleteMemo();
    void seekToMarker(const Marker &marker);
    // Reads the kept copies at once (as the screen shows), or on the pool (as the sync changes
    // the vault while the screen is open).
    void loadConflictVersions();
    void refreshConflictVersions();

    // A recognised text waits for the user's decision: it is in no note and nowhere else.
    bool hasUnusedTranscript() const;
    // Before a window (or the application) closes: asks whether to lose the transcripts that wait
    // in its memo screens; true when none waits or the user agrees.
    static bool confirmLeaving(QWidget *window);
    // Asks whether to lose a transcript that waits; true when the user agrees.
    static bool confirmLosingTranscript(QWidget *parent);

    const QList<ConflictVersion> &conflictVersions() const { return m_conflictVersions; }
    bool didLoadFields() const { return m_didLoadFields; }
    TranscriptReviewPanel *transcription() const { return m_transcription; }

    static QString conflictOrigin(const QString &fileName);
    static QString qualityDescription(const AudioDescriptor &audio);
    static QString citingNoteTitle(const CitingNote &note);
    // The "maps:" link of a place, none when it would not form a valid link.
    static std::optional<QUrl> mapsLink(const MemoLocation &place);

Q_SIGNALS:
    // The memo went to the trash: the presenting container closes the screen.
    void dismissRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    QWidget *buildPlayer();
    QWidget *buildNote();
    void rebuildMarkers();
    void rebuildPlace();
    void rebuildVersions();
    static QList<ConflictVersion> readConflictVersions(const FileSystemMemoStore &store,
                                                       const Memo &memo);
    void applyConflictVersions(QList<ConflictVersion> versions);
    void rebuildCiting();
    void updateFileDetails();
    void updatePlayer();
    TranscriptReviewPanel::Outcome addToNote(const QString &text, bool replace);
    void checkAudioChange();
    bool isLocked() const;
    MemoFields loadedFields() const;

    Memo m_memo;
    QPointer<LibraryModel> m_model;
    Services m_services;

    // The edit state, and the values it was loaded from (what "changed by the user" means).
    QString m_title;
    QStringList m_tags;
    QString m_note;
    MemoFields m_loaded;
    QList<Marker> m_markers;
    std::optional<MemoLocation> m_place;
    QList<ConflictVersion> m_conflictVersions;
    quint64 m_conflictReading = 0;
    bool m_didLoadFields = false;
    QString m_audioChecksum;

    TranscriptReviewPanel *m_transcription = nullptr;

    QVBoxLayout *m_form = nullptr;
    SeekSlider *m_slider = nullptr;
    QLabel *m_elapsed = nullptr;
    QLabel *m_durationLabel = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_play = nullptr;
    QToolButton *m_forward = nullptr;
    QButtonGroup *m_rates = nullptr;
    WarningRow *m_playerWarning = nullptr;
    QGroupBox *m_markerBox = nullptr;
    QLineEdit *m_titleField = nullptr;
    TagEditor *m_tagEditor = nullptr;
    QPlainTextEdit *m_noteField = nullptr;
    QGroupBox *m_placeBox = nullptr;
    QGroupBox *m_versionBox = nullptr;
    QGroupBox *m_citingBox = nullptr;
    QFormLayout *m_fileForm = nullptr;
    QLabel *m_backup = nullptr;
    QLabel *m_backupLabel = nullptr;
    QWidget *m_backupRow = nullptr;
    BackupBadge *m_backupBadge = nullptr;
};

} // namespace brivalen
