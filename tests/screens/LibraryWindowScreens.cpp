#include "tests/screens/ScreenCatalog.h"

#include "app/compose/JournalComposeView.h"
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/JournalTrashHalf.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace brivalen::screens {

namespace {

using test::utc;

// Runs the event loop until the window's library is loaded, at most a few seconds.
void waitUntilLoaded(LibraryViewModel &model)
{
    QElapsedTimer timer;
    timer.start();
    while ((!model.model() || model.model()->isLoading()) && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

void addMemo(AppEnvironment &environment, const QString &scratch, const QDateTime &createdAt,
             const QString &title, qint64 durationMs)
{
    const MemoID id(createdAt);
    MemoMetadata metadata;
    metadata.id = id;
    metadata.createdAt = createdAt;
    metadata.durationMs = durationMs;
    metadata.audio = AudioDescriptor{VaultLayout::audioFileName(id, createdAt, false),
                                     QStringLiteral("aac-lc"),
                                     48000,
                                     1,
                                     96000,
                                     744000,
                                     QString(64, QLatin1Char('a'))};
    metadata.title = title;
    metadata.origin = Origin{QStringLiteral("portable"), QStringLiteral("1.0.0")};
    metadata.updatedAt = FieldTimestamps::uniform(createdAt);
    const QString audio = scratch + QStringLiteral("/") + id.rawValue();
    test::writeFile(audio, QByteArray(1024, 'a'));
    environment.store().insert(audio, metadata);
}

// The sync control of a screen: paired or not, in the phase the screen shows.
class ScreenSync final : public SyncControl {
public:
    void noteLocalChange(const std::optional<MemoID> &) override {}
    qint64 vaultRevision() const override { return 0; }
    std::optional<MemoBackupStatus> backupStatus(const Memo &) const override
    {
        return m_phase.kind == SyncPhase::Kind::unpaired
                   ? std::nullopt
                   : std::optional<MemoBackupStatus>(MemoBackupStatus::saved);
    }
    SyncPhase phase() const override { return m_phase; }
    void setPhase(const SyncPhase &phase)
    {
        m_phase = phase;
        Q_EMIT phaseChanged();
    }

private:
    SyncPhase m_phase;
};

// A library window of its own over a fresh vault in the scratch folder, with the given memos.
class ScreenWindow : public QObject {
public:
    ScreenWindow(ScreenContext &context, const QString &name,
                 const QList<std::pair<QString, QDateTime>> &memos)
    {
        const QString folder = context.temporaryFolder + QStringLiteral("/window-") + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        m_environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{folder + QStringLiteral("/Brivalen"),
                                    folder + QStringLiteral("/tmp")},
            AppSettings::shared(), std::make_shared<PosixFileSystem>(),
            std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>());
        int minutes = 62;
        for (const auto &[title, date] : memos)
            addMemo(*m_environment, folder, date, title, (minutes += 47) * 1000);
        m_vault = std::make_unique<VaultIdentity>(
            VaultSettingsStore(m_environment->layout(), m_environment->fileSystem()),
            m_environment->clock());
        BrivalenApp &app = context.app;
        LibraryViewModel::Services services;
        services.environment = m_environment.get();
        services.vault = m_vault.get();
        services.sync = &m_sync;
        services.commands = &m_commands;
        services.settingsRoute = &m_route;
        services.scheduler = &TimerScheduler::shared();
        services.makeFinalizer = [this, &app] {
            return RecordingFinalizer(m_environment->layout(), m_environment->store(),
                                      m_environment->scanner(), m_environment->metadataFactory(),
                                      app.audioTranscoder());
        };
        m_model = new LibraryViewModel(std::move(services), this);
        LibraryViewModel::Providers providers;
        providers.summaryMaker =
            JournalKnowledgeIndex::storeSummaries(m_environment->journalStore(), nullptr);
        m_model->setProviders(std::move(providers));
        LibraryView::Hosts hosts;
        hosts.detail = app.detailFactory();
        hosts.memoDetail = app.memoDetailServices();
        // The composer of this window writes into this window's vault.
        hosts.detail.composer = [this](JournalComposeModel::Request request,
                                       JournalComposeModel::Callbacks callbacks) -> QWidget * {
            return new JournalComposeView(
                {m_environment.get(), m_vault.get(), &m_sync, nullptr, m_scheduler},
                std::move(request), std::move(callbacks));
        };
        hosts.trashJournal = journalTrashHalf(
            JournalViewContext{*m_environment, m_sync, m_vault.get(), &app.playback()});
        m_view = new LibraryView(*m_model, std::move(hosts));
        auto *main = new MainWindow(app.menus(), app.appLock());
        main->setLibraryView(m_view);
        m_main = main;
    }

    MainWindow *window() const { return m_main; }
    LibraryViewModel &model() const { return *m_model; }
    LibraryView &view() const { return *m_view; }
    AppEnvironment &environment() const { return *m_environment; }

private:
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<VaultIdentity> m_vault;
    ScreenSync m_sync;
    std::shared_ptr<Scheduler> m_scheduler = std::make_shared<TimerScheduler>();
    AppCommands m_commands;
    SettingsRoute m_route;
    LibraryViewModel *m_model = nullptr;
    LibraryView *m_view = nullptr;
    MainWindow *m_main = nullptr;
};

// The main window of a screen: owned by a holder that the grabbed window deletes with itself.
MainWindow *openWindow(ScreenContext &context, const QString &name,
                       const QList<std::pair<QString, QDateTime>> &memos,
                       const std::function<void(ScreenWindow &)> &prepare = {})
{
    auto *holder = new ScreenWindow(context, name, memos);
    MainWindow *window = holder->window();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(window, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window->show();
    waitUntilLoaded(holder->model());
    if (prepare)
        prepare(*holder);
    QCoreApplication::processEvents();
    return window;
}

const QList<std::pair<QString, QDateTime>> &sampleMemos()
{
    static const QList<std::pair<QString, QDateTime>> memos = {
        {QStringLiteral("Dîner chez Léa"), utc(2025, 2, 14, 18, 30)},
        {QStringLiteral("Idées pour le jardin"), utc(2025, 2, 16, 9, 5)},
        {QString(), utc(2025, 2, 18, 7, 45)},
        {QStringLiteral("Premiers mots de Jules"), utc(2025, 3, 2, 17, 20)},
    };
    return memos;
}

// Runs the event loop until the condition holds, at most a few seconds.
void waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

JournalEntryFile writeDocument(AppEnvironment &environment, JournalDocument::Kind kind,
                               const QString &text, const QDateTime &createdAt,
                               const QList<QUuid> &folders = {})
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = createdAt;
    fields.text = text;
    fields.document = JournalDocument{kind, folders, std::nullopt};
    return environment.journalStore().createEntry(fields);
}

// Folders, pages and journal entries beside the memos; the page to open comes back.
JournalEntryFile addJournal(ScreenWindow &window)
{
    using Kind = JournalDocument::Kind;
    AppEnvironment &environment = window.environment();
    const QDateTime now = environment.clock()->now();
    const JournalEntryFile travels =
        writeDocument(environment, Kind::folder, QStringLiteral("Voyages"), now.addDays(-30));
    const JournalEntryFile portugal = writeDocument(
        environment, Kind::folder, QStringLiteral("Portugal"), now.addDays(-30), {travels.id});
    writeDocument(environment, Kind::folder, QStringLiteral("Maison"), now.addDays(-20));
    const JournalEntryFile itinerary = writeDocument(
        environment, Kind::page,
        QStringLiteral("# Itinéraire Lisbonne\n\n- Jour 1 : Alfama et le tram 28\n- Jour 2 : "
                       "Belém, les pastéis\n- Jour 3 : Sintra\n\nRéserver le train de retour "
                       "avant vendredi."),
        now.addDays(-10), {travels.id, portugal.id});
    writeDocument(environment, Kind::page, QStringLiteral("Liste pour Porto"), now.addDays(-12),
                  {travels.id, portugal.id});
    writeDocument(environment, Kind::page, QStringLiteral("Recettes de saison"), now.addDays(-40));
    writeDocument(environment, Kind::journal,
                  QStringLiteral("Marché du matin\nDes fraises, enfin."), now.addSecs(-3600));
    writeDocument(environment, Kind::journal,
                  QStringLiteral("Soirée chez Léa\nUn dîner très réussi."), now.addDays(-2));
    window.model().model()->reload();
    waitUntil([&] { return window.model().state().journalSummaries.size() == 8; });
    return itinerary;
}

QWidget *emptyWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("empty"), {});
}

// An entry edited on two devices from the same revision: two current versions.
void addConcurrentVersions(ScreenWindow &window)
{
    AppEnvironment &environment = window.environment();
    const QDateTime now = environment.clock()->now();
    const QString text = QStringLiteral("Pique-nique au parc\nDes cerises et un peu de pluie.");
    const JournalEntryFile first =
        writeDocument(environment, JournalDocument::Kind::journal, text, now.addDays(-1));
    const JournalEntryStore store = environment.journalStore();
    JournalEntryContent laptop{text};
    laptop.place = JournalPlace{QStringLiteral("Parc de la Tête d'Or"), std::nullopt, std::nullopt};
    store.updateEntry(first, laptop, now.addSecs(-7200));
    JournalEntryContent phone{text + QStringLiteral(" Rentrés à vélo.")};
    store.updateEntry(first, phone, now.addSecs(-5400));
    const qsizetype before = window.model().state().journalSummaries.size();
    window.model().model()->reload();
    waitUntil([&] { return window.model().state().journalSummaries.size() == before + 2; });
}

QWidget *populatedWindow(ScreenContext &context)
{
    return openWindow(
        context, QStringLiteral("populated"), sampleMemos(), [](ScreenWindow &window) {
            addJournal(window);
            addConcurrentVersions(window);
            const QList<Memo> memos = window.model().model()->memos();
            if (memos.isEmpty())
                return;
            // A page citing the memo shown: the memo lists it.
            const MemoID shown = memos.constFirst().metadata.id;
            writeDocument(window.environment(), JournalDocument::Kind::page,
                          QStringLiteral("# Menus de la semaine\n\nRéécouter "
                                         "[le mémo](%1).")
                              .arg(JournalMemoLink::url(shown)),
                          window.environment().clock()->now().addDays(-3));
            window.model().model()->reload();
            waitUntil([&] {
                for (const JournalSummary &note : window.environment().searchNotes(QString()))
                    if (note.memoTargets.contains(shown))
                        return true;
                return false;
            });
            window.model().openMemo(memos.constFirst());
        });
}

QWidget *pageWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("page"), sampleMemos(), [](ScreenWindow &window) {
        const JournalEntryFile page = addJournal(window);
        window.model().openPage(page);
        auto *composer =
            qobject_cast<JournalComposeView *>(window.view().columns()->detailWidget());
        waitUntil([&] { return composer && composer->model().draftReady(); });
    });
}

