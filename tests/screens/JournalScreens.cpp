/*
 * Builds the journal screens (entry detail, conflict, agenda and trash) and lists them with their
 * names and sizes. The entries shown are first written to the store of the app passed in the
 * context, then a view is opened on them and waited for until its content has arrived. That store
 * is shared from one screen to the next, so entries get fresh ids and the trash is filled once.
 * Views need a sync control at construction and must not outlive it, so each one's control ends up
 * owned by the widget that is returned.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/journal/JournalAgendaNavigation.h"
#include "app/journal/JournalConflictView.h"
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/journal/JournalTrashHalf.h"
#include "app/journal/TrashView.h"
#include "app/library/LibraryView.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/support/TestDates.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen::screens {

namespace {

using test::utc;

// Returns a 960 by 640 JPEG with a diagonal gradient and a translucent disc. The two colours are
// the sole difference between pictures, so swapping them, as the trash does for its second
// picture, gives another image.
QByteArray picture(QColor from, QColor to)
{
    QImage image(960, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 960, 640);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(700, 180), 90, 90);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

// Every screen owns its sync control: an offline one, as on a device without an account.
struct Owned {
    // Not freed through this struct: the owner passed to contextFor deletes it.
    OfflineSyncControl *sync;
    // Built on the sync control above, so a view using it must be gone before the owner is.
    JournalViewContext context;
};

// The owner is either the screen's own widget or, when the view is itself the screen, a bare
// QObject that is attached to the view afterwards.
Owned contextFor(ScreenContext &context, QObject *owner)
{
    auto *sync = new OfflineSyncControl(owner);
    return {sync, JournalViewContext{context.app.environment(), *sync, &context.app.vault(),
                                     &context.app.playback()}};
}

// One entry edited on two devices from the same first revision.
std::pair<JournalEntryFile, JournalEntryFile> conflicted(ScreenContext &context)
{
    const JournalEntryStore store = context.app.environment().journalStore();
    JournalEntry::Fields fields;
    // A new id on each call keeps the entries of the two conflict screens apart in the shared
    // vault.
    fields.id = QUuid::createUuid();
    fields.createdAt = utc(2025, 2, 14, 18, 30);
    fields.text = QStringLiteral("# Dîner au bord du lac\nNous avons pris la table près de la "
                                 "fenêtre.");
    fields.photo = picture(QColor(98, 82, 187), QColor(31, 111, 92));
    fields.place = JournalPlace{QStringLiteral("Annecy"), 45.9, 6.12};
    fields.organization =
        JournalOrganization::make({QStringLiteral("dîner")}, {QStringLiteral("Voyages")});
    const JournalEntryFile first = store.createEntry(fields);
    // The first version adds a sentence and keeps the photo, the place and the organization.
    JournalEntryContent portable{fields.text + QStringLiteral(" Le soleil se couchait."),
                                 fields.photo};
    portable.place = fields.place;
    portable.organization = fields.organization;
    // The second version rewrites the text with a note link and a task, adds a tag, and leaves out
    // the place and the second organization list. The two versions therefore differ in several
    // fields, while the photo stays the same.
    JournalEntryContent desk{
        QStringLiteral("# Dîner au bord du lac\nLa table près de la fenêtre, puis une promenade "
                       "sur le port, notée dans [[Carnet de voyage]].\n- [ ] Envoyer les "
                       "photos à Léa"),
        fields.photo};
    desk.organization =
        JournalOrganization::make({QStringLiteral("dîner"), QStringLiteral("lac")}, {});
    // Both updates start from the first revision and not from one another, which is what makes
    // them conflict. Passing the result of one to the other would give a plain sequence of edits.
    // The dates, 8:00 and 9:12, differ so that sorting by date has a definite order.
    return {store.updateEntry(first, portable, utc(2025, 2, 15, 8)),
            store.updateEntry(first, desk, utc(2025, 2, 15, 9, 12))};
}

QWidget *entryDetailConflict(ScreenContext &context)
{
    // Both versions are in the store by now; the detail view opens on the first, and the second is
    // there as its rival.
    const auto [portable, desk] = conflicted(context);
    auto *holder = new QWidget;
    holder->setWindowTitle(QStringLiteral("Souvenir"));
    const Owned owned = contextFor(context, holder);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new JournalEntryDetailView(
        owned.context, portable, [] {}, holder);
    layout->addWidget(view);
    holder->show();
    // The wait is entered only while loading is under way, since a loaded signal that has already
    // been sent would not come again.
    if (view->isLoading())
        waitFor(view, &JournalEntryDetailView::loaded);
    return holder;
}

// A note that links to another and is cited by a third, shown in the entry detail with its
// relations block.
QWidget *entryDetailRelations(ScreenContext &context)
{
    // Writes four notes in order of their links, because a link needs the id of a note that
    // exists: the garden first, then the meeting that links to it, then two notes that link to the
    // meeting. The meeting is the one displayed, so it has relations in both directions.
    const JournalEntryStore store = context.app.environment().journalStore();
    const auto note = [&](const QString &text, int day) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = utc(2025, 3, day, 9);
        fields.text = text;
        // Set even though it is empty: this field is what tells these notes from the other entries
        // created here, which leave it alone.
        fields.knowledge = JournalKnowledge();
        return store.createEntry(fields);
    };
    // QUuid writes braces around an id by default; they are left out so that the address ends in
    // the bare id.
    const auto link = [](const JournalEntryFile &file) {
        return QStringLiteral("brivalen://note/") + file.id.toString(QUuid::WithoutBraces);
    };
    const JournalEntryFile garden = note(QStringLiteral("# Jardin partagé\nLes parcelles du "
                                                        "printemps."),
                                         2);
    const JournalEntryFile meeting =
        note(QStringLiteral("# Réunion du conseil de quartier\nOn a parlé du [jardin partagé](") +
                 link(garden) + QStringLiteral(") et des pistes cyclables."),
             3);
    // The returned file is dropped here and for the next note, as nothing links to either of them.
    // This one has a very long title, to show how the relations cope with it.
    note(QStringLiteral("# Compte rendu de la longue réunion du conseil de quartier sur les "
                        "jardins partagés, les pistes cyclables et la fête de l’été\nVoir les "
                        "notes de [la réunion](") +
             link(meeting) + QStringLiteral(") : la fête aura lieu le 21 juin sur la place."),
         4);
    note(QStringLiteral("# Idées pour la fête\nReprendre [la réunion](") + link(meeting) +
             QStringLiteral(")."),
         5);
    // The notes were written straight to the store, so the models of the open windows are asked to
    // reload. Windows without a library view or a model are skipped.
    for (MainWindow *window : context.app.mainWindows())
        if (LibraryView *library = window->libraryView())
            if (LibraryModel *model = library->viewModel().model())
                model->reload();
    QEventLoop loop;
    // Polls every 50 ms until an empty search finds at least the four notes made above: with three
    // found the loop goes on, with four it ends. The test is "at least" because the shared vault
    // may hold other notes. The timer keeps ticking until the function returns, but quitting a
    // loop that has ended does nothing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (context.app.environment().searchNotes(QString()).size() >= 4)
            loop.quit();
    });
    poll.start(50);
    // Gives up after 20 seconds and shows the view with whatever the search knows by then.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();

    auto *holder = new QWidget;
    holder->setWindowTitle(QStringLiteral("Réunion du conseil de quartier"));
    auto *sync = new OfflineSyncControl(holder);
    // Taken from the app to keep its services, which contextFor does not fill in. The sync control
    // alone is replaced by the offline one that belongs to the holder.
    JournalViewContext viewContext = context.app.journalViewContext();
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new JournalEntryDetailView(
        JournalViewContext{viewContext.environment, *sync, viewContext.vault, viewContext.playback,
                           viewContext.services},
        meeting, [] {}, holder);
    layout->addWidget(view);
    holder->show();
    if (view->isLoading())
        waitFor(view, &JournalEntryDetailView::loaded);
    return holder;
}

QWidget *conflictView(ScreenContext &context)
{
    const auto [portable, desk] = conflicted(context);
    const JournalEntryStore store = context.app.environment().journalStore();
    // Each version pairs the file with its content read back from the store, so the view shows
    // what was really written.
    QList<JournalVersion> versions{{portable, store.load(portable)}, {desk, store.load(desk)}};
    sortVersionsByDate(versions);
    // The context must exist before the view, so the view cannot be the parent of the sync control
    // yet. This object holds it meanwhile and is then attached to the view. Children are deleted
    // after the view's own destructor has run, so the control is still there during it.
    auto *owner = new QObject;
    const Owned owned = contextFor(context, owner);
    auto *view = new JournalConflictView(owned.context, versions, [](const JournalEntryFile &) {});
    owner->setParent(view);
    // Made non-modal before being shown, so that it does not block input to the app's other
    // windows.
    view->setWindowModality(Qt::NonModal);
    view->show();
    return view;
}

QWidget *agenda(ScreenContext &, bool month)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new JournalAgendaNavigation(holder);
    // The marked days are relative to today, so the picture changes with the date of the run.
    const QDate today = QDate::currentDate();
    header->setSelectedDay(today.startOfDay());
    // Yesterday is in both lists, which covers a day that carries both marks; the others are in
    // one list each.
    header->setDays({today.addDays(-1), today.addDays(-3), today.addDays(2), today.addDays(-9)},
                    {today.addDays(-1), today.addDays(4)});
    header->setShowsMonth(month);
    layout->addWidget(header);
    // Takes up the spare height, so that the header stays at the top instead of being spread over
    // the screen.
    layout->addStretch(1);
    holder->show();
    return holder;
}

QWidget *journalTrash(ScreenContext &context)
{
    const JournalEntryStore store = context.app.environment().journalStore();
    // The screens share one vault: the two trashed entries are written once, for the first
    // screen of the trash.
    static bool seeded = false;
    // Reads the old value and sets the flag in one step: the first call gets false and writes the
    // entries, later calls get true and skip them. The flag lasts as long as the process, so it
    // relies on the vault lasting as long.
    if (!std::exchange(seeded, true)) {
        JournalEntry::Fields first;
        first.id = QUuid::createUuid();
        first.createdAt = utc(2025, 1, 12, 10);
        first.text = QStringLiteral("# Brouillon de lettre\nChère Léa, je repense souvent à notre "
                                    "été à Annecy.");
        first.organization = JournalOrganization::make({QStringLiteral("lettres")}, {});
        // The entry is created, then trashed at a date of its own: written on 12 January, trashed
        // on the 20th.
        store.trashEntry(store.createEntry(first), utc(2025, 1, 20));
        JournalEntry::Fields second;
        second.id = QUuid::createUuid();
        second.createdAt = utc(2025, 1, 8, 19);
        second.text = QStringLiteral("Coucher de soleil sur le port");
        second.photo = picture(QColor(251, 191, 36), QColor(180, 83, 9));
        // A second picture besides the main photo, so that the trash also shows an entry with
        // several.
        second.extraPhotos = QList<QByteArray>{picture(QColor(31, 111, 92), QColor(98, 82, 187))};
        store.trashEntry(store.createEntry(second), utc(2025, 1, 21));
    }

    auto *owner = new QObject;
    const Owned owned = contextFor(context, owner);
    auto *view =
        new TrashView(context.app.environment(), *owned.sync, journalTrashHalf(owned.context));
    owner->setParent(view);
    view->setWindowModality(Qt::NonModal);
    view->show();
    waitFor(view, &TrashView::journalPublished);
    // Looked up after the journal part is published. The section loads on its own, so it may need
    // a second wait; if there is none, the view is returned as it is.
    if (auto *section = view->findChild<JournalEntriesSection *>()) {
        if (section->isLoading())
            waitFor(section, &JournalEntriesSection::loaded);
        // Lets the pending layout and paint events run before the view is handed over.
        QCoreApplication::processEvents();
    }
    return view;
}

// The same trash, left open while the language is switched to English; French comes back with
// the screens that follow.
QWidget *journalTrashAfterSwitch(ScreenContext &context)
{
    // The view is complete before the language changes, so the screen shows texts updated in place
    // and not a view built in English. The way back to French is queued: it runs at the next turn
    // of the event loop after the view is destroyed, and a screen built before that turn would
    // still be in English.
    QWidget *view = journalTrash(context);
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    QCoreApplication::processEvents();
    // Once the view is gone: nothing of it is left to follow the language back.
    QObject::connect(
        view, &QObject::destroyed, qApp,
        [] { AppLanguageState::shared().setLanguage(QStringLiteral("fr")); }, Qt::QueuedConnection);
    return view;
}

} // namespace

// The two trash rows can run in either order, since whichever comes first writes the entries. The
// agenda rows use lambdas to fix the week or month flag, which the common builder signature has no
// room for.
QList<Screen> journalScreens()
{
    return {
        {QStringLiteral("journal-detail-conflict"), QSize(760, 980), entryDetailConflict},
        {QStringLiteral("journal-detail-relations"), QSize(560, 760), entryDetailRelations},
        {QStringLiteral("journal-conflict"), QSize(660, 620), conflictView},
        {QStringLiteral("journal-agenda-week"), QSize(760, 160),
         [](ScreenContext &context) { return agenda(context, false); }},
        {QStringLiteral("journal-agenda-month"), QSize(760, 460),
         [](ScreenContext &context) { return agenda(context, true); }},
        {QStringLiteral("journal-trash"), QSize(660, 760), journalTrash},
        {QStringLiteral("journal-trash-after-switch"), QSize(660, 760), journalTrashAfterSwitch},
    };
}

} // namespace brivalen::screens
