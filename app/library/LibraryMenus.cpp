/*
 * Builds the menus of the library window as lists of entries, from the state at the moment of the
 * call. Enabled and checked flags are snapshots, whereas the triggers run later, when the user
 * picks an entry. Triggers reach the window, its page actions or the sync control through plain
 * pointers, so these objects must outlive the list. The row menus copy the memo, summary or file
 * into their triggers, so the row's own data may change or go in the meantime. Small helpers
 * choose symbols and decide whether the sync menu appears.
 */
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryResources.h"

#include "app/audio/PlaybackController.h"
#include "app/services/LibraryCalendar.h"
#include "app/library/LibraryNavigation.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

using State = LibraryViewModel::State;

// Wraps an action without arguments in the bool callback that LibraryMenuItem expects and drops
// the value. The entry keeps the defaults, an enabled and non-destructive button, until the caller
// changes them.
LibraryMenuItem button(const QString &name, const QString &title, const QString &symbol,
                       std::function<void()> action)
{
    LibraryMenuItem item;
    item.name = name;
    item.text = title;
    item.symbol = symbol;
    item.trigger = [action = std::move(action)](bool) { action(); };
    return item;
}

LibraryMenuItem separator()
{
    LibraryMenuItem item;
    item.kind = LibraryMenuItem::Kind::separator;
    return item;
}

} // namespace

