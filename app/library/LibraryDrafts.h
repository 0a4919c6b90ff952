#pragma once

#include "core/foundation/FileSystem.h"
#include "core/notes/JournalDraft.h"
#include "core/notes/JournalDraftAccess.h"
#include "core/notes/JournalSummary.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHash>
#include <QLocale>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

// What the drafts list shows of one stored draft.
struct DraftPreview {
    QString title; // first non-empty line as plain text, at most 100 characters
    QDateTime date;
    bool isPage = false;
    QList<QUuid> folders;
    QDateTime modifiedAt; // of the file the preview was read from

    bool operator==(const DraftPreview &) const = default;
};

using DraftPreviews = QHash<QString, DraftPreview>;

// Tells a background preview job that a newer reload has replaced it.
using StopToken = std::shared_ptr<std::atomic_bool>;

// Builds the previews of the listed drafts, in list order, stopping before the next draft once
// the token is set. A draft whose modification date equals that of its previous preview keeps
// that preview without being read again; a draft that cannot be read or has vanished gets none.
DraftPreviews buildDraftPreviews(const QList<JournalDraftReference> &references,
                                 const QString &directory,
                                 const std::shared_ptr<JournalDraftAccess> &access,
                                 const DraftPreviews &previous, const StopToken &stop,
                                 const FileSystemPointer &fileSystem = {});

// The title of a preview: the first non-empty line of the Markdown text as plain text, cut to
// 100 characters.
QString draftPreviewTitle(const QString &markdown);

// The values of one row of the drafts list.
struct DraftRowValues {
    QString title;
    QString kind;
    QString symbol;
    std::optional<QString> date;
    std::optional<QString> folder;
    QString modifiedAt;
    QString objectName;

    bool operator==(const DraftRowValues &) const = default;
};

DraftRowValues draftRowValues(const JournalDraftReference &reference,
                              const std::optional<DraftPreview> &preview,
                              const QList<JournalSummary> &summaries, const QLocale &locale);

// The list of stored drafts of the library window, its previews and the deletion of one draft.
// Main thread; previews and deletions run on worker threads and report back here.
class LibraryDrafts : public QObject {
    Q_OBJECT

public:
    // access gives the gate of the moment (erasing everything replaces it); isLocked tells
    // whether the app lock covers the window.
    LibraryDrafts(QString directory, std::function<std::shared_ptr<JournalDraftAccess>()> access,
                  std::function<bool()> isLocked, FileSystemPointer fileSystem = {},
                  QObject *parent = nullptr);
    ~LibraryDrafts() override;

    static inline const char *listingFailure = QT_TRANSLATE_NOOP(
        "LibraryView",
        "Les brouillons ne peuvent pas être affichés. Ils restent conservés sur cet appareil.");
    static inline const char *deletionFailure =
        QT_TRANSLATE_NOOP("LibraryView", "Le brouillon n’a pas pu être supprimé. Réessayez.");

    const QString &directory() const { return m_directory; }
    const QList<JournalDraftReference> &references() const { return m_references; }
    const DraftPreviews &previews() const { return m_previews; }
    std::optional<DraftPreview> preview(const JournalDraftReference &reference) const;
    const std::optional<QString> &deletingDraftID() const { return m_deletingDraftID; }
    const std::optional<QString> &deletionError() const { return m_deletionError; }
    void clearDeletionError();
    bool isBuildingPreviews() const { return m_previewJob != nullptr; }

    // Lists the drafts again (a failure keeps the old list and emits listingFailed) and starts the
    // previews, stopping the job of the previous reload.
    void reload();
    // Starts deleting a listed draft; refused (false) while another deletion runs or while the
    // application is locked.
    bool deleteDraft(const JournalDraftReference &reference);

Q_SIGNALS:
    void referencesChanged();
    void previewsChanged();
    void listingFailed(const QString &message);
    void deletingChanged();
    void deletionErrorChanged();
    // A draft was deleted: the environment's draft revision goes up.
    void draftDeleted();

private:
    void startPreviews();

    QString m_directory;
    std::function<std::shared_ptr<JournalDraftAccess>()> m_access;
    std::function<bool()> m_isLocked;
    FileSystemPointer m_fileSystem;

    QList<JournalDraftReference> m_references;
    DraftPreviews m_previews;
    StopToken m_stop;
    QFutureWatcher<DraftPreviews> *m_previewJob = nullptr;
    std::optional<QString> m_deletingDraftID;
    std::optional<QString> m_deletionError;
};

} // namespace brivalen