// The pages section at the top level, or inside the folder "Voyages › Portugal": the header at the
// top of the column, the placeholder below it.
QWidget *pagesWindow(ScreenContext &context, bool inFolder)
{
    return openWindow(
        context, inFolder ? QStringLiteral("folder") : QStringLiteral("pages"), sampleMemos(),
        [inFolder](ScreenWindow &window) {
            const JournalEntryFile page = addJournal(window);
            const auto document = window.environment().journalStore().load(page).document;
            const QList<QUuid> path = inFolder && document ? document->folders : QList<QUuid>{};
            window.model().update([&](LibraryViewModel::State &s) {
                s.selectSection(WorkspaceSection::pages, path, window.model().model());
            });
        });
}

// Pages whose text opens with code, a break, a link definition, a list and a table, on the
// timeline: the sidebar and the cards name each by its readable title.
QWidget *pageTitlesWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("page-titles"), {}, [](ScreenWindow &window) {
        AppEnvironment &environment = window.environment();
        const QDateTime now = environment.clock()->now();
        const QStringList texts = {
            QStringLiteral("```python\nprint('É')\n```\n\nLe script du rangement."),
            QStringLiteral("***\n\nAprès la ligne étoilée."),
            QStringLiteral("[réf]: https://exemple.org\n\nVoir [réf]."),
            QStringLiteral("- premier élément\n- second élément"),
            QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"),
        };
        for (qsizetype i = 0; i < texts.size(); ++i)
            writeDocument(environment, JournalDocument::Kind::page, texts.at(i),
                          now.addDays(-1 - i));
        window.model().model()->reload();
        waitUntil([&] { return window.model().state().journalSummaries.size() == texts.size(); });
        window.model().update([&](LibraryViewModel::State &s) {
            s.selectSection(WorkspaceSection::all, {}, window.model().model());
        });
    });
}