QList<LibraryMenuItem> libraryMoreMenu(LibraryViewModel &window)
{
    const State &s = window.state();
    LibraryViewModel *target = &window;
    QList<LibraryMenuItem> items;
    // The separator that closes this group is added inside the condition, so in other sections the
    // menu starts directly with the statistics.
    if (s.workspaceSection == LibraryViewModel::WorkspaceSection::journal) {
        items.append(button(QStringLiteral("journal.more.voice"),
                            libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mémo vocal")),
                            QStringLiteral("mic"), [target] { target->startVoiceEntry(); }));
        const QDateTime now = window.environment().clock()->now();
        // The toggle needs both prompts switched on and the selected day to be today by the
        // environment's clock; with yesterday selected it is left out.
        if (window.promptsEnabled() && LibraryCalendar::current().isSameDay(s.selectedDay, now)) {
            LibraryMenuItem prompt;
            prompt.kind = LibraryMenuItem::Kind::toggle;
            prompt.name = QStringLiteral("journal.more.prompt");
            prompt.text = libraryText(QT_TRANSLATE_NOOP("LibraryView", "Question du jour"));
            prompt.checked = s.showAgendaPrompt;
            // Stores the value the toggle reports instead of inverting the state, so a state
            // changed since the menu was built still ends up as the user sees it.
            prompt.trigger = [target](bool on) {
                target->update([on](State &state) { state.showAgendaPrompt = on; });
            };
            items.append(prompt);
        }
        items.append(separator());
    }
    items.append(button(QStringLiteral("journal.more.statistics"),
                        libraryText(QT_TRANSLATE_NOOP("LibraryView", "Statistiques")),
                        QStringLiteral("chart.bar"), [target] { target->setShowOverview(true); }));
    // One located memo or one placed entry is enough. The model is tested first, so without one
    // neither list is asked for.
    if (window.model() && (!window.locatedMemos().isEmpty() || !window.placedEntries().isEmpty()))
        items.append(button(QStringLiteral("journal.more.places"),
                            libraryText(QT_TRANSLATE_NOOP("LibraryView", "Lieux")),
                            QStringLiteral("map"), [target] { target->setShowPlaces(true); }));
    // Statistics stands before this separator and the import after it under all conditions, so two
    // separators never meet even when places and export are both absent.
    items.append(separator());
    items.append(
        button(QStringLiteral("journal.more.import"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Importer des fichiers audio")),
               QStringLiteral("square.and.arrow.down"),
               [target] { target->chooseAudioFiles(); }));
    // The export is offered once the application provides it.
    if (window.providers().presentVaultExport)
        items.append(button(QStringLiteral("journal.more.export"),
                            libraryText(QT_TRANSLATE_NOOP("LibraryView", "Exporter le coffre")),
                            QStringLiteral("square.and.arrow.up"),
                            [target] { target->presentVaultExport(); }));
    items.append(separator());
    items.append(
        button(QStringLiteral("journal.more.trash"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Corbeille")), QStringLiteral("trash"),
               [target] { target->update([](State &state) { state.showTrash = true; }); }));
    items.append(separator());
    items.append(button(QStringLiteral("journal.more.bulkMove"),
                        libraryText(QT_TRANSLATE_NOOP("LibraryView", "Déplacer des pages…")),
                        QStringLiteral("folder"),
                        [target] { target->pageActions().beginBulkMove(); }));
    items.append(button(QStringLiteral("journal.more.settings"),
                        libraryText(QT_TRANSLATE_NOOP("LibraryView", "Réglages")),
                        QStringLiteral("gearshape"),
                        [target] { target->openSettings(std::nullopt); }));
    return items;
}

// Every phase except unpaired shows the menu, so a failed sync or a lost connection stays visible
// there.
bool showsSyncMenu(const SyncPhase &phase)
{
    return phase.kind != SyncPhase::Kind::unpaired;
}

// These two phases switch the label to the exclamation mark symbol; a running sync keeps the plain
// one.
bool syncNeedsAttention(const SyncPhase &phase)
{
    return phase.kind == SyncPhase::Kind::needsReconnection ||
           phase.kind == SyncPhase::Kind::failed;
}

QString syncLabelSymbol(const SyncPhase &phase)
{
    return syncNeedsAttention(phase) ? QStringLiteral("exclamationmark.arrow.triangle.2.circlepath")
                                     : QStringLiteral("arrow.triangle.2.circlepath");
}

QList<LibraryMenuItem> librarySyncMenu(LibraryViewModel &window)
{
    SyncControl *sync = window.services().sync;
    // Without a sync control a default phase stands in, and the trigger of the sync entry below
    // tests the pointer again before using it.
    const SyncPhase phase = sync ? sync->phase() : SyncPhase();
    LibraryViewModel *target = &window;
    QList<LibraryMenuItem> items;
    LibraryMenuItem status;
    status.kind = LibraryMenuItem::Kind::text;
    status.name = QStringLiteral("journal.sync.status");
    status.text = window.windowModel().syncStatusText();
    // The status is a line to read: it is disabled and has no trigger, so fillLibraryMenu connects
    // nothing to it.
    status.enabled = false;
    items.append(status);
    LibraryMenuItem now =
        button(QStringLiteral("journal.sync.now"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Synchroniser maintenant")),
               QStringLiteral("arrow.triangle.2.circlepath"), [sync] {
                   if (sync)
                       sync->syncNow();
               });
    // A running sync disables the entry but leaves it in the list. After a failure it is enabled,
    // so the user can try again.
    now.enabled = phase.kind != SyncPhase::Kind::syncing;
    items.append(now);
    items.append(separator());
    items.append(button(QStringLiteral("journal.sync.settings"),
                        libraryText(QT_TRANSLATE_NOOP("LibraryView", "Synchronisation")),
                        QStringLiteral("gearshape"),
                        [target] { target->openSettings(SettingsPage::sync); }));
    return items;
}

MemoRowLabel memoRowLabel(const LibraryWindowModel &window, const Memo &memo)
{
    MemoRowLabel label;
    label.memo = memo;
    label.title = memo.metadata.title;
    label.tags = memo.metadata.tags;
    const PlaybackController *playback = window.playback();
    // A missing playback controller counts as not playing; otherwise the row is marked when the
    // controller's current id is this memo's.
    label.isPlaying = playback && playback->currentID() == memo.metadata.id;
    // Without a sync control the label keeps its default backup value.
    if (const SyncControl *sync = window.sync())
        label.backup = sync->backupStatus(memo);
    return label;
}

QList<LibraryMenuItem> memoRowMenu(LibraryWindowModel &window, const Memo &memo)
{
    LibraryPageActions *target = &window.pageActions();
    LibraryMenuItem trash =
        button(QStringLiteral("journal.memo.trash"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mettre à la corbeille")),
               QStringLiteral("trash"), [target, memo] { target->trashMemo(memo); });
    // Makes fillLibraryMenu draw the icon in the danger colour instead of the menu's tint.
    trash.destructive = true;
    return {trash};
}

// Entries that depend on a passing condition are disabled rather than removed; only the move entry
// is absent, for rows that are not pages. The conditions differ from entry to entry, so a new
// state flag has to be weighed for each of them.
QList<LibraryMenuItem> pageRowMenu(LibraryWindowModel &window, const JournalSummary &summary)
{
    const State &s = window.state();
    const bool locked = window.isLocked();
    LibraryWindowModel *opener = &window;
    LibraryPageActions *target = &window.pageActions();
    QList<LibraryMenuItem> items;
    LibraryMenuItem open =
        button(QStringLiteral("journal.page.open"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Ouvrir")), QStringLiteral("doc.text"),
               [opener, file = summary.file] {
                   opener->change([&](State &state, LibraryModel *) { state.openPage(file); });
               });
    // An unreadable entry can still be opened, although moving, organizing and trashing it are
    // disabled.
    open.enabled = !s.showJournalComposer && !locked;
    items.append(open);
    // A folder's row therefore offers open, organize, a separator and trash, without move.
    if (summary.kind() == JournalDocument::Kind::page) {
        LibraryMenuItem move =
            button(QStringLiteral("journal.page.move"),
                   libraryText(QT_TRANSLATE_NOOP("LibraryView", "Déplacer la page")),
                   QStringLiteral("folder"), [target, summary] { target->beginMove(summary); });
        move.enabled = !s.isMoving && !s.showJournalComposer && !summary.unreadable;
        items.append(move);
    }
    LibraryMenuItem organize =
        button(QStringLiteral("journal.page.organize"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Tags et collections")),
               QStringLiteral("tag"), [target, summary] { target->beginOrganizing(summary); });
    organize.enabled = !s.showJournalComposer && !summary.unreadable;
    items.append(organize);
    items.append(separator());
    LibraryMenuItem trash =
        button(QStringLiteral("journal.page.trash"),
               libraryText(QT_TRANSLATE_NOOP("LibraryView", "Mettre à la corbeille")),
               QStringLiteral("trash"), [target, summary] { target->moveToTrash(summary); });
    trash.destructive = true;
    // Trashing has the strictest condition. With hasConflict set and nothing else in the way, a
    // page can be opened, moved and organized but not trashed.
    trash.enabled = !s.isMoving && !s.changingOrganization && !s.showJournalComposer && !locked &&
                    !summary.unreadable && !summary.hasConflict;
    items.append(trash);
    return items;
}

// Any group other than tag gets the stack symbol, so a group added to the enum would take it
// without a compile error.
QString organizationGroupSymbol(JournalOrganization::Group group)
{
    return group == JournalOrganization::Group::tag ? QStringLiteral("tag")
                                                    : QStringLiteral("square.stack");
}

} // namespace brivalen
