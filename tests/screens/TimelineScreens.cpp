/*
 * Builds the library's screens, from the whole window with its sidebar and timeline to its
 * dialogs, over one sample vault. Each builder calls fixture, directly or through columns, which
 * writes memos and a draft to disk once per process but makes a new view model and new in-memory
 * summaries every time. The summaries are then handed to the view model as if a journal reload had
 * found them, and the state is set before the widget is made from it. The view model hangs on an
 * owner object that ends up as a child of the returned widget, except for the page menu, whose
 * window is deleted once its picture is made.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/library/JournalStatisticsSheet.h"
#include "app/library/LibraryBackgroundRefresh.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryMenuItem.h"
#include "app/library/LibrarySheets.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "app/shell/BrivalenApp.h"
#include "core/foundation/Scheduler.h"
#include "core/notes/JournalDraftStore.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace brivalen::screens {

namespace {

QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
}

// The number is padded with zeros to the twelve digits of the last group: 101 gives
// 00000000-0000-4000-8000-000000000101. The same number always gives the same id, so the screens
// can name a folder or a page by its number alone.
QUuid numbered(int number)
{
    return QUuid(
        QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
}

// Makes a summary in memory only; no entry file is written. The folders list is the path to the
// note from the outermost folder inwards, and is empty for a note at the top level.
JournalSummary note(int number, JournalDocument::Kind kind, const QDateTime &createdAt,
                    const QString &text, const QList<QUuid> &folders = {})
{
    JournalSummary summary;
    summary.file.id = numbered(number);
    // The number is filled up on the left to 64 characters, so note 1 gets 63 times "d" and then
    // "1". Distinct numbers thus keep distinct digests and file names.
    summary.file.digest = QString::number(number).rightJustified(64, QLatin1Char('d'));
    summary.file.filename = summary.file.id.toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                            summary.file.digest + QStringLiteral(".entry");
    // Folders and pages share the second directory; only journal entries go to the first.
    summary.file.directory = kind == JournalDocument::Kind::journal ? QStringLiteral("journal/2025")
                                                                    : QStringLiteral("pages/a");
    summary.createdAt = createdAt;
    summary.text = text;
    summary.document = JournalDocument{kind, folders, std::nullopt};
    return summary;
}

void addTimelineMemo(ScreenContext &context, const QDateTime &createdAt, const QString &title,
                     const QStringList &tags)
{
    // The id is made from the creation time, so each memo needs a time of its own; the fixture
    // sets its two memos two days apart.
    const MemoID id(createdAt);
    MemoMetadata metadata;
    metadata.id = id;
    metadata.createdAt = createdAt;
    // The length is stated here, 95,000 ms or 1 min 35 s, and not measured: the audio file written
    // below is 1024 filler bytes and holds no sound.
    metadata.durationMs = 95000;
    metadata.audio = AudioDescriptor{VaultLayout::audioFileName(id, createdAt, false),
                                     QStringLiteral("aac-lc"),
                                     48000,
                                     1,
                                     96000,
                                     744000,
                                     QString(64, QLatin1Char('a'))};
    metadata.title = title;
    metadata.tags = tags;
    metadata.origin = Origin{QStringLiteral("portable"), QStringLiteral("1.0.0")};
    metadata.updatedAt = FieldTimestamps::uniform(createdAt);
    const QString audio = context.temporaryFolder + QStringLiteral("/") + id.rawValue();
    test::writeFile(audio, QByteArray(1024, 'a'));
    context.app.environment().store().insert(audio, metadata);
}

// A window state over the fixture vault: a few memos, entries, pages in nested folders, one
// anniversary and one draft.
struct Fixture {
    // The three pointers are borrowed. The view model belongs to the owner given to fixture, and
    // the other two are obtained from it, so none may be used once that owner is deleted.
    LibraryViewModel *viewModel;
    LibraryWindowModel *window;
    LibraryModel *model;
    QList<JournalSummary> summaries;
};

// Needs an owner that lives as long as the returned pointers are used, since the view model and
// its sync control become its children.
Fixture fixture(ScreenContext &context, QObject *owner)
{
    // The memos and the draft stay in the vault from one screen to the next, so they are written
    // on the first call only; a second round would show them twice.
    static bool filled = false;
    // The dates are counted from the present, so that "yesterday" or "two years ago" stays true
    // whenever the screens are made.
    const QDateTime now = QDateTime::currentDateTime();
    if (!filled) {
        filled = true;
        addTimelineMemo(context, now.addDays(-1), QStringLiteral("Idée pour le jardin"),
                        {QStringLiteral("maison")});
        addTimelineMemo(context, now.addDays(-3), QStringLiteral("Appel avec Camille"),
                        {QStringLiteral("famille"), QStringLiteral("maison")});
        // The drafts lie beside the vault, not in it: a root of /x/Vault gives /x/JournalDrafts.
        const QString drafts = QFileInfo(context.app.environment().layout().root())
                                   .dir()
                                   .filePath(QStringLiteral("JournalDrafts"));
        const QUuid id = QUuid::createUuid();
        JournalDraft::Fields fields;
        fields.id = id;
        fields.createdAt = now;
        fields.text = QStringLiteral("# Week-end à Lisbonne\nLe tram 28, les azulejos…");
        // The store is opened with the id that the draft itself carries; the two have to agree.
        JournalDraftStore(drafts, id).save(JournalDraft::make(fields), std::nullopt);
    }
    auto *sync = new OfflineSyncControl(owner);
    BrivalenApp &app = context.app;
    LibraryViewModel::Services services;
    services.environment = &app.environment();
    services.vault = &app.vault();
    services.sync = sync;
    services.scheduler = &TimerScheduler::shared();
    services.makeFinalizer = [&app] { return app.recordingFinalizer(); };
    auto *viewModel = new LibraryViewModel(std::move(services), owner);
    // The library is started before its model is asked for, as the pointer is used at once for the
    // reload.
    viewModel->startLibrary();
    LibraryModel *model = viewModel->model();
    model->reload();
    LibraryWindowModel *window = &viewModel->windowModel();

    QList<JournalSummary> summaries;
    const QUuid travels = numbered(100);
    const QUuid portugal = numbered(101);
    summaries.append(note(100, JournalDocument::Kind::folder, now, QStringLiteral("Voyages")));
    // "Portugal" lies in "Voyages", so its folder list holds the id of "Voyages". The two pages
    // further down carry both ids, outermost first.
    summaries.append(
        note(101, JournalDocument::Kind::folder, now, QStringLiteral("Portugal"), {travels}));
    summaries.append(note(102, JournalDocument::Kind::folder, now, QStringLiteral("Maison")));
    summaries.append(note(1, JournalDocument::Kind::journal, now.addDays(-2),
                          QStringLiteral("Marché du matin\nDes fraises, enfin.")));
    JournalSummary tagged = note(2, JournalDocument::Kind::journal, now.addDays(-1),
                                 QStringLiteral("Soirée chez Léa\nUn dîner très réussi."));
    // This is the one summary with tags, a place and audio, which the filter and the places dialog
    // can draw on.
    tagged.organization =
        JournalOrganization::make({QStringLiteral("amis")}, {QStringLiteral("Été")});
    tagged.place = JournalPlace{QStringLiteral("Lyon, Croix-Rousse"), 45.774, 4.832};
    tagged.hasAudio = true;
    summaries.append(tagged);
    // Two years back to the day: this entry is the anniversary.
    summaries.append(note(3, JournalDocument::Kind::journal, now.addYears(-2),
                          QStringLiteral("Premier jour au nouveau travail")));
    summaries.append(note(4, JournalDocument::Kind::page, now.addDays(-10),
                          QStringLiteral("Itinéraire Lisbonne"), {travels, portugal}));
    summaries.append(note(5, JournalDocument::Kind::page, now.addDays(-12),
                          QStringLiteral("Liste pour Porto"), {travels, portugal}));
    // With no folder given, "Recettes" sits at the top level, where the sidebar's insertion line
    // points.
    summaries.append(
        note(6, JournalDocument::Kind::page, now.addDays(-40), QStringLiteral("Recettes")));
    return {viewModel, window, model, summaries};
}

// The whole window, after the setup has brought its state where the screen wants it.
QWidget *columns(ScreenContext &context, bool load,
                 const std::function<void(LibraryWindowState &, LibraryModel *)> &setUp)
{
    // The view model needs an owner before the widget exists, so the owner starts without a parent
    // and is handed to the widget afterwards. It is then deleted with the widget, after the
    // widget's own destructor has run.
    auto *owner = new QObject;
    Fixture made = fixture(context, owner);
    // The summaries go in before the setup, which may look entries up in the state. Without them
    // the window stays as it is before the journal has been read.
    if (load)
        made.viewModel->backgroundRefresh().applyJournalReload(made.summaries, {});
    made.window->change(setUp);
    auto *widget = new LibraryColumns(*made.window, LibraryDetailFactory{});
    owner->setParent(widget);
    // Let the draft previews arrive.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    return widget;
}

QWidget *home(ScreenContext &context)
{
    return columns(context, true, [](LibraryWindowState &, LibraryModel *) {});
}

QWidget *libraryAgenda(ScreenContext &context)
{
    return columns(context, true, [](LibraryWindowState &state, LibraryModel *model) {
        state.selectSidebarItem(SidebarItem::agenda(), model);
    });
}

// The sidebar while a page is dragged over the tree: the folder "Portugal" takes it (tinted), or
// the insertion line before "Recettes".
QWidget *sidebarDrop(ScreenContext &context, bool inside)
{
    // Done without columns, because the drop targets belong to the view model's own state, which
    // the setup function there does not receive.
    auto *owner = new QObject;
    Fixture made = fixture(context, owner);
    made.viewModel->backgroundRefresh().applyJournalReload(made.summaries, {});
    made.viewModel->update([inside](LibraryViewModel::State &state) {
        // "Voyages" has to be open for "Portugal" to be visible as a target. A folder is targeted
        // by its whole path, while the insertion names the row it goes before and leaves its first
        // value empty, as "Recettes" has no folder.
        state.expandedFolders = {numbered(100), numbered(101)};
        if (inside)
            state.targetedFolder = QList<QUuid>{numbered(100), numbered(101)};
        else
            state.targetedInsertion = LibraryViewModel::InsertionTarget{{}, numbered(6)};
    });
    auto *widget = new LibraryColumns(*made.window, LibraryDetailFactory{});
    owner->setParent(widget);
    return widget;
}

// The agenda after the date navigation went one week on: the strip, the date and the day-page
// button of that day.
QWidget *agendaNextWeek(ScreenContext &context)
{
    QWidget *widget = columns(context, true, [](LibraryWindowState &state, LibraryModel *model) {
        state.selectSidebarItem(SidebarItem::agenda(), model);
    });
    // The step is made by pressing the real button, so the navigation itself is exercised rather
    // than a date set in the state.
    if (auto *next = widget->findChild<QToolButton *>(QStringLiteral("journal.calendar.next")))
        next->click();
    return widget;
}

QWidget *nestedFolder(ScreenContext &context)
{
    return columns(context, true, [](LibraryWindowState &state, LibraryModel *model) {
        state.expandedFolders.insert(numbered(100));
        state.selectSidebarItem(SidebarItem::folder({numbered(100), numbered(101)}), model);
        // Counted from zero in the order the fixture appends its summaries, 6 is "Itinéraire
        // Lisbonne", a page of the folder just selected. A summary added before it in the fixture
        // would shift this index.
        state.openPage(state.journalSummaries.at(6).file);
    });
}

QWidget *filteredEmpty(ScreenContext &context)
{
    return columns(context, true, [](LibraryWindowState &state, LibraryModel *model) {
        // Only the entry "Soirée chez Léa" carries the tag "amis"; the two voice memos have
        // "maison" and "famille". Tag and voice scope together are meant to leave the list empty.
        state.showOrganizationFilter(QStringLiteral("amis"), std::nullopt, model);
        state.period = JournalPeriod::week;
        state.scope = JournalScope::voice;
    });
}

QWidget *loading(ScreenContext &context)
{
    return columns(context, false, [](LibraryWindowState &, LibraryModel *) {});
}

// Chooses the dialog by number: 0 for the statistics, 1 for the drafts, 2 for the tags, and any
// other value for the places.
QWidget *sheet(ScreenContext &context, int which)
{
    auto *owner = new QObject;
    Fixture made = fixture(context, owner);
    made.viewModel->backgroundRefresh().applyJournalReload(made.summaries, {});
    QDialog *dialog = nullptr;
    switch (which) {
    case 0: {
        // The journal's files as the reload saw them: the figures are current.
        QStringList names;
        for (const JournalEntryFile &file : made.model->journalFiles())
            names.append(file.filename);
        made.viewModel->backgroundRefresh().applyJournalReload(made.summaries, names);
        auto *statistics = new JournalStatisticsSheet;
        // The content is worked out from the view model at this moment, so it has to follow the
        // second reload, which supplies the file names that the first one left empty.
        statistics->setContent(JournalStatisticsSheet::contentOf(*made.viewModel));
        dialog = statistics;
        break;
    }
    case 1: {
        made.window->drafts().reload();
        // Gives the drafts half a second of event loop to be read before the dialog is built.
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        dialog = new LibraryDraftsSheet(*made.window);
        break;
    }
    case 2:
        // This dialog gets its lists directly and takes nothing from the fixture, which only has
        // to be released with it.
        dialog = new JournalOrganizationManager(
            {QStringLiteral("amis"), QStringLiteral("famille"), QStringLiteral("maison")},
            {QStringLiteral("Été")}, true, {});
        break;
    default:
        dialog = new LibraryPlacesSheet(*made.window);
        break;
    }
    owner->setParent(dialog);
    return dialog;
}

// The columns at their screen size, their rows laid out, for a screen that points at one row.
LibraryColumns *
laidOutColumns(ScreenContext &context,
               const std::function<void(LibraryWindowState &, LibraryModel *)> &setUp)
{
    // The cast holds because columns creates a LibraryColumns and returns it as a plain QWidget;
    // it has to change if that does.
    auto *laid = static_cast<LibraryColumns *>(columns(context, true, setUp));
    // The same size as in the list of screens below, so that the row positions found here still
    // fit the picture.
    laid->resize(1150, 780);
    laid->show();
    shownOrFail(QTest::qWaitForWindowExposed(laid), "its window");
    QCoreApplication::processEvents();
    return laid;
}

// The menu of the page row "Itinéraire Lisbonne" of the timeline, open over the window.
QWidget *timelinePageMenu(ScreenContext &context)
{
    LibraryColumns *laid = laidOutColumns(context, [](LibraryWindowState &, LibraryModel *) {});
    LibraryTimelineView *timeline = laid->timeline();
    QListView *list = timeline->list();
    const QList<LibraryTimelineModel::Row> &rows = timeline->listModel().rows();
    // The menu is a child of the window and is deleted with it. If no row matches, it stays empty
    // and is not opened.
    auto *menu = new QMenu(laid);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const LibraryTimelineModel::Row &row = rows.at(i);
        // The tests run from left to right: the item is known to exist before it is asked whether
        // it is written, and to be written before its summary is read. Of the three pages, only
        // note 4 begins with "Itinéraire".
        if (row.kind != LibraryTimelineModel::RowKind::page || !row.item ||
            !row.item->isWritten() ||
            !row.item->summary().text.startsWith(QStringLiteral("Itinéraire")))
            continue;
        const QModelIndex index = timeline->listModel().index(int(i));
        // The row is scrolled into view first, because visualRect gives its place as it is now and
        // the menu opens at that point. popup returns at once, unlike exec, so the picture can be
        // taken while the menu is open.
        list->scrollTo(index, QAbstractItemView::PositionAtTop);
        fillLibraryMenu(menu, timeline->rowMenu(index), laid->palette().color(QPalette::Text));
        menu->popup(list->viewport()->mapToGlobal(list->visualRect(index).center()));
        break;
    }
    QWidget *shown = pictureWithMenu(laid, menu);
    // The window goes only after the picture has been made from it and its menu; what is returned
    // is the picture's own widget.
    laid->close();
    delete laid;
    return shown;
}

// The pointer over the folder "Voyages" of the sidebar: its options button shows at the row's end.
QWidget *sidebarRowOptions(ScreenContext &context)
{
    LibraryColumns *laid = laidOutColumns(context, [](LibraryWindowState &state, LibraryModel *) {
        state.expandedFolders.insert(numbered(100));
    });
    LibrarySidebarView *sidebar = laid->sidebar();
    QTreeView *tree = sidebar->tree();
    const QModelIndex row = sidebar->sidebarModel().indexOf(SidebarItem::folder({numbered(100)}));
    const QPointF at = tree->visualRect(row).center();
    // A move with no button held is a plain hover. It is sent to the viewport, where item views
    // receive their mouse events, and sendEvent delivers it before returning; the real pointer
    // does not move.
    QMouseEvent move(QEvent::MouseMove, at, tree->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    return laid;
}

} // namespace

QList<Screen> timelineScreens()
{
    // The builders that take a second argument are wrapped in lambdas, since an entry is called
    // with the context alone.
    return {
        {QStringLiteral("library-home"), QSize(1150, 780), home},
        {QStringLiteral("library-agenda"), QSize(1150, 780), libraryAgenda},
        {QStringLiteral("library-agenda-next-week"), QSize(1150, 780), agendaNextWeek},
        {QStringLiteral("library-sidebar-drop-folder"), QSize(1150, 780),
         [](ScreenContext &c) { return sidebarDrop(c, true); }},
        {QStringLiteral("library-sidebar-drop-line"), QSize(1150, 780),
         [](ScreenContext &c) { return sidebarDrop(c, false); }},
        {QStringLiteral("library-folder"), QSize(1150, 780), nestedFolder},
        {QStringLiteral("library-filtered-empty"), QSize(1150, 780), filteredEmpty},
        {QStringLiteral("library-page-menu"), QSize(1150, 780), timelinePageMenu},
        {QStringLiteral("library-sidebar-options"), QSize(1150, 780), sidebarRowOptions},
        {QStringLiteral("library-loading"), QSize(1150, 780), loading},
        {QStringLiteral("library-statistics"), QSize(660, 620),
         [](ScreenContext &c) { return sheet(c, 0); }},
        {QStringLiteral("library-drafts"), QSize(760, 560),
         [](ScreenContext &c) { return sheet(c, 1); }},
        {QStringLiteral("library-tags"), QSize(660, 620),
         [](ScreenContext &c) { return sheet(c, 2); }},
        {QStringLiteral("library-places"), QSize(520, 480),
         [](ScreenContext &c) { return sheet(c, 3); }},
    };
}

} // namespace brivalen::screens