QWidget *composerWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("composer"), sampleMemos(), [](ScreenWindow &window) {
        addJournal(window);
        window.model().perform(AppCommands::Action::write);
        auto *composer =
            qobject_cast<JournalComposeView *>(window.view().columns()->detailWidget());
        waitUntil([&] { return composer && composer->model().draftReady(); });
    });
}

// The window with its composer, made in the other appearance and switched to this one while
// shown: what it draws must be the same as a window made in this one.
QWidget *switchedWindow(ScreenContext &context)
{
    const QString key = QLatin1String(AppSettings::appearance);
    const QString shown = AppSettings::shared().string(key, QStringLiteral("light"));
    AppSettings::shared().setValue(key, shown == QStringLiteral("dark") ? QStringLiteral("light")
                                                                        : QStringLiteral("dark"));
    QWidget *window = composerWindow(context);
    AppSettings::shared().setValue(key, shown);
    QCoreApplication::processEvents();
    return window;
}

// The trash sheet of a window; the window goes with the sheet.
QWidget *trashWindow(ScreenContext &context)
{
    QDialog *trash = nullptr;
    MainWindow *main =
        openWindow(context, QStringLiteral("trash"), sampleMemos(), [&](ScreenWindow &window) {
            AppEnvironment &environment = window.environment();
            const QDateTime now = environment.clock()->now();
            const JournalEntryStore store = environment.journalStore();
            store.trashEntry(writeDocument(environment, JournalDocument::Kind::journal,
                                           QStringLiteral("Brouillon de lettre à Camille"),
                                           now.addDays(-6)),
                             now);
            store.trashEntry(writeDocument(environment, JournalDocument::Kind::page,
                                           QStringLiteral("Vieille liste de courses"),
                                           now.addDays(-20)),
                             now);
            window.model().perform(AppCommands::Action::trash);
            QDialog *sheet = window.view().presentedSheet(LibraryView::Sheet::trash);
            waitUntil([&] {
                auto *section = sheet ? sheet->findChild<JournalEntriesSection *>() : nullptr;
                return section && !section->isLoading();
            });
            trash = sheet;
        });
    if (!trash)
        return main;
    QObject::connect(trash, &QObject::destroyed, main, &QObject::deleteLater);
    return trash;
}

