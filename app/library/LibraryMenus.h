#pragma once

#include "app/services/SyncControl.h"
#include "core/journal/JournalOrganization.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {

class LibraryViewModel;

// One entry of a menu of the library window, as the menu draws it: a button, an on/off toggle, a
// line of text or a separator. The lists are built from the window's state each time a menu
// opens, so an entry that does not apply now is absent rather than disabled, unless the table
// says otherwise.
struct LibraryMenuItem {
    enum class Kind { button, toggle, text, separator };

    Kind kind = Kind::button;
    QString name;
    QString text;
    QString symbol;
    bool enabled = true;
    bool checked = false;
    bool destructive = false;
    // Runs the entry; a toggle gets its new value.
    std::function<void(bool)> trigger;
};

// The more menu at the end of the toolbar: "Statistiques", "Lieux", imports and exports, the
// trash, the bulk move and the settings; in the journal section also "Mémo vocal" and the daily
// question.
QList<LibraryMenuItem> libraryMoreMenu(LibraryViewModel &window);

// The sync menu of the toolbar: the status, "Synchroniser maintenant" and "Synchronisation".
QList<LibraryMenuItem> librarySyncMenu(LibraryViewModel &window);
// Whether the toolbar shows the sync menu at all: only once a Nextcloud folder is paired.
bool showsSyncMenu(const SyncPhase &phase);
// The symbol of the sync menu's label outside a run; a run shows a busy indicator instead.
QString syncLabelSymbol(const SyncPhase &phase);
// Whether the sync menu is drawn in the warning colour.
bool syncNeedsAttention(const SyncPhase &phase);

// What a voice memo's row of the timeline shows.
struct MemoRowLabel {
    Memo memo;
    QString title;
    QStringList tags;
    // The player's current memo, playing or paused.
    bool isPlaying = false;
    // None while no Nextcloud account is paired.
    std::optional<MemoBackupStatus> backup;

    bool operator==(const MemoRowLabel &) const = default;
};
MemoRowLabel memoRowLabel(const LibraryViewModel &window, const Memo &memo);
// The context menu of a memo row: "Mettre à la corbeille", at once and without confirmation.
QList<LibraryMenuItem> memoRowMenu(LibraryViewModel &window, const Memo &memo);

// The context menu of a page or journal entry wherever one is listed (timeline rows, the page
// tree, recent entries): "Ouvrir", "Déplacer la page" (pages only), "Tags et collections" and
// "Mettre à la corbeille", each disabled while it cannot act.
QList<LibraryMenuItem> pageRowMenu(LibraryViewModel &window, const JournalSummary &summary);

// The symbol of a tag ("tag") or a collection ("square.stack") wherever one is listed.
QString organizationGroupSymbol(JournalOrganization::Group group);

} // namespace brivalen
