#pragma once

#include "app/library/LibraryMenuItem.h"
#include "app/library/MemoRowLabel.h"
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
class LibraryWindowModel;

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

// What the row of a memo shows of the window's player and sync state.
MemoRowLabel memoRowLabel(const LibraryWindowModel &window, const Memo &memo);
// The context menu of a memo row: "Mettre à la corbeille", at once and without confirmation.
QList<LibraryMenuItem> memoRowMenu(LibraryWindowModel &window, const Memo &memo);

// The context menu of a page or journal entry wherever one is listed (timeline rows, the page
// tree, recent entries): "Ouvrir", "Déplacer la page" (pages only), "Tags et collections" and
// "Mettre à la corbeille", each disabled while it cannot act.
QList<LibraryMenuItem> pageRowMenu(LibraryWindowModel &window, const JournalSummary &summary);

// The symbol of a tag ("tag") or a collection ("square.stack") wherever one is listed.
QString organizationGroupSymbol(JournalOrganization::Group group);

} // namespace brivalen