QWidget *noticeWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("notice"), sampleMemos(), [](ScreenWindow &window) {
        window.model().showNotice(QStringLiteral("Déplacé dans le dossier choisi."), [] {});
    });
}

void setSyncPhase(LibraryViewModel &model, const SyncPhase &phase)
{
    static_cast<ScreenSync *>(model.services().sync)->setPhase(phase);
}

// The window with one of its toolbar menus open: the menu is a window of its own, drawn over the
// window's picture where it opened.
QWidget *windowWithMenu(MainWindow *window, const QString &button)
{
    auto *opener = window->findChild<QToolButton *>(button);
    QMenu *menu = opener->menu();
    menu->popup(
        opener->mapToGlobal(QPoint(opener->width() - menu->sizeHint().width(), opener->height())));
    shownOrFail(QTest::qWaitForWindowExposed(menu), "its menu");
    // The menu fills itself as it opens: its right edge goes under the button's once its size is
    // known.
    menu->move(opener->mapToGlobal(QPoint(opener->width() - menu->width(), opener->height())));
    QWidget *shown = pictureWithMenu(window, menu);
    window->close();
    delete window;
    return shown;
}

void pagesWithLabels(LibraryViewModel &model)
{
    const JournalEntryStore store = model.environment().journalStore();
    const QList<std::tuple<QString, QStringList, QStringList>> pages = {
        {QStringLiteral("Lisbonne en mars"),
         {QStringLiteral("voyage"), QStringLiteral("amis")},
         {QStringLiteral("Été 2025")}},
        {QStringLiteral("Tarte aux pommes"),
         {QStringLiteral("cuisine")},
         {QStringLiteral("Recettes")}},
        {QStringLiteral("Premiers pas au jardin"), {QStringLiteral("jardin")}, {}},
    };
    int day = 1;
    for (const auto &[text, tags, collections] : pages) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = utc(2025, 3, day++, 9);
        fields.text = text;
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        fields.organization = JournalOrganization::make(tags, collections);
        store.createEntry(fields);
    }
    model.model()->reload();
    QElapsedTimer timer;
    timer.start();
    while (model.state().journalSummaries.size() < pages.size() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

QWidget *moreMenu(ScreenContext &context)
{
    MainWindow *window =
        openWindow(context, QStringLiteral("more"), sampleMemos(), [](ScreenWindow &screen) {
            screen.model().selectSection(LibraryViewModel::WorkspaceSection::journal);
        });
    return windowWithMenu(window, QStringLiteral("journal.more"));
}

QWidget *syncMenu(ScreenContext &context)
{
    MainWindow *window =
        openWindow(context, QStringLiteral("sync-menu"), sampleMemos(), [](ScreenWindow &screen) {
            setSyncPhase(screen.model(),
                         {SyncPhase::Kind::failed, QStringLiteral("Délai dépassé")});
        });
    return windowWithMenu(window, QStringLiteral("journal.sync"));
}

QWidget *filterMenu(ScreenContext &context)
{
    MainWindow *window =
        openWindow(context, QStringLiteral("filters"), sampleMemos(), [](ScreenWindow &screen) {
            pagesWithLabels(screen.model());
            screen.model().update([](LibraryViewModel::State &s) {
                s.showOrganizationFilter(QStringLiteral("voyage"), std::nullopt, nullptr);
            });
        });
    return windowWithMenu(window, QStringLiteral("journal.filters"));
}

// The calendar destination before the calendar views exist: the sidebar and the placeholder.
QWidget *calendarWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("calendar"), sampleMemos(), [](ScreenWindow &screen) {
        screen.model().showCalendarDestination(LibraryViewModel::CalendarDestination::calendar);
    });
}

