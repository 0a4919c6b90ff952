/*
 * Builds the export, Markdown import and erase screens, each brought to a fixed state before it is
 * handed over as a plain widget pointer. The makers take the application from the ScreenContext,
 * create a view over its environment and vault, and run waits until the view's own work has ended.
 * The counting screens go the other way: they hold the journal's lock so that the count cannot end
 * while the sheet lives. Test files go into the context's temporary folder and test entries into
 * its journal. The list at the end pairs names and sizes with these makers.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/transfer/EraseEverythingView.h"
#include "app/transfer/ExportView.h"
#include "app/transfer/MarkdownImportView.h"
#include "core/journal/JournalEntryStore.h"
#include "platform/media/ImageReaderPhotoConverter.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace brivalen::screens {

namespace {

// A connected account whose server refuses nothing, for the erase sheet's rows.
class ScreenEraseSync final : public EraseSyncControl {
public:
    std::optional<Account> account() const override
    {
        return Account{QUrl(QStringLiteral("https://nuage.exemple.fr/")),
                       QStringLiteral("Brivalen")};
    }
    bool hasLocalVaultBackups() const override { return true; }
    // Calls back before returning, with a null exception_ptr, which stands for an erase without
    // error. Nothing is left pending, so the callback needs no event loop.
    void eraseRemoteVault(std::function<void(std::exception_ptr)> done) override { done({}); }
    QString errorMessage(const std::exception &) const override { return {}; }
    void disconnect(std::function<void(std::optional<QString>)> done) override
    {
        done(std::nullopt);
    }
    void clearJournal() override {}
};

// Makes the export sheet without waiting for its count, so that exportIdle and exportCounting can
// each decide what happens to that count.
ExportView *exportView(ScreenContext &context)
{
    auto *model = new ExportModel(context.app.environment(), &context.app.vault());
    auto *view = new ExportView(*model, {}, &context.app.sharing());
    // The view only gets a reference to the model, so the model has to live as long as the view.
    // As a child it is deleted with it, after the view's own destructor has run, and findChild in
    // exportIdle and exportDone can reach it.
    model->setParent(view);
    // Set after construction, so that it replaces whatever modality the constructor chose and the
    // sheet blocks no other window.
    view->setWindowModality(Qt::NonModal);
    return view;
}

QWidget *exportIdle(ScreenContext &context)
{
    ExportView *view = exportView(context);
    auto *model = view->findChild<ExportModel *>();
    // The state is tested before each wait: a count that has already ended sends no further signal
    // to wait for, and a signal sent in the middle of the count only leads to another round.
    while (model->isCounting())
        waitFor(model, &ExportModel::inventoryChanged);
    return view;
}

// The sheet made while a pooled pass holds the journal's lock until the sheet goes: the vault is
// being counted.
QWidget *whileCounting(ScreenContext &context, QWidget *(*makeSheet)(ScreenContext &))
{
    // Taken before the sheet exists, or the count could end first. The mutex is recursive, so
    // holding it on this thread would not keep this thread out; a pool thread has to hold it.
    auto held = std::make_shared<test::LockHeldOnPool<QRecursiveMutex>>(JournalEntryStore::lock());
    QWidget *view = makeSheet(context);
    // The lambda keeps a share of the holder, which therefore survives the return of this
    // function. The lock comes free when the sheet is destroyed, so a sheet that is never deleted
    // keeps the journal locked for the whole process.
    QObject::connect(view, &QObject::destroyed, [held] { held->release(); });
    return view;
}

QWidget *exportCounting(ScreenContext &context)
{
    // A pointer to exportView would not convert to the expected type, since its return type
    // differs. The lambda captures nothing, so it converts to a function pointer, and it widens
    // the result to QWidget.
    return whileCounting(context, [](ScreenContext &c) -> QWidget * { return exportView(c); });
}

QWidget *exportDone(ScreenContext &context)
{
    // An entry and a page, so that the report shows the journal's part, entries and pages apart.
    JournalEntry::Fields page;
    page.id = QUuid::createUuid();
    page.text = QStringLiteral("# Carnet de voyage");
    page.createdAt = context.app.environment().clock()->now();
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    context.app.environment().journalStore().createEntry(page);
    // The copy keeps the creation time of the page. The id and the document kind must be replaced,
    // or the two entries would share one id and both count as pages.
    JournalEntry::Fields entry = page;
    entry.id = QUuid::createUuid();
    entry.text = QStringLiteral("Une journée au bord du lac.");
    entry.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    context.app.environment().journalStore().createEntry(entry);
    // Made once both entries are stored, so that the model finds them in the journal from its
    // start.
    ExportView *view = exportView(context);
    auto *model = view->findChild<ExportModel *>();
    const QString target = context.temporaryFolder + QStringLiteral("/ExportsDone");
    QDir().mkpath(target);
    // The folder exists by now. An export that has already ended when start returns skips the
    // loop, and a phase change that is not the last one only leads to another wait.
    model->start(target);
    while (model->isExporting())
        waitFor(model, &ExportModel::phaseChanged);
    return view;
}

// Writes a small tree of notes with links, a table and a list, scans it, and returns the view once
// the scan is over. Both import screens start from this state.
MarkdownImportView *importView(ScreenContext &context)
{
    const QString source = context.temporaryFolder + QStringLiteral("/Notes Markdown");
    for (const auto &[name, text] :
         {std::pair{"Voyage/Lisbonne.md", "# Lisbonne\n\nVoir [le budget](Budget.md)."},
          std::pair{"Voyage/Budget.md", "| Poste | Montant |\n| --- | ---: |\n| Hôtel | 240 € |"},
          std::pair{"Voyage/Carnet/Jour 1.md", "Arrivée à [l'hôtel](#hotel)."},
          std::pair{"Idées.md", "- Lire\n- Écrire"}}) {
        const QString path = source + QLatin1Char('/') + QString::fromUtf8(name);
        // Makes the parent folders of the file: for "Voyage/Carnet/Jour 1.md" that is
        // "Voyage/Carnet" below the source folder. A folder that is already there counts as
        // success, so the second file of "Voyage" passes too.
        QDir().mkpath(QFileInfo(path).path());
        test::writeFile(path, QByteArray(text));
    }
    MarkdownImportView::Services services{&context.app.environment(),
                                          &context.app.vault(),
                                          &context.app.sync(),
                                          std::make_shared<ImageReaderPhotoConverter>(),
                                          {}};
    auto *view = new MarkdownImportView(services, {}, [] {});
    view->setWindowModality(Qt::NonModal);
    // Mixes both kinds of choice: a folder, which brings three of the files, and the single file
    // "Idées.md", which lies outside that folder and has to be named itself.
    view->scan({source + QStringLiteral("/Voyage"), source + QStringLiteral("/Idées.md")});
    while (view->isWorking())
        waitFor(view, &MarkdownImportView::workFinished);
    return view;
}

QWidget *importSelection(ScreenContext &context)
{
    return importView(context);
}

QWidget *importReport(ScreenContext &context)
{
    MarkdownImportView *view = importView(context);
    // Works on what the scan found, so it must come after the wait in importView. The view then
    // reports itself as working again, hence the second loop on the same state.
    view->prepareImport();
    while (view->isWorking())
        waitFor(view, &MarkdownImportView::workFinished);
    return view;
}

EraseEverythingView *eraseView(ScreenContext &context)
{
    // The view is given a bare pointer to it and outlives this function, so the object is static.
    // It has no state, and several sheets can share it.
    static ScreenEraseSync sync;
    EraseEverythingView::Services services;
    services.environment = &context.app.environment();
    services.vault = &context.app.vault();
    services.sync = &sync;
    services.recorder = &context.app.recording();
    auto *view = new EraseEverythingView(services);
    view->setWindowModality(Qt::NonModal);
    return view;
}

QWidget *eraseSheet(ScreenContext &context)
{
    EraseEverythingView *view = eraseView(context);
    while (view->isCounting())
        waitFor(view, &EraseEverythingView::inventoryChanged);
    return view;
}

// The erase's last question, in a language, over its sheet: "Annuler" is the default.
QWidget *eraseConfirmation(ScreenContext &context, const QString &language)
{
    const QString key = QLatin1String(AppSettings::language);
    // The settings are shared by the whole process, so the present language is kept here and put
    // back below, before either return.
    const QString before = AppSettings::shared().string(key);
    AppSettings::shared().setValue(key, language);
    // Lets queued reactions to the language change run before the sheet builds its texts.
    QCoreApplication::processEvents();
    // The cast holds because eraseSheet returns the very view that eraseView made. The sheet comes
    // back with its count ended.
    auto *view = static_cast<EraseEverythingView *>(eraseSheet(context));
    // Needed before the search below: the children of a hidden window are not visible, so no
    // button would pass the isVisible test.
    view->show();
    // The form is built again as the inventory comes: the button of the form shown.
    for (QPushButton *start : view->findChildren<QPushButton *>(QStringLiteral("erase.start")))
        if (start->isVisible() && start->isEnabled()) {
            start->click();
            break;
        }
    auto *question = view->findChild<QMessageBox *>(QStringLiteral("erase.confirmation"));
    // Put back only now, once the question has been built with its texts in the requested
    // language.
    AppSettings::shared().setValue(key, before);
    if (!question)
        return view;
    // The caller receives the question alone, so the sheet behind it must go when the question
    // does. The deletion is deferred to the event loop because the question is still being
    // destroyed at this point.
    QObject::connect(question, &QObject::destroyed, view, &QObject::deleteLater);
    question->setWindowModality(Qt::NonModal);
    return question;
}

QWidget *eraseConfirmationFrench(ScreenContext &context)
{
    return eraseConfirmation(context, QStringLiteral("fr"));
}

QWidget *eraseConfirmationEnglish(ScreenContext &context)
{
    return eraseConfirmation(context, QStringLiteral("en"));
}

QWidget *eraseCounting(ScreenContext &context)
{
    return whileCounting(context, [](ScreenContext &c) -> QWidget * { return eraseView(c); });
}

} // namespace

// Each row holds a name, a size and a function pointer, so building the list makes no widget; a
// screen comes into being when its function is called.
QList<Screen> transferScreens()
{
    return {
        {QStringLiteral("export-idle"), {660, 620}, exportIdle},
        {QStringLiteral("export-counting"), {660, 620}, exportCounting},
        {QStringLiteral("export-done"), {660, 620}, exportDone},
        {QStringLiteral("markdown-import-selection"), {660, 620}, importSelection},
        {QStringLiteral("markdown-import-report"), {660, 620}, importReport},
        {QStringLiteral("erase-everything"), {660, 720}, eraseSheet},
        {QStringLiteral("erase-counting"), {660, 720}, eraseCounting},
        {QStringLiteral("erase-confirmation"), {460, 140}, eraseConfirmationFrench},
        {QStringLiteral("erase-confirmation-en"), {460, 140}, eraseConfirmationEnglish},
    };
}

} // namespace brivalen::screens
