/*
 * Shows what a full erase would remove and what it cannot reach, then runs the erase through a
 * chain of asynchronous steps. The vault is counted on a thread pool, and the start button works
 * only with those figures in hand. After confirmation the chain is remote vault, running journal
 * writes, account and passwords, files, then lock, location and vault identity; each step starts
 * from the completion of the one before, so an error stops the rest. The current phase decides
 * what the form, the overlay and the Cancel button allow, and it is changed through setPhase,
 * which redraws the sheet. A quit requested during the erase is held until the erase succeeds or
 * fails.
 */
#include "app/transfer/EraseEverythingView.h"

#include "app/audio/PlaybackController.h"
#include "app/audio/RecordingController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/transfer/TransferRows.h"
#include "core/foundation/DescribedError.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/SyncError.h"
#include "core/vault/VaultIdentity.h"
#include "platform/location/LocationCapture.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

namespace {

using EraseKind = EraseEverythingView::Phase::Kind;

} // namespace

// The environment is the one service that must be set, since it is dereferenced without a check;
// the others, the credentials callback included, may be absent and their step is then skipped.
EraseEverythingView::EraseEverythingView(Services services, QWidget *parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_layout(new QVBoxLayout(this))
{
    initSymbolResources();
    setObjectName(QStringLiteral("eraseEverything"));
    setWindowTitle(tr("Tout supprimer"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    // The progress card shown over the form while erasing.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("erase.progress"));
    auto *card = new QVBoxLayout(m_overlay);
    card->setContentsMargins(24, 24, 24, 24);
    card->setSpacing(12);
    auto *busy = new QProgressBar(m_overlay);
    // An equal minimum and maximum of 0 makes Qt show a moving busy bar, as the erase reports no
    // progress figures.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    m_overlayText = textLabel({}, AppTextStyle::footnote, std::nullopt, m_overlay);
    m_overlayText->setObjectName(QStringLiteral("erase.progressText"));
    m_overlayText->setAlignment(Qt::AlignCenter);
    card->addWidget(busy);
    card->addWidget(m_overlayText);
    m_overlay->setVisible(false);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("erase.cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &EraseEverythingView::reject);
    // The form is not in the layout yet: rebuild inserts it at index 0, above the overlay and the
    // buttons.
    m_layout->addWidget(m_overlay);
    m_layout->addWidget(buttons);

    // The start button and the recording notice both depend on the recorder, so the form is
    // redrawn at each change of its state.
    if (m_services.recorder)
        connect(m_services.recorder, &RecordingController::stateChanged, this,
                &EraseEverythingView::rebuild);
    // This comes last because it ends in rebuild, which uses the overlay, its text and the Cancel
    // button created above.
    loadInventory();
}

bool EraseEverythingView::isErasing() const
{
    return m_phase.kind == EraseKind::erasingServer || m_phase.kind == EraseKind::erasingDevice;
}

// An erase may start from ready or, to run it again, from failed. It also needs a finished count
// and an idle recorder; having no recorder counts as idle. During a recount m_inventory is empty,
// so the button stays disabled until the new figures arrive.
bool EraseEverythingView::canStart() const
{
    const bool idle =
        !m_services.recorder || m_services.recorder->state() == RecordingController::State::idle;
    return (m_phase.kind == EraseKind::ready || m_phase.kind == EraseKind::failed) && idle &&
           m_inventory.has_value();
}

void EraseEverythingView::loadInventory()
{
    m_inventory.reset();
    m_counting = true;
    // The number goes up even when a reading is running; that is how the running one learns that
    // its result is out of date. If reading 1 is under way and two more requests come, m_requests
    // is 3: when reading 1 ends, 1 differs from 3, its result is dropped and a single new reading
    // starts with number 3.
    ++m_requests;
    if (!m_reading)
        startReading();
    rebuild();
}

void EraseEverythingView::startReading()
{
    using Reading = std::optional<VaultEraser::Inventory>;
    const quint64 request = m_requests;
    // Everything the pooled job needs is taken from the environment here, on the calling thread;
    // the job itself touches neither this view nor the environment object.
    const AppEnvironment &environment = *m_services.environment;
    auto *watcher = new QFutureWatcher<Reading>(this);
    m_reading = watcher;
    // Connected before setFuture, so that a job which ends very quickly cannot finish unnoticed.
    connect(watcher, &QFutureWatcher<Reading>::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        // Cleared before the number is compared, because startReading puts its own watcher here.
        m_reading = nullptr;
        // Asked for again since it began: a new reading answers that.
        if (request != m_requests) {
            startReading();
            return;
        }
        m_inventory = watcher->result();
        m_counting = false;
        rebuild();
        Q_EMIT inventoryChanged();
    });
    // The journal's half waits for the journal's lock, which pooled passes may hold long.
    watcher->setFuture(
        QtConcurrent::run(&AppEnvironment::readingPool(),
                          [layout = environment.layout(), fileSystem = environment.fileSystem(),
                           checksum = environment.checksum()]() -> Reading {
                              try {
                                  return VaultEraser::inventory(layout, fileSystem, checksum);
                              } catch (const std::exception &) {
                                  // A failed count becomes an absent inventory instead of an
                                  // exception that result() would throw again on the main thread.
                                  // The sheet then shows neither rows nor the counting bar, and
                                  // the start button stays disabled.
                                  return std::nullopt;
                              }
                          }));
}

// Empty without an account. An address that has no host part is shown whole, so that the sentences
// built on this text still name something.
QString EraseEverythingView::hostText() const
{
    if (!m_services.sync)
        return {};
    const auto account = m_services.sync->account();
    if (!account)
        return {};
    const QString host = account->server.host(QUrl::FullyDecoded);
    return host.isEmpty() ? account->server.toString(QUrl::FullyEncoded) : host;
}

// The order of the appends is the order on screen. Counts that may be absent are read with
// value_or(0), so unknown and zero both give no row, and the dereference inside each branch is
// reached only when a value exists.
QList<std::pair<QString, QString>> EraseEverythingView::deletionRows() const
{
    QList<std::pair<QString, QString>> rows;
    if (!m_inventory)
        return rows;
    const VaultEraser::Inventory &inventory = *m_inventory;
    const auto account = m_services.sync ? m_services.sync->account() : std::nullopt;
    rows.append({tr("Les brouillons enregistrés sur cet appareil"), QStringLiteral("pencil.line")});
    if (m_services.sync && m_services.sync->hasLocalVaultBackups())
        rows.append(
            {tr("Les copies de sécurité locales des coffres"), QStringLiteral("externaldrive")});
    if (inventory.journalEntries.value_or(0) >= 1)
        rows.append({tr("%n entrée(s) du journal avec leur texte et leurs photos", nullptr,
                        int(*inventory.journalEntries)),
                     QStringLiteral("book.closed")});
    if (inventory.journalPages.value_or(0) >= 1)
        rows.append({tr("%n page(s) avec leur texte et leurs photos", nullptr,
                        int(*inventory.journalPages)),
                     QStringLiteral("doc.text")});
    if (inventory.journalAttachments.value_or(0) >= 1)
        rows.append({tr("%n pièce(s) jointe(s) de ces entrées et pages", nullptr,
                        int(*inventory.journalAttachments)),
                     QStringLiteral("paperclip")});
    // This row has no threshold: it appears even for 0 memos. tr() fills in %n and picks the
    // plural form first, then arg() replaces %1 with the formatted size.
    rows.append({tr("%n souvenir(s) sur cet appareil, soit %1", nullptr, int(inventory.memos))
                     .arg(formattedByteCount(inventory.audioBytes)),
                 QStringLiteral("waveform")});
    if (inventory.trashedMemos >= 1)
        rows.append({tr("%n souvenir(s) dans la corbeille", nullptr, int(inventory.trashedMemos)),
                     QStringLiteral("trash")});
    if (inventory.pendingCaptures.value_or(0) >= 1)
        rows.append({tr("%n enregistrement(s) interrompu(s) pas encore récupéré(s)", nullptr,
                        int(*inventory.pendingCaptures)),
                     QStringLiteral("exclamationmark.arrow.circlepath")});
    if (inventory.conflictCopies >= 1)
        rows.append({tr("%n version(s) conservée(s) après des conflits", nullptr,
                        int(inventory.conflictCopies)),
                     QStringLiteral("doc.on.doc")});
    // Same condition as in erase(): without an account there is no server step, so the server and
    // its password are not announced.
    if (account) {
        rows.append({tr("Le coffre sur %1, dossier « %2 » : souvenirs et corbeille")
                         .arg(hostText(), account->remoteRoot),
                     QStringLiteral("server.rack")});
        rows.append({tr("Le mot de passe d'application Nextcloud, dans le trousseau de cet "
                        "appareil"),
                     QStringLiteral("person.badge.key")});
    }
    rows.append({tr("Le texte lu dans vos photos et vos documents, les index et les aperçus "
                    "tirés du coffre"),
                 QStringLiteral("text.viewfinder")});
    rows.append({tr("L'état et le journal de synchronisation, les réglages de l'application"),
                 QStringLiteral("gearshape")});
    return rows;
}

// Unlike deletionRows, this does not need the inventory; only the first three rows depend on an
// account.
QList<std::pair<QString, QString>> EraseEverythingView::outOfReachRows() const
{
    QList<std::pair<QString, QString>> rows;
    if (m_services.sync && m_services.sync->account()) {
        rows.append({tr("La corbeille de Nextcloud et les versions qu'il conserve : le dossier y "
                        "reste jusqu'à ce qu'elle soit vidée. Videz-la depuis Nextcloud."),
                     QStringLiteral("trash.slash")});
        rows.append(
            {tr("Les sauvegardes de %1, qui dépendent de son administrateur.").arg(hostText()),
             QStringLiteral("externaldrive")});
        rows.append({tr("Le mot de passe d'application sur le serveur : révoquez-le dans "
                        "Nextcloud, Paramètres personnels › Sécurité."),
                     QStringLiteral("person.badge.key")});
    }
    rows.append({tr("Les exports que vous avez faits, là où vous les avez rangés."),
                 QStringLiteral("square.and.arrow.up")});
    rows.append({tr("Les sauvegardes de cet ordinateur qui contiennent déjà le coffre."),
                 QStringLiteral("icloud")});
    return rows;
}

// The checks go from specific to general: revoked credentials, then the transport errors that mean
// the server was not reached. Any other transport error leaves the switch and gets the sync side's
// wording, or the plain description when there is no sync service.
QString EraseEverythingView::serverRefusalMessage(const std::exception &error) const
{
    if (const auto *sync = dynamic_cast<const SyncError *>(&error);
        sync && sync->errorCase() == SyncError::Case::credentialsRevoked)
        return tr("Nextcloud refuse l'accès de cet appareil.");
    if (const auto *transport = dynamic_cast<const HTTPTransportError *>(&error)) {
        switch (transport->kind()) {
        case HTTPTransportError::Kind::notConnectedToInternet:
        case HTTPTransportError::Kind::networkConnectionLost:
        case HTTPTransportError::Kind::cannotConnectToHost:
        case HTTPTransportError::Kind::cannotFindHost:
        case HTTPTransportError::Kind::timedOut:
            return tr("Pas de connexion au serveur.");
        default:
            break;
        }
    }
    return m_services.sync ? m_services.sync->errorMessage(error) : errorDescription(error);
}

// This does not check canStart itself. confirm() does so before calling it, and the refusal alert
// calls it after the phase has gone back to ready.
void EraseEverythingView::erase(bool deviceOnly)
{
    // Playback ends before any step that removes vault data.
    if (m_services.playback)
        m_services.playback->stop();
    EraseSyncControl *sync = m_services.sync;
    if (!sync || !sync->account() || deviceOnly) {
        eraseDevice();
        return;
    }
    setPhase({EraseKind::erasingServer, {}});
    // The request may outlive the sheet, so the callback holds a guarded pointer and does nothing
    // once the sheet is destroyed.
    QPointer<EraseEverythingView> self(this);
    sync->eraseRemoteVault([self](std::exception_ptr failure) {
        if (!self)
            return;
        // A null exception_ptr means the remote folder was erased; only then does the device step
        // begin.
        if (!failure) {
            self->eraseDevice();
            return;
        }
        QString refusal;
        try {
            // Throwing it again is the way to get at the exception inside an exception_ptr. The
            // second catch takes types not derived from std::exception, which would otherwise
            // escape the callback.
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            refusal = self->serverRefusalMessage(error);
        } catch (...) {
            refusal = tr("Erreur inattendue.");
        }
        // Nothing was removed from the device.
        self->setPhase({EraseKind::ready, {}});
        // Set before showRefusal, which builds the alert's text from it.
        self->m_serverRefusal = refusal;
        self->showRefusal();
    });
}

void EraseEverythingView::eraseDevice()
{
    // The phase changes before holdQuit, because the quit handler looks at isErasing() to decide
    // whether to wait.
    setPhase({EraseKind::erasingDevice, {}});
    holdQuit();
    // The journal writes still running (an import, a move) stop after their current page, and
    // the vault goes only once none is left: nothing they write can land in the new vault.
    JournalWriters &writers = m_services.environment->journalWriters();
    writers.cancelAll();
    // Returns at once; the erase goes on from the callback when the last writer has ended.
    writers.whenIdle(this, [this] { eraseDeviceSteps(); });
}

void EraseEverythingView::eraseDeviceSteps()
{
    // The keyring's steps come back from the event loop (the keyring may ask to be unlocked);
    // nothing goes on once the sheet is gone.
    const QPointer<EraseEverythingView> self(this);
    // Shared by two paths, with and without a sync service. Without a reset callback it goes
    // straight to the files, and a refusal from the keyring ends the erase before any file is
    // removed.
    auto resetCredentials = [self] {
        if (!self)
            return;
        if (!self->m_services.resetCredentials)
            return self->eraseFiles();
        self->m_services.resetCredentials([self](std::exception_ptr failure) {
            if (!self)
                return;
            if (failure)
                return self->eraseIncomplete(errorDescription(failure));
            self->eraseFiles();
        });
    };
    EraseSyncControl *sync = m_services.sync;
    if (!sync)
        return resetCredentials();
    // A password left in the keyring must not pass for a completed erase.
    sync->disconnect([self, sync, resetCredentials](const std::optional<QString> &failure) {
        if (!self)
            return;
        // This failure already comes as a complete text, so it goes to eraseFailed as it is; bare
        // error descriptions go through eraseIncomplete, which puts a sentence around them.
        if (failure)
            return self->eraseFailed(*failure);
        sync->clearJournal();
        resetCredentials();
    });
}

// Leaving the erasing phase unlocks the sheet and lets a held quit go on. The vault is then
// counted again, because part of it may be gone, and a new attempt must wait for those figures.
void EraseEverythingView::eraseFailed(const QString &text)
{
    setPhase({EraseKind::failed, text});
    loadInventory();
}

void EraseEverythingView::eraseIncomplete(const QString &description)
{
    eraseFailed(tr("La suppression n'est pas allée au bout : %1 Relancez-la.").arg(description));
}

void EraseEverythingView::holdQuit()
{
    // Quitting waits for an erase of the device under way: the settings, the app lock and the
    // location choice go at its end, so that the next launch finds nothing of the vault erased.
    if (std::exchange(m_holdsQuit, true))
        return;
    const QPointer<EraseEverythingView> self(this);
    // With no erase running the quit proceeds immediately. Otherwise its continuation is stored
    // and called later by setPhase, or by removeFiles on success.
    m_services.environment->shutdown().add(this, [self](std::function<void()> done) {
        if (!self || !self->isErasing())
            return done();
        self->m_quitDone = std::move(done);
    });
}

void EraseEverythingView::eraseFiles()
{
    // The writes begun since the first stop (another window saving an entry) stop and are
    // awaited too, and none may begin until the vault is made again: nothing lands in the new,
    // empty vault.
    JournalWriters &writers = m_services.environment->journalWriters();
    writers.cancelAll();
    writers.whenIdle(this, [this] { removeFiles(); });
}

void EraseEverythingView::removeFiles()
{
    // The removal counts among the vault's writes until the settings went after it: a quit
    // waits for it, even one asked to end at once.
    m_removal = m_services.environment->journalWriters().begin();
    // The files go on the pool: a large vault takes seconds to remove, during which the window
    // answers and the sheet shows that it is erasing.
    m_services.environment->eraseInBackground(this, [this](std::exception_ptr failure) {
        // The guard ends the counted write on both the failure path and the success path, as the
        // callback returns and thus after the settings were reset.
        const auto removed = qScopeGuard([this] { m_removal.reset(); });
        if (failure) {
            eraseIncomplete(errorDescription(failure));
            return;
        }
        // Reached only when the files are gone: after a failed removal the app lock and the
        // location choice stay as they were.
        if (m_services.appLock)
            m_services.appLock->resetAfterErase();
        if (m_services.location)
            m_services.location->setEnabled(false);
        if (m_services.vault)
            m_services.vault->load();
        // accept() is not overridden, so it closes the sheet although reject() would refuse during
        // an erase. The phase stays erasingDevice and setPhase is not called, which is why the
        // held quit has to be released here.
        accept();
        // Everything is erased: a quit that waited for it goes on.
        if (m_quitDone)
            std::exchange(m_quitDone, nullptr)();
    });
}

void EraseEverythingView::showRefusal()
{
    auto *alert = new QMessageBox(
        QMessageBox::Warning, tr("Le serveur n'a pas pu être vidé"),
        tr("%1 Rien n'a encore été supprimé.").arg(m_serverRefusal.value_or(QString())),
        QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("erase.refusal"));
    // Characters in the refusal that look like markup are shown as they are.
    alert->setTextFormat(Qt::PlainText);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *retry = alert->addButton(tr("Réessayer"), QMessageBox::AcceptRole);
    retry->setObjectName(QStringLiteral("erase.retry"));
    QPushButton *deviceOnly =
        alert->addButton(tr("Supprimer seulement sur cet appareil"), QMessageBox::DestructiveRole);
    deviceOnly->setObjectName(QStringLiteral("erase.deviceOnly"));
    QPushButton *cancel = alert->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("erase.refusalCancel"));
    // With custom buttons the result code does not tell which one was chosen, so the clicked
    // button is compared instead. Cancel and closing the alert match neither test and leave the
    // sheet ready.
    connect(alert, &QMessageBox::finished, this, [this, alert, retry, deviceOnly] {
        // Dropped before a retry, so that a new attempt does not start with the old refusal.
        m_serverRefusal.reset();
        QAbstractButton *clicked = alert->clickedButton();
        if (clicked == retry)
            erase(false);
        else if (clicked == deviceOnly)
            erase(true);
    });
    Q_EMIT refusalShown();
    // open() returns immediately; the answer arrives through the finished handler.
    alert->open();
}

void EraseEverythingView::confirm()
{
    auto *dialog = new QMessageBox(
        QMessageBox::Warning, tr("Supprimer définitivement tous vos souvenirs ?"),
        tr("Supprimer définitivement tous vos souvenirs ?"), QMessageBox::NoButton, this);
    dialog->setObjectName(QStringLiteral("erase.confirmation"));
    dialog->setInformativeText(tr("Cette opération ne peut pas être annulée."));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *erase = dialog->addButton(tr("Tout supprimer"), QMessageBox::DestructiveRole);
    erase->setObjectName(QStringLiteral("erase.confirm"));
    dialog->addButton(tr("Annuler"), QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("erase.confirmCancel"));
    connect(dialog, &QMessageBox::finished, this, [this, dialog, erase] {
        // canStart() is asked again because a recording or a recount may have begun while the
        // dialog was open. The local button named erase hides the method, hence this->erase.
        if (dialog->clickedButton() == erase && canStart())
            this->erase(false);
    });
    dialog->open();
}

// Builds a new form from the current state each time instead of updating the old one, so that
// rows, warning and button cannot disagree. The inventory has three cases: figures, counting, and
// neither after a failed count.
void EraseEverythingView::rebuild()
{
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("erase.form"));
    if (m_inventory) {
        auto addRows = [form](const QString &header, const QString &identifier,
                              const QList<std::pair<QString, QString>> &rows) {
            SettingsSection *section = form->addSection(header);
            section->setObjectName(identifier);
            for (const auto &[text, symbol] : rows)
                section->addRow(symbolRow(symbol, JournalColor::secondaryText, text,
                                          identifier + QStringLiteral(".row")));
        };
        addRows(tr("Ce qui sera supprimé"), QStringLiteral("erase.deletion"), deletionRows());
        addRows(tr("Ce qui échappe à Brivalen"), QStringLiteral("erase.outOfReach"),
                outOfReachRows());
        form->addSection(tr("Les copies restantes"))
            ->addRow(textLabel(tr("Vos souvenirs ne sont pas chiffrés : les copies qui "
                                  "subsistent restent lisibles par qui y accède."),
                               AppTextStyle::body));
    } else if (m_counting) {
        SettingsSection *section = form->addSection(tr("Ce qui sera supprimé"));
        section->setObjectName(QStringLiteral("erase.deletion"));
        section->addRow(tr("Calcul…"),
                        countingBar(tr("Calcul…"), QStringLiteral("erase.counting")));
    }
    if (m_phase.kind == EraseKind::failed) {
        auto *warning = new WarningRow(m_phase.text);
        warning->setObjectName(QStringLiteral("erase.failed"));
        form->addSection({})->addRow(warning);
    }
    // Any state other than idle counts as recording, which matches the test in canStart.
    const bool recording =
        m_services.recorder && m_services.recorder->state() != RecordingController::State::idle;
    SettingsSection *action = form->addSection(
        {}, recording ? tr("Un enregistrement est en cours : arrêtez-le d'abord.") : QString());
    auto *start = new QPushButton(tr("Tout supprimer…"));
    start->setObjectName(QStringLiteral("erase.start"));
    start->setEnabled(canStart());
    applyJournalFont(start, AppTextStyle::body);
    // The danger colour is set only on a usable button, so that a disabled one keeps its normal
    // look.
    if (canStart()) {
        setJournalColor(start, QPalette::ButtonText, JournalColor::danger);
    }
    connect(start, &QPushButton::clicked, this, &EraseEverythingView::confirm);
    action->addRow(start);

    if (m_form) {
        // replaceWidget hands back the old layout item, which the caller must delete. The old form
        // itself goes later, from the event loop, so a signal still being delivered from one of
        // its widgets can finish.
        delete m_layout->replaceWidget(m_form, form);
        m_form->deleteLater();
    } else {
        m_layout->insertWidget(0, form, 1);
    }
    m_form = form;
    m_form->setEnabled(!isErasing());
    m_overlay->setVisible(isErasing());
    // Outside an erase this picks the device text, which stays unseen because the overlay is
    // hidden.
    m_overlayText->setText(m_phase.kind == EraseKind::erasingServer
                               ? tr("Suppression sur le serveur…")
                               : tr("Suppression sur cet appareil…"));
    m_cancel->setEnabled(!isErasing());
}

// Listeners of phaseChanged see the new phase but still the old form. A held quit is released
// last, once the phase is no longer an erasing one, as after a failure or a server refusal.
void EraseEverythingView::setPhase(Phase phase)
{
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
    rebuild();
    if (!isErasing() && m_quitDone)
        std::exchange(m_quitDone, nullptr)();
}

// The Cancel button, Escape and closing the window all come through here, so this one test keeps
// the sheet open for the whole erase.
void EraseEverythingView::reject()
{
    if (isErasing())
        return;
    QDialog::reject();
}

} // namespace brivalen