QWidget *syncingWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("syncing"), sampleMemos(), [](ScreenWindow &screen) {
        setSyncPhase(screen.model(), {SyncPhase::Kind::syncing, {}});
    });
}

// A sheet of the window's tags and collections over pages that carry some: the manager, or the
// chooser of the page to label that the sidebar's add buttons open.
QWidget *organizationSheet(ScreenContext &context, bool chooser)
{
    MainWindow *window = openWindow(
        context, chooser ? QStringLiteral("organization-chooser") : QStringLiteral("organization"),
        sampleMemos(), [chooser](ScreenWindow &screen) {
            pagesWithLabels(screen.model());
            screen.model().update([chooser](LibraryViewModel::State &s) {
                if (chooser)
                    s.choosingOrganizationPage = true;
                else
                    s.managingOrganization = true;
            });
        });
    QDialog *sheet =
        window->libraryView()->presentedSheet(chooser ? LibraryView::Sheet::organizationPagePicker
                                                      : LibraryView::Sheet::organizationManager);
    // The sheet is what is looked at; its window goes with it.
    QObject::connect(sheet, &QObject::destroyed, window, [window] {
        window->close();
        window->deleteLater();
    });
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    return sheet;
}

} // namespace

QList<Screen> libraryWindowScreens()
{
    const QSize size(MainWindow::defaultWidth, MainWindow::defaultHeight);
    return {
        {QStringLiteral("library-window-empty"), size, emptyWindow},
        {QStringLiteral("library-window"), size, populatedWindow},
        {QStringLiteral("library-window-notice"), size, noticeWindow},
        {QStringLiteral("library-window-page"), size, pageWindow},
        {QStringLiteral("library-window-pages"), size,
         [](ScreenContext &c) { return pagesWindow(c, false); }},
        {QStringLiteral("library-window-folder"), size,
         [](ScreenContext &c) { return pagesWindow(c, true); }},
        {QStringLiteral("library-window-page-titles"), size, pageTitlesWindow},
        {QStringLiteral("library-window-composer"), size, composerWindow},
        {QStringLiteral("library-window-switched"), size, switchedWindow},
        {QStringLiteral("library-window-trash"), size, trashWindow},
        {QStringLiteral("library-more-menu"), size, moreMenu},
        {QStringLiteral("library-sync-menu"), size, syncMenu},
        {QStringLiteral("library-filter-menu"), size, filterMenu},
        {QStringLiteral("library-window-calendar"), size, calendarWindow},
        {QStringLiteral("library-toolbar-syncing"), size, syncingWindow},
        {QStringLiteral("library-organization-manager"), QSize(660, 620),
         [](ScreenContext &c) { return organizationSheet(c, false); }},
        {QStringLiteral("library-organization-chooser"), QSize(660, 620),
         [](ScreenContext &c) { return organizationSheet(c, true); }},
    };
}

} // namespace brivalen::screens
