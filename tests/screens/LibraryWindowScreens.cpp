#include "tests/screens/ScreenCatalog.h"

#include "app/library/LibraryModel.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/SyncControl.h"
#include "app/shell/AppEnvironment.h"
#include "app/shell/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/CaptureRequests.h"
#include "app/shell/MainWindow.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

namespace brivalen::screens {

namespace {

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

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
        LibraryView::Hosts hosts;
        hosts.memoDetail.playback = &app.playback();
        m_view = new LibraryView(*m_model, std::move(hosts));
        auto *main = new MainWindow(app.menus(), app.appLock());
        main->setLibraryView(m_view);
        m_main = main;
    }

    MainWindow *window() const { return m_main; }
    LibraryViewModel &model() const { return *m_model; }

private:
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<VaultIdentity> m_vault;
    ScreenSync m_sync;
    AppCommands m_commands;
    SettingsRoute m_route;
    LibraryViewModel *m_model = nullptr;
    LibraryView *m_view = nullptr;
    MainWindow *m_main = nullptr;
};

// The main window of a screen: owned by a holder that the grabbed window deletes with itself.
MainWindow *openWindow(ScreenContext &context, const QString &name,
                       const QList<std::pair<QString, QDateTime>> &memos,
                       const std::function<void(LibraryViewModel &)> &prepare = {})
{
    auto *holder = new ScreenWindow(context, name, memos);
    MainWindow *window = holder->window();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(window, &QObject::destroyed, holder, [holder] { holder->deleteLater(); });
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window->show();
    waitUntilLoaded(holder->model());
    if (prepare)
        prepare(holder->model());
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

QWidget *emptyWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("empty"), {});
}

QWidget *populatedWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("populated"), sampleMemos(),
                      [](LibraryViewModel &model) {
                          const QList<Memo> memos = model.model()->memos();
                          if (!memos.isEmpty())
                              model.update([&](LibraryViewModel::State &s) {
                                  s.openedMemo = memos.constFirst();
                              });
                      });
}

QWidget *noticeWindow(ScreenContext &context)
{
    return openWindow(
        context, QStringLiteral("notice"), sampleMemos(), [](LibraryViewModel &model) {
            model.showNotice(QStringLiteral("Déplacé dans le dossier choisi."), [] {});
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
    QTest::qWaitForWindowExposed(menu);
    QCoreApplication::processEvents();
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(menu->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), menu->grab());
    painter.end();
    menu->hide();
    auto *shown = new QLabel;
    shown->setPixmap(picture);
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
        openWindow(context, QStringLiteral("more"), sampleMemos(), [](LibraryViewModel &model) {
            model.selectSection(LibraryViewModel::WorkspaceSection::journal);
        });
    return windowWithMenu(window, QStringLiteral("journal.more"));
}

QWidget *syncMenu(ScreenContext &context)
{
    MainWindow *window = openWindow(
        context, QStringLiteral("sync-menu"), sampleMemos(), [](LibraryViewModel &model) {
            setSyncPhase(model, {SyncPhase::Kind::failed, QStringLiteral("Délai dépassé")});
        });
    return windowWithMenu(window, QStringLiteral("journal.sync"));
}

QWidget *syncingWindow(ScreenContext &context)
{
    return openWindow(context, QStringLiteral("syncing"), sampleMemos(),
                      [](LibraryViewModel &model) {
                          setSyncPhase(model, {SyncPhase::Kind::syncing, {}});
                      });
}

QWidget *organizationManager(ScreenContext &context)
{
    MainWindow *window = openWindow(
        context, QStringLiteral("organization"), sampleMemos(), [](LibraryViewModel &model) {
            pagesWithLabels(model);
            model.update([](LibraryViewModel::State &s) { s.managingOrganization = true; });
        });
    QDialog *sheet = window->libraryView()->presentedSheet(LibraryView::Sheet::organizationManager);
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
        {QStringLiteral("library-more-menu"), size, moreMenu},
        {QStringLiteral("library-sync-menu"), size, syncMenu},
        {QStringLiteral("library-toolbar-syncing"), size, syncingWindow},
        {QStringLiteral("library-organization-manager"), QSize(660, 620), organizationManager},
    };
}

} // namespace brivalen::screens
