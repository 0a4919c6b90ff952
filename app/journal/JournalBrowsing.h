#pragma once

#include "app/services/SyncControl.h"
#include "core/journal/JournalEntryFile.h"

#include "core/journal/JournalLinks.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoID.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <QString>
#include <QStringList>
#include <functional>

#include <optional>

class QDialog;
class QWidget;

namespace brivalen {

class AppEnvironment;
class JournalEntryStore;
class PlaybackController;
class SharingService;
class VaultIdentity;
struct JournalKnowledge;

// What the entry detail screen hands to the editor it opens on a revision.
struct JournalEditCallbacks {
    // After every successful save while the editor is open.
    std::function<void()> onAutosaved;
    // When the editor closes after saving.
    std::function<void(const JournalEntryFile &)> onSaved;
};

// A page exported for sharing: the private folder that holds the export and the files handed on.
struct JournalSharedExport {
    QString folder;
    QStringList files;
};

// The services that other parts of the application lend to the journal views. Each is optional:
// a view hides the control that needs a missing one.
struct JournalViewServices {
    // The compose view, opened as a sheet on an existing revision.
    std::function<QDialog *(const JournalEntryFile &, JournalEditCallbacks, QWidget *parent)>
        editor;
    // Exports one page into a fresh private folder; throws when nothing could be exported.
    std::function<JournalSharedExport(const JournalEntryFile &, const JournalEntryStore &)>
        exportPage;
    // Removes a folder made by exportPage; never throws.
    std::function<void(const QString &folder)> removeExport;
    SharingService *sharing = nullptr;
    // The read-only post-it board of a note, as a sheet; the chosen note or memo comes back
    // through onOpen.
    std::function<QDialog *(const JournalKnowledge &,
                            std::function<void(const JournalLinkedContent &)> onOpen,
                            QWidget *parent)>
        boardSheet;
    // The relations block of a stored note: the notes and memos it links to and the notes that
    // cite it, whose rows open through openNote and openMemo; none when there is nothing to show.
    std::function<QWidget *(const QUuid &entry, QWidget *parent)> relations;
    // Open a note, a voice memo, or a position in a source.
    std::function<void(const QUuid &)> openNote;
    std::function<void(const MemoID &)> openMemo;
    std::function<void(const JournalSourceLink &)> openSource;
};

// What the journal's browsing views read: the shared environment (vault location, clock,
// thumbnail cache), the sync control (backup states, local-change notices, vault revision), the
// vault identity (a readable configuration gates every change; none counts as unreadable) and the
// one audio player.
struct JournalViewContext {
    AppEnvironment &environment;
    SyncControl &sync;
    VaultIdentity *vault = nullptr;
    PlaybackController *playback = nullptr;
    JournalViewServices services = {};

    bool configurationReadable() const;
};

// Dates as the journal lists write them, in the application's language and the local time
// zone: "12 mars 2025", with ", 14:05" when a time is asked for.
QString journalAbbreviatedDate(const QDateTime &date, bool withTime);
// A calendar day as journalAbbreviatedDate writes it, in the locale given, for lists that write
// many dates at once.
QString journalAbbreviatedDay(const QDate &day, const QLocale &locale);
// "lundi 10 mars 2025 à 14:05" (or without the time).
QString journalCompleteDate(const QDateTime &date, bool withTime);
// "Version 2 sur 3": which of the concurrent current versions of an entry a row shows; empty for
// an entry with one current version.
QString journalVersionText(qint64 versionIndex, qint64 versionCount);

// How a backup state is shown: its label and its state, drawn as the backup badge; nothing
// without a state.
struct JournalBackupLabel {
    QString text;
    MemoBackupStatus status = MemoBackupStatus::pending;
    bool warning = false;

    static std::optional<JournalBackupLabel> of(const std::optional<MemoBackupStatus> &status);
};

// A Markdown text as a title line and a body: the readable text (the given one when already
// computed; the first 2000 characters only for a preview) split at line feeds; the title is the
// first line when not empty, the body the remaining lines trimmed of line breaks.
struct JournalReadingText {
    QString title;
    QString body;

    static JournalReadingText of(const QString &text, bool preview,
                                 const std::optional<QString> &cached = std::nullopt);
};

// The title of a note, page or folder wherever one is shown (the library window's rows, tree,
// dialogs and cards, the workspace's list, sorting by title): "Souvenir illisible" when
// unreadable; a folder's name as typed; else its display title (the readable title of its
// text); else the first line of its text that reads as something, as plain text; else its
// attachment's file name; else its board's title; else "Photo du souvenir", "Entrée audio" or
// "Note manuscrite" by what the entry holds.
QString summaryTitle(const JournalSummary &summary);

} // namespace brivalen
