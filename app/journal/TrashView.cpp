/*
 * Shows trashed memos and journal entries in one sheet and lets the user restore a memo or empty
 * the trash. Showing the sheet starts a reading on a pool, then a publication of the open journal
 * whose end asks for another reading. A finished reading passes through applyReading to the model
 * and the journal section, and updateView redraws from that state. Emptying runs on the work pool
 * and ends in finishPurge, which reads again. Pooled work gets copies of the stores, so the
 * publication and the purge can outlive the sheet.
 */
#include "app/journal/TrashView.h"

#include "app/journal/JournalBrowsing.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/SyncControl.h"
#include "app/services/TrashModel.h"
#include "core/foundation/WorkPool.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brivalen {

namespace {

// Holds a row's index into m_model->memos(), valid until the model's list changes; updateView then
// rebuilds the rows.
constexpr int memoRole = Qt::UserRole + 1;

} // namespace

// Builds the widgets with empty texts: the followLanguage callback at the end sets them, and
// updateView decides what is visible.
TrashView::TrashView(AppEnvironment &environment, SyncControl &sync, JournalHalf journal,
                     QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_sync(sync)
    , m_journal(std::move(journal))
    , m_model(new TrashModel(environment, sync, this))
{
    initSymbolResources();
    setObjectName(QStringLiteral("trash"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);

    m_warning = new WarningRow(
        QString(), [this] { m_model->setErrorMessage(std::nullopt); }, m_content);
    m_warning->setObjectName(QStringLiteral("trash.warning"));
    content->addWidget(m_warning);

    // The journal entries' cards take most of the sheet's height, the memos' short rows the rest.
    m_journalSlot = new QVBoxLayout;
    content->addLayout(m_journalSlot, 2);

    m_purgeSection = new QWidget(m_content);
    auto *purgeLayout = new QVBoxLayout(m_purgeSection);
    purgeLayout->setContentsMargins(0, 0, 0, 0);
    m_purge = new QPushButton(m_purgeSection);
    m_purge->setObjectName(QStringLiteral("trash.purge"));
    m_purge->setIcon(symbolIcon(QStringLiteral("trash.slash"), JournalColor::danger));
    applySymbolSize(m_purge, 16);
    setJournalColor(m_purge, QPalette::ButtonText, JournalColor::danger);
    connect(m_purge, &QPushButton::clicked, this, &TrashView::confirmPurge);
    purgeLayout->addWidget(m_purge, 0, Qt::AlignLeft);
    // Said only while an account is paired: without one, nothing reaches Nextcloud.
    m_propagation = secondaryLabel(QString(), m_purgeSection);
    m_propagation->setObjectName(QStringLiteral("trash.propagation"));
    purgeLayout->addWidget(m_propagation);
    content->addWidget(m_purgeSection);

    m_list = new QListWidget(m_content);
    m_list->setObjectName(QStringLiteral("trash.memos"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setWordWrap(true);
    m_list->setSpacing(2);
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        QListWidgetItem *item = m_list->itemAt(point);
        if (!item)
            return;
        const int index = item->data(memoRole).toInt();
        if (index < 0 || index >= m_model->memos().size())
            return;
        // Copied, not referenced: menu.exec runs a nested event loop, in which a finished reading
        // can replace the model's memos before the action is chosen.
        const Memo memo = m_model->memos().at(index);
        QMenu menu(this);
        QAction *restore = menu.addAction(
            symbolIcon(QStringLiteral("arrow.uturn.backward"), journalColor(JournalColor::accent)),
            tr("Restaurer"));
        restore->setObjectName(QStringLiteral("trash.restore"));
        connect(restore, &QAction::triggered, this, [this, memo] { m_model->restore(memo); });
        // The list reports the point in its viewport's coordinates, so the viewport does the
        // mapping.
        menu.exec(m_list->viewport()->mapToGlobal(point));
    });
    content->addWidget(m_list, 1);

    m_empty = new QWidget(m_content);
    m_empty->setObjectName(QStringLiteral("trash.empty"));
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    auto *emptyTitle = new QLabel(m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    applyJournalFont(emptyTitle, AppTextStyle::title2, QFont::DemiBold);
    emptyLayout->addWidget(emptyTitle);
    auto *emptyText = secondaryLabel(QString(), m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    content->addWidget(m_empty, 1);

    layout->addWidget(m_content, 1);

    m_progress = new QWidget(this);
    m_progress->setObjectName(QStringLiteral("trash.progress"));
    auto *progressLayout = new QHBoxLayout(m_progress);
    auto *bar = new QProgressBar(m_progress);
    // An empty range makes the bar a busy indicator, since no progress figure is available.
    bar->setRange(0, 0);
    bar->setMaximumWidth(120);
    progressLayout->addStretch(1);
    progressLayout->addWidget(bar);
    m_progressText = new QLabel(m_progress);
    progressLayout->addWidget(m_progressText);
    progressLayout->addStretch(1);
    layout->addWidget(m_progress);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("trash.close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);

    connect(m_model, &TrashModel::memosChanged, this, &TrashView::updateView);
    connect(m_model, &TrashModel::errorMessageChanged, this, &TrashView::updateView);
    // A vault change needs a new reading; a phase change affects the Nextcloud note alone, so
    // redrawing from the state at hand is enough.
    connect(&sync, &SyncControl::vaultRevisionChanged, this, &TrashView::refresh);
    connect(&sync, &SyncControl::phaseChanged, this, &TrashView::updateView);
    // Every text, the memos' rows included, in the language in force.
    followLanguage(this, [this, emptyTitle, emptyText, close] {
        setWindowTitle(tr("Corbeille"));
        m_purge->setText(tr("Vider la corbeille"));
        m_propagation->setText(
            tr("La suppression sera propagée au coffre Nextcloud lors de la synchronisation."));
        emptyTitle->setText(tr("Corbeille vide"));
        emptyText->setText(tr("Les entrées du journal restent récupérables dans cette corbeille. "
                              "Les souvenirs vocaux sont conservés 30 jours."));
        m_progressText->setText(tr("Suppression en cours…"));
        close->setText(tr("Fermer"));
        updateView();
    });
}

// Deleting the watcher drops its finished handler, not the work: the pooled function holds copies
// and never refers to the view.
TrashView::~TrashView()
{
    // A reading writes nothing and holds what it reads with: it ends on its own, unread. The
    // publication and the purge end on their own too, heard by the environment.
    delete m_reading;
}

// A spontaneous show comes from the window system, such as a restored window, and starts nothing.
// Otherwise the first reading is asked for before the publication, so the list need not wait for
// that pass.
void TrashView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    refresh();
    publishThenLoadJournal();
}

void TrashView::reject()
{
    // Escape and the window's close button wait while the trash is being emptied.
    if (m_purging)
        return;
    QDialog::reject();
}

// One reading of the trash, made on the pool: the memo half, and the journal's trashed entries
// (none without a journal half or when the journal could not be read).
struct TrashView::Reading {
    // The value of m_requests when the reading began; a different value at its end makes the
    // result stale.
    quint64 request = 0;
    // The model's restore count at the same moment, so a memo restored meanwhile is not listed
    // again from an older reading.
    quint64 restores = 0;
    TrashModel::Listing memos;
    std::optional<QList<JournalEntryFile>> journalFiles;
    bool journalFailed = false;
};

// Keeps to one reading at a time: while one runs, the new number is enough to make it stale. If
// reading 1 is running and two more calls raise m_requests to 3, its result is dropped and a
// single reading numbered 3 answers both.
void TrashView::refresh()
{
    ++m_requests;
    if (!m_reading)
        startReading();
}

void TrashView::startReading()
{
    // The counters and stores are taken here, on the GUI thread, before the pooled function
    // starts, so a change made during the reading shows up as a difference.
    Reading begun;
    begun.request = m_requests;
    begun.restores = m_model->restoreCount();
    const FileSystemMemoStore memoStore = m_environment.store();
    const JournalEntryStore journalStore = m_environment.journalStore();
    const auto trashedFiles = m_journal.trashedFiles;
    auto *watcher = new QFutureWatcher<Reading>(this);
    m_reading = watcher;
    connect(watcher, &QFutureWatcher<Reading>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before the result is used: a refresh() made while it is applied, or by a
        // listener of refreshed(), must start a reading, not merely raise a count that no running
        // reading would check.
        m_reading = nullptr;
        const Reading reading = watcher->result();
        // Asked for again, or a memo restored, since it began: a new reading answers that.
        if (reading.request != m_requests || reading.restores != m_model->restoreCount()) {
            startReading();
            return;
        }
        applyReading(reading);
        // Sent for applied readings, not for dropped ones, which is what publishThenLoadJournal
        // relies on.
        Q_EMIT refreshed();
    });
    // The journal's half waits for the journal's lock, which pooled passes may hold long.
    watcher->setFuture(QtConcurrent::run(
        &AppEnvironment::readingPool(), [begun, memoStore, journalStore, trashedFiles] {
            Reading reading = begun;
            reading.memos = TrashModel::read(memoStore);
            if (trashedFiles) {
                // A journal that cannot be read costs its own half alone: the memos already read
                // are still returned, with the failure flagged.
                try {
                    reading.journalFiles =
                        trashedFiles(journalStore, journalStore.contents().files);
                } catch (...) {
                    reading.journalFailed = true;
                }
            }
            return reading;
        }));
}

// On a journal failure the section and files of the last good reading stay in place beside the
// warning. m_hasRead is set in that case too, so the first busy display ends.
void TrashView::applyReading(const Reading &reading)
{
    m_hasRead = true;
    m_model->apply(reading.memos);
    if (reading.journalFailed)
        m_model->setErrorMessage(tr("Le journal n'a pas pu être lu. Les fichiers sont conservés."));
    else if (reading.journalFiles)
        setJournalFiles(*reading.journalFiles);
    updateView();
}

void TrashView::setJournalFiles(const QList<JournalEntryFile> &files)
{
    // The same files keep their section, and with it whatever state its widgets hold, as when the
    // reading after the publication finds nothing new.
    if (files == m_journalFiles && m_journalSection)
        return;
    m_journalFiles = files;
    if (m_journalSection) {
        // Hidden at once because deleteLater leaves the old section alive until the event loop
        // runs, and it would otherwise show beside its replacement.
        m_journalSection->hide();
        m_journalSection->deleteLater();
    }
    if (!m_journalFiles.isEmpty() && m_journal.section) {
        // A change reported by the section comes back as a refresh(), so a restored entry leaves
        // the list through a new reading and not by editing the section.
        m_journalSection = m_journal.section(
            m_journalFiles, [this] { refresh(); }, m_content);
        m_journalSlot->addWidget(m_journalSection);
    }
    updateView();
}

// Publishes the open journal on the work pool, then reads the trash again whether the pass
// succeeded, failed or was cancelled.
void TrashView::publishThenLoadJournal()
{
    const JournalEntryStore store = m_environment.journalStore();
    // Erasing everything stops the pass and waits for its end.
    auto run = m_environment.journalWriters().begin();
    const auto cancelled = run->cancellation();
    // The environment hears the pass end, whether the sheet is still there or not.
    auto *watcher = new QFutureWatcher<void>(&m_environment);
    QPointer<TrashView> self(this);
    connect(watcher, &QFutureWatcher<void>::finished, watcher, [self, watcher, run]() mutable {
        watcher->deleteLater();
        // Lets go of the run on each way out of the handler, without waiting for the watcher's
        // deferred deletion to destroy the captured copy.
        const auto ended = qScopeGuard([&run] { run.reset(); });
        if (!self)
            return;
        // Connected before the refresh, and for one signal, so later readings do not announce the
        // publication again. A reading already running is made stale by refresh(), so the signal
        // follows one begun after the pass.
        connect(self, &TrashView::refreshed, self, &TrashView::journalPublished,
                Qt::SingleShotConnection);
        self->refresh();
    });
    watcher->setFuture(QtConcurrent::run(&workPool(), [store, cancelled] {
        try {
            // The pass can ask this callback whether to stop; it reads the flag shared with the
            // run.
            store.publishOpenJournal([cancelled] { return cancelled->load(); });
        } catch (...) {
            // The list is read again whatever the pass did.
        }
    }));
}

// A memo without a title is named by its creation date, and updateView sets that substitute in
// italics.
QString TrashView::memoTitle(const Memo &memo) const
{
    if (!memo.metadata.title.isEmpty())
        return memo.metadata.title;
    // In the application's language, as every other date of the window.
    return tr("Souvenir du %1").arg(journalAbbreviatedDate(memo.metadata.createdAt, true));
}

// Redraws everything from the model, the journal files and the flags, without reading the disk, so
// it can be called after any change of state on the GUI thread.
void TrashView::updateView()
{
    const auto &error = m_model->errorMessage();
    m_warning->setMessage(error.value_or(QString()));
    m_warning->setVisible(error.has_value());

    const QList<Memo> &memos = m_model->memos();
    m_list->clear();
    for (qsizetype i = 0; i < memos.size(); ++i) {
        const Memo &memo = memos.at(i);
        QString text = memoTitle(memo);
        const auto days = m_model->daysRemaining(memo);
        // No value means no second line. With 3 days left the line counts them; with 0 it
        // announces the deletion for the next launch.
        if (days) {
            text += QLatin1Char('\n') +
                    (*days >= 1 ? tr("Supprimé définitivement dans %n jour(s)", nullptr, int(*days))
                                : tr("Sera supprimé au prochain lancement"));
        }
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(memoRole, int(i));
        if (memo.metadata.title.isEmpty()) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
    }
    // Either half is enough to offer the purge: with two journal entries and no memo, the memo
    // list is hidden but the button stays.
    const bool anything = !memos.isEmpty() || !m_journalFiles.isEmpty();
    m_list->setVisible(!memos.isEmpty());
    m_purgeSection->setVisible(anything);
    m_propagation->setVisible(m_sync.phase().kind != SyncPhase::Kind::unpaired);
    m_purge->setEnabled(!m_purging);
    // The trash is called empty once a reading has been applied and no error stands, since before
    // that an empty list proves nothing.
    m_empty->setVisible(m_hasRead && !anything && !error.has_value());
    // The first reading is under way: busy, with nothing said yet.
    m_progress->setVisible(m_purging || !m_hasRead);
    m_progressText->setVisible(m_purging);
    // Blocks restoring and a second purge while files are being removed. The progress row lies
    // outside m_content and stays active.
    m_content->setEnabled(!m_purging);
}

void TrashView::confirmPurge()
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Vider la corbeille ?"),
                                tr("Vider la corbeille ?"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("trash.confirm"));
    box->setInformativeText(tr("Les entrées, leurs versions et les fichiers audio seront "
                               "supprimés définitivement. Nextcloud peut conserver ses propres "
                               "copies."));
    QPushButton *purge = box->addButton(tr("Vider maintenant"), QMessageBox::DestructiveRole);
    purge->setObjectName(QStringLiteral("trash.purge.confirm"));
    QPushButton *cancel = box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("trash.purge.cancel"));
    // Enter must not erase anything by default, so the cancel button takes it.
    box->setDefaultButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(purge, &QPushButton::clicked, this, &TrashView::emptyTrash);
    // Returns at once; the purge starts from the button's signal, and the box deletes itself on
    // closing.
    box->open();
}

void TrashView::emptyTrash()
{
    // Disabling the content does not cover a confirmation already open, so a second start is
    // refused here as well.
    if (m_purging)
        return;
    m_purging = true;
    updateView();
    const FileSystemMemoStore memoStore = m_environment.store();
    const JournalEntryStore journalStore = m_environment.journalStore();
    // Moved forward from the clock by TrashModel::day seconds, so a deletion dated now still lies
    // before the cutoff.
    const QDateTime cutoff = m_environment.clock()->now().addSecs(TrashModel::day);
    // Erasing everything waits for the purge's end.
    auto run = m_environment.journalWriters().begin();
    // The environment hears the purge end, whether the sheet is still there or not: sync and the
    // window learn of it either way.
    auto *watcher = new QFutureWatcher<bool>(&m_environment);
    QPointer<TrashView> self(this);
    // Guarded like the view, because the handler belongs to the environment and may run after
    // either is gone.
    QPointer<SyncControl> sync(&m_sync);
    connect(watcher, &QFutureWatcher<bool>::finished, watcher,
            [self, sync, afterPurge = m_afterPurge, watcher, run]() mutable {
                watcher->deleteLater();
                const auto ended = qScopeGuard([&run] { run.reset(); });
                // Told on failure too, since a purge that stopped halfway may already have removed
                // something.
                if (sync)
                    sync->noteLocalChange(std::nullopt);
                if (afterPurge)
                    afterPurge();
                if (!self)
                    return;
                // The message is set before finishPurge, whose updateView then shows it as the
                // content is enabled again.
                if (!watcher->result())
                    self->m_model->setErrorMessage(
                        tr("Certains éléments n’ont pas pu être supprimés. Réessayez."));
                self->finishPurge();
            });
    // The journal records the memos it purges, so the memos go only once it has.
    watcher->setFuture(QtConcurrent::run(&workPool(), [memoStore, journalStore, cutoff] {
        // Exceptions become false here; left to escape, they would be thrown again by result() in
        // the handler on the GUI thread.
        try {
            // The identifiers are gathered first, while the trash still lists the memos. If the
            // journal's purge then throws, the memo purge is skipped and a retry finds them again.
            QList<MemoID> identifiers;
            for (const Memo &memo : memoStore.trashContents().memos)
                identifiers.append(memo.metadata.id);
            journalStore.purgeTrash(identifiers);
            memoStore.purgeTrash(cutoff);
            return true;
        } catch (...) {
            return false;
        }
    }));
}

void TrashView::finishPurge()
{
    // Cleared before updateView so the content is enabled again and reject() can close the sheet.
    // The rows drawn now are still the old ones, until the reading just asked for is applied.
    m_purging = false;
    refresh();
    updateView();
    Q_EMIT purgeFinished();
}

} // namespace brivalen
