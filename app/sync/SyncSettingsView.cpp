/*
 * Shows the Nextcloud sync settings as a form built from the state of SyncController, and sends
 * the user's choices back to it. Controller signals end in refresh, which compares a fresh Shape
 * with the one the form was built from: a difference builds the form anew, while an equal shape
 * leaves the widgets in place and rewrites the few figures that move during a run. Pairing,
 * disconnecting, conflict choices and the alternative folder open as sheets over the page, and
 * those about a conflict look at the controller's state again before they act. The export of a
 * local backup runs on the work pool and reports back through the future watcher m_export, with
 * m_exportingBackup keeping a second export from starting meanwhile.
 */
#include "app/sync/SyncSettingsView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FormattedCount.h"
#include "app/kit/RelativeDateText.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/sync/PairingView.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncJournalView.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WorkPool.h"
#include "core/net/CertificateTrustPolicy.h"
#include "core/net/NextcloudEndpoints.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace brivalen {

namespace {

// Server names, account names and folders pass through here, so the format is fixed to plain text:
// a value that happens to contain markup is shown as written. Mouse selection lets the user copy
// it.
QLabel *settingsValue(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *settingsButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *result = new QPushButton(title, parent);
    result->setObjectName(name);
    applyJournalFont(result, AppTextStyle::body);
    return result;
}

// How far the work behind a busy button is, when it is known.
struct SettingsProgress {
    // A total of zero stands for an unknown amount and gives the moving bar. done may run past
    // total; showProgress caps it.
    qsizetype done = 0;
    qsizetype total = 0;
};

// A bar whose fill is exactly its fraction of the groove, as the count beside it says: the
// style's own chunk of a narrow bar is drawn short by its frame, and not at all below a few
// percent. Without a known amount of work it is the style's moving bar.
class FractionBar final : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    // Draws the style's groove, then fills its contents rectangle by hand. With 3 of 8 done and a
    // groove 110 pixels wide, the fraction 0.375 gives 41.25, which rounds to 41 filled pixels.
    void paintEvent(QPaintEvent *event) override
    {
        // An empty range is Qt's busy state, which the base class animates. Leaving here also
        // keeps the division below from having a zero divisor.
        if (maximum() <= minimum()) {
            QProgressBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_ProgressBarGroove, option);
        // Inside the groove's frame.
        const QRect groove = style()
                                 ->subElementRect(QStyle::SE_ProgressBarContents, &option, this)
                                 .adjusted(1, 1, -1, -1);
        // The bounds are widened before they are subtracted, so a range wider than an int cannot
        // overflow.
        const double fraction =
            double(value() - minimum()) / double(qint64(maximum()) - qint64(minimum()));
        // A progress bar that was reset holds a value below its minimum, which would give a
        // negative fraction; the clamp turns that into an empty bar.
        const int filled = int(std::lround(std::clamp(fraction, 0.0, 1.0) * groove.width()));
        if (filled > 0)
            painter.fillRect(QRect(groove.left(), groove.top(), filled, groove.height()),
                             palette().color(QPalette::Highlight));
    }
};

// Fills the bar and writes its count, naming what it counts ("3 envois sur 8"): each audio file,
// record and note the run has sent and found on the server.
void showProgress(QProgressBar *bar, QLabel *count, const SettingsProgress &progress)
{
    // The range has to be set before the value, because QProgressBar ignores a value outside its
    // current range: on a fresh bar of 0 to 100, a value of 150 out of 200 would be lost.
    bar->setRange(0, int(progress.total));
    bar->setValue(int(std::min(progress.done, progress.total)));
    // The count is read back from the bar rather than from progress, so the text and the fill
    // agree even when done was capped to total.
    const QString done = formattedCount(bar->value());
    const QString total = formattedCount(progress.total);
    // French uses the singular for zero as well as one, hence the test for at most 1: "0 envoi sur
    // 8", "1 envoi sur 8", then "2 envois sur 8".
    count->setText(
        bar->value() <= 1
            ? QCoreApplication::translate("SyncSettingsView", "%1 envoi sur %2").arg(done, total)
            : QCoreApplication::translate("SyncSettingsView", "%1 envois sur %2").arg(done, total));
}

// A button with a busy indicator after its text while `busy`: a bar that fills when the amount
// of work is known, else one that only moves.
QWidget *settingsProgressButton(QPushButton *button, bool busy, const QString &progressName,
                                std::optional<SettingsProgress> progress = std::nullopt)
{
    // The row takes the button's place under its old parent and then adopts the button. The caller
    // must therefore add the returned row to its form, not the button; connections made on the
    // button before this stay intact.
    auto *row = new QWidget(button->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setParent(row);
    layout->addWidget(button);
    layout->addStretch(1);
    if (busy) {
        auto *bar = new FractionBar(row);
        bar->setObjectName(progressName);
        bar->setTextVisible(false);
        bar->setMaximumWidth(120);
        // The count label exists only in this branch. Its absence is how updateFigures later knows
        // that the bar is the moving one and has no figures to follow.
        if (progress && progress->total > 0) {
            auto *count = secondaryLabel(QString(), row, AppTextStyle::footnote);
            count->setObjectName(progressName + QStringLiteral(".count"));
            showProgress(bar, count, *progress);
            layout->addWidget(count);
        } else {
            // A range from 0 to 0 is what makes FractionBar hand its painting to the style's busy
            // animation.
            bar->setRange(0, 0);
            bar->setMaximumWidth(80);
        }
        layout->addWidget(bar);
    }
    return row;
}

// A closed or open group under a disclosure triangle; `open` follows the user.
QWidget *settingsDisclosure(const QString &title, const QString &name, bool &open, QWidget *content,
                            QWidget *parent)
{
    // The flag `open` is kept by reference in the toggle's handler, so it must outlive the group.
    // The callers pass members of the view, which is also why a group the user opened is still
    // open after the form has been rebuilt.
    auto *group = new QWidget(parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QToolButton(group);
    toggle->setObjectName(name);
    toggle->setText(title);
    toggle->setCheckable(true);
    toggle->setChecked(open);
    toggle->setAutoRaise(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    layout->addWidget(toggle);
    // The content may arrive without a parent; from here the group owns it and deletes it along
    // with itself.
    content->setParent(group);
    content->setVisible(open);
    layout->addWidget(content);
    // The group is the context object of the connection, so the handler goes away with the widgets
    // it captured.
    QObject::connect(toggle, &QToolButton::toggled, group, [toggle, content, &open](bool on) {
        open = on;
        toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        content->setVisible(on);
    });
    return group;
}

// Tells whether the controls that need the server must wait. A run in progress blocks them, and so
// does a refused login, where the user has to go through the pairing sheet first.
bool runBlocksActions(const SyncPhase &phase)
{
    return phase.kind == SyncPhase::Kind::syncing ||
           phase.kind == SyncPhase::Kind::needsReconnection;
}

// Reads errno at the moment it is called, so it belongs directly after the failed system call,
// before any other call can overwrite the value.
FileSystemError exportError(FileOperation operation, const QString &path)
{
    return FileSystemError(operation, path, errno);
}

// Copies one folder level and calls itself for subfolders. The folder is created before its
// entries because they are written into it. An error leaves the part copied so far in place and
// travels up to exportBackup, which removes it.
void copyBackupTree(FileSystem &fileSystem, const QString &from, const QString &to)
{
    fileSystem.createFolder(to, FileSystem::defaultFolderMode);
    // Hidden entries are included so that the copy also holds the vault's dot files.
    for (const FolderEntry &entry : fileSystem.list(from, FileSystem::Hidden::include)) {
        const QString source = from + QLatin1Char('/') + entry.name;
        const QString target = to + QLatin1Char('/') + entry.name;
        switch (entry.kind) {
        case FileKind::folder:
            copyBackupTree(fileSystem, source, target);
            break;
        case FileKind::regularFile:
            fileSystem.copyFile(source, target, FileSystem::defaultFileMode,
                                FileSystem::Flush::bySystem);
            break;
        case FileKind::link: {
            // A link is copied as the link it is, never as what it points to.
            const QByteArray path = QFile::encodeName(source);
            // readlink reports a length and writes no terminating null. A result that fills the
            // whole buffer may have been cut short, so it counts as a failure too rather than
            // producing a link to a shortened path.
            QByteArray buffer(4096, Qt::Uninitialized);
            const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
            if (length < 0 || length >= buffer.size())
                throw exportError(FileOperation::copyFile, source);
            // Cutting the array to the reported length also puts the terminating null in place
            // that symlink needs.
            buffer.truncate(length);
            // The link text is written unchanged, so a relative link resolves from its new place
            // in the copy. Since links are not followed, a link to a parent folder cannot send the
            // recursion round in a circle.
            if (::symlink(buffer.constData(), QFile::encodeName(target).constData()) != 0)
                throw exportError(FileOperation::copyFile, source);
            break;
        }
        // Sockets, pipes, devices and the like are passed over without an error, so a backup that
        // contains one can still be exported.
        case FileKind::other:
            break;
        }
    }
}

} // namespace

// Wires the controller's signals to the two kinds of refresh before building the first form. The
// folder chooser and the file system are held as members, and startExport reaches both through
// them.
SyncSettingsView::SyncSettingsView(SyncController &sync, QList<Memo> memos, QWidget *parent)
    : QWidget(parent)
    , m_sync(sync)
    , m_memos(std::move(memos))
    , m_chooseFolder([](QWidget *parent) -> std::optional<QString> {
        // The chooser answers a cancelled dialog with an empty string; it becomes an empty
        // optional, which startExport takes as the sign to stop.
        const QString folder = FileChooser::existingFolder(parent, QString());
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    })
    , m_fileSystem(std::make_shared<PosixFileSystem>())
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("syncSettingsView"));
    setWindowTitle(tr("Synchronisation"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // A run's steps change what waits and how far the run is: the figures follow in place. The
    // other changes may change the form itself.
    const auto step = [this] { refresh(false); };
    // These signals can come many times during a run, so they do not have the local backups listed
    // again.
    connect(&m_sync, &SyncControl::backupStatusChanged, this, step);
    connect(&m_sync, &SyncController::syncStateChanged, this, step);
    // Changes of phase, account or conflict can go along with a new local backup, so here the list
    // is read again before the shapes are compared.
    const auto change = [this] { refresh(true); };
    connect(&m_sync, &SyncControl::phaseChanged, this, change);
    for (auto signal :
         {&SyncController::accountChanged, &SyncController::lastOutcomeChanged,
          &SyncController::vaultConflictChanged, &SyncController::remoteVaultBackupChanged,
          &SyncController::vaultFilesRevisionChanged, &SyncController::isCheckingIntegrityChanged,
          &SyncController::lastIntegrityReportChanged, &SyncController::journalEntriesChanged,
          &SyncController::certificateRefusedChanged, &SyncController::trustMessageChanged})
        connect(&m_sync, signal, this, change);
    // A refusal to resolve speaks of the conflict it was about.
    connect(&m_sync, &SyncController::vaultConflictChanged, this,
            [this] { m_resolutionRefusal.reset(); });
    // The watcher delivers this on the view's own thread, so widgets may be touched here. The
    // worker returns an empty optional for success and the error text for failure.
    connect(&m_export, &QFutureWatcher<std::optional<QString>>::finished, this, [this] {
        const std::optional<QString> failure = m_export.result();
        m_backupExportMessage = failure ? *failure : tr("Copie de sécurité exportée.");
        // The flag is cleared before the refresh: the shape then differs from the shown one, and
        // the rebuilt form has its export buttons enabled, the moving bar gone and the message in
        // place. exportFinished comes last, so listeners find the form already updated.
        m_exportingBackup = false;
        refresh(false);
        Q_EMIT exportFinished();
    });
    // The backups must be listed before the first rebuild, since addBackups and shape read this
    // stored list and do not ask the controller.
    m_backups = m_sync.localVaultBackups();
    rebuild();
}

// New memos change the pending count, and their titles can change the integrity text. The latter
// is part of the shape, so a renamed memo may lead to a rebuild, while other changes just update
// the figures.
void SyncSettingsView::setMemos(const QList<Memo> &memos)
{
    m_memos = memos;
    refresh(false);
}

// No account and an account without a successful run both read as "Jamais". The present time comes
// from the controller's clock, as for the other relative dates on this page.
QString SyncSettingsView::lastSyncText() const
{
    if (const auto &account = m_sync.account(); account && account->lastSuccessAt)
        return relativeDateText(*account->lastSuccessAt, m_sync.clockNow());
    return tr("Jamais");
}

QString SyncSettingsView::pendingText() const
{
    // While a run goes on, the count falls as each item reaches the server. Memos, journal
    // entries and pages each by their name, one item however many revisions it has.
    const SyncController::PendingItems items = m_sync.pendingItems(m_memos);
    // Kinds with nothing waiting are left out, so the number of parts picks the sentence. With 2
    // memos, no entries and 3 pages there are two parts: "2 souvenirs et 3 pages".
    QStringList parts;
    if (items.memos > 0)
        parts.append(tr("%n souvenirs", nullptr, int(items.memos)));
    if (items.entries > 0)
        parts.append(tr("%n entrées du journal", nullptr, int(items.entries)));
    if (items.pages > 0)
        parts.append(tr("%n pages", nullptr, int(items.pages)));
    // Three kinds can add at most three parts, so the default case can read all three positions.
    switch (parts.size()) {
    case 0:
        return tr("Aucun souvenir");
    case 1:
        return parts.first();
    case 2:
        return tr("%1 et %2").arg(parts.at(0), parts.at(1));
    default:
        return tr("%1, %2 et %3").arg(parts.at(0), parts.at(1), parts.at(2));
    }
}

// Collects the messages of the last run's anomalies in the order they occurred. Several anomalies
// with the same message give one line, and those without a message give none.
QStringList SyncSettingsView::runNotes() const
{
    QStringList notes;
    if (!m_sync.lastOutcome())
        return notes;
    for (const SyncAnomaly &anomaly : m_sync.lastOutcome()->anomalies) {
        // A differing vault has its own section, built by addVaultConflict, and would otherwise be
        // told twice.
        if (anomaly.kind == SyncAnomaly::Kind::differentVault)
            continue;
        const QString text = SyncController::anomalyMessage(anomaly);
        if (!text.isEmpty() && !notes.contains(text))
            notes.append(text);
    }
    return notes;
}

// Puts together the explanation and, when known, the last check. The result is part of the shape
// and not one of the figures updated in place, so a text that changed, be it just the relative
// date, rebuilds the form at the next refresh.
QString SyncSettingsView::integrityText() const
{
    const QString base = tr("Le serveur recalcule l'empreinte de chaque audio sauvegardé, sans "
                            "rien retélécharger. Ce contrôle a lieu aussi une fois par mois, en "
                            "arrière-plan.");
    const auto &account = m_sync.account();
    if (!account)
        return base;
    const QDateTime now = m_sync.clockNow();
    const std::optional<SyncController::IntegrityFinding> finding = m_sync.lastIntegrityFinding();
    // The account can hold the date of a check for which the controller has no finding; then the
    // date is given without a result.
    if (!finding) {
        if (!account->lastIntegrityCheckAt)
            return base;
        return tr("Dernier contrôle %1.")
                   .arg(relativeDateText(*account->lastIntegrityCheckAt, now)) +
               QLatin1Char(' ') + base;
    }
    QString line = tr("Dernier contrôle %1 : %2.")
                       .arg(relativeDateText(finding->checkedAt, now),
                            SyncController::integrityFindingText(*finding));
    if (finding->unverifiable > 0)
        line += QLatin1Char(' ') + unverifiableText(*finding);
    return line + QLatin1Char(' ') + base;
}

// Names up to three of the memos whose files could not be verified and counts the rest. With 5
// unverifiable and 4 of them titled, three titles are listed and "2 autres" follows.
QString SyncSettingsView::unverifiableText(const SyncController::IntegrityFinding &finding) const
{
    constexpr qsizetype namedAtMost = 3;
    // The titles looked up in one pass over the memos: a check of a thousand untitled memos
    // would otherwise look through all of them for each.
    QHash<QString, QString> titles;
    // A title made of spaces alone counts as no title, so such memos stay out of the table and are
    // not named below.
    for (const Memo &memo : m_memos)
        if (const QString title = memo.metadata.title.trimmed(); !title.isEmpty())
            titles.insert(memo.metadata.id.rawValue(), title);
    QStringList names;
    // A memo without a title, or one that is no longer among m_memos, is skipped here but still
    // counted among the others further down.
    for (const MemoID &id : finding.unverifiableMemos) {
        const QString title = titles.value(id.rawValue());
        if (title.isEmpty())
            continue;
        names.append(tr("« %1 »").arg(title));
        if (names.size() == namedAtMost)
            break;
    }
    if (names.isEmpty())
        return tr("Le serveur n'a pas donné l'empreinte des fichiers invérifiables : rien ne "
                  "confirme qu'ils sont intacts.");
    // The remainder is taken from the finding's total, not from the titles found: with 5
    // unverifiable and 2 titled, it is 3. Zero or less means that the names already cover
    // everything.
    const qint64 others = finding.unverifiable - names.size();
    if (others <= 0)
        return tr("Invérifiables, faute d'empreinte donnée par le serveur : %1.")
            .arg(names.join(QStringLiteral(", ")));
    // tr fills in %n from the count first, which leaves %1 for the list of names.
    return tr("Invérifiables, faute d'empreinte donnée par le serveur : %1 et %n autres.", nullptr,
              int(others))
        .arg(names.join(QStringLiteral(", ")));
}

// The confirmation button and the button in the conflict section both take their text from here,
// so the user confirms the same words they chose.
QString SyncSettingsView::choiceTitle(SyncVaultResolution choice, const SyncVaultConflict &conflict)
{
    switch (choice) {
    case SyncVaultResolution::keepLocal:
        return tr("Garder le coffre de cet appareil");
    case SyncVaultResolution::merge:
        return tr("Fusionner les deux coffres");
    // When the remote vault can be joined, this device's vault is empty and nothing is replaced,
    // hence the milder wording; choiceExplanation and chooseResolution make the same distinction.
    case SyncVaultResolution::keepRemote:
        return conflict.canJoin ? tr("Rejoindre le coffre distant")
                                : tr("Garder le coffre Nextcloud");
    }
    // The switch has no default, so the compiler can point out a new resolution that lacks a
    // title. This return covers values outside the enumeration.
    return {};
}

QString SyncSettingsView::choiceExplanation(SyncVaultResolution choice,
                                            const SyncVaultConflict &conflict)
{
    switch (choice) {
    case SyncVaultResolution::keepLocal:
        return tr("Le coffre Nextcloud sera déplacé dans un dossier de sauvegarde. Le coffre de "
                  "cet appareil prendra sa place.");
    case SyncVaultResolution::merge:
        return tr("Les deux coffres seront réunis dans le dossier Nextcloud actuel. Une copie du "
                  "coffre de cet appareil sera conservée.");
    case SyncVaultResolution::keepRemote:
        return conflict.canJoin
                   ? tr("Le coffre de cet appareil est vide. Les souvenirs du dossier Nextcloud "
                        "seront téléchargés ici.")
                   : tr("Une copie du coffre de cet appareil sera conservée ici. Le coffre "
                        "Nextcloud sera téléchargé à sa place.");
    }
    return {};
}

// Runs on a worker thread and works from its arguments alone, without touching the view. It throws
// on failure, after trying to remove what it had copied.
void SyncSettingsView::exportBackup(FileSystem &fileSystem, const QString &backup,
                                    const QString &destination)
{
    // The copy grows under a hidden temporary name and takes its final name once it is complete,
    // so an interrupted export does not look like a finished one. The temporary folder lies in the
    // destination itself, which makes the last step a move between neighbours, and the UUID keeps
    // it apart from leftovers of earlier attempts.
    const QString temporary = destination + QStringLiteral("/.brivalen-export-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString final = destination + QLatin1Char('/') + QFileInfo(backup).fileName();
    try {
        copyBackupTree(fileSystem, backup, temporary);
        fileSystem.moveNoReplace(temporary, final);
    } catch (...) {
        // The clean-up can fail as well, for instance when the temporary folder could not be
        // created at all. That second error is dropped so that it does not hide the first.
        try {
            fileSystem.removeTree(temporary);
        } catch (...) {
        }
        // With the inner handler finished, the exception being handled is again the one from the
        // copy or the move, and that is the one passed on.
        throw;
    }
}

// One sheet serves the first connection, a reconnection after a refused password and the look at a
// refused certificate. It is given the current account, which is empty for the first of these.
void SyncSettingsView::showPairing()
{
    auto *sheet = new PairingView(m_sync, m_sync.account(), m_login, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_pairing = sheet;
    sheet->open();
}

// The journal is created on first use and then kept, so going back and forth reuses the same view.
void SyncSettingsView::openHistory()
{
    if (!m_journal) {
        m_journal = new SyncJournalView(m_sync, m_stack);
        m_stack->addWidget(m_journal);
        // The handler reads m_form when it is called, not when it is connected; a rebuild while
        // the journal is open replaces the form, and the way back has to lead to the new one.
        connect(m_journal, &SyncJournalView::backRequested, this,
                [this] { m_stack->setCurrentWidget(m_form); });
    }
    m_stack->setCurrentWidget(m_journal);
}

// The box opens without blocking, and the controller is called from the destructive button's
// handler alone. Cancelling or closing the box leaves the account connected.
void SyncSettingsView::confirmDisconnect()
{
    auto *box =
        new QMessageBox(QMessageBox::NoIcon, tr("Déconnecter Nextcloud ?"),
                        tr("Rien n'est supprimé : les souvenirs restent sur cet appareil et "
                           "sur le serveur. Le mot de passe d'application est effacé du "
                           "trousseau ; révoquez-le aussi dans Nextcloud."),
                        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("sync.disconnect.confirm"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *disconnect =
        box->addButton(tr("Déconnecter cet appareil"), QMessageBox::DestructiveRole);
    disconnect->setObjectName(QStringLiteral("sync.disconnect.confirm.button"));
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    connect(disconnect, &QPushButton::clicked, this, [this] { m_sync.disconnect(); });
    box->open();
}

// Shows what a choice will do and waits for confirmation. The conflict is copied together with the
// choice, because the controller's conflict may change or vanish while the box is open.
void SyncSettingsView::chooseResolution(SyncVaultResolution choice)
{
    const std::optional<SyncVaultConflict> conflict = m_sync.vaultConflict();
    if (!conflict)
        return;
    m_resolution = Resolution{choice, *conflict};
    auto *box = new QMessageBox(QMessageBox::NoIcon, tr("Résoudre le conflit de coffres"),
                                choiceExplanation(choice, *conflict), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("sync.resolution"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Keeping one vault in place of the other is marked as destructive. Merging is not, nor is
    // joining, where the local vault is empty.
    const bool destructive = choice == SyncVaultResolution::keepLocal ||
                             (choice == SyncVaultResolution::keepRemote && !conflict->canJoin);
    QPushButton *apply =
        box->addButton(choiceTitle(choice, *conflict),
                       destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    apply->setObjectName(QStringLiteral("sync.resolution.apply"));
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    // The handlers keep their own copy, so this box applies what it displayed even if m_resolution
    // is set again later.
    const Resolution presented = *m_resolution;
    // The button is usable while no run blocks it and the controller still reports the very
    // conflict that was presented. A conflict that differs in any compared part disables it.
    const auto updateEnabled = [this, apply, presented] {
        apply->setEnabled(!runBlocksActions(m_sync.phase()) &&
                          m_sync.vaultConflict() == std::optional(presented.conflict));
    };
    updateEnabled();
    // With the button as context, both connections end when the box is deleted, and updateEnabled
    // does not reach a button that is gone.
    connect(&m_sync, &SyncControl::phaseChanged, apply, updateEnabled);
    connect(&m_sync, &SyncController::vaultConflictChanged, apply, updateEnabled);
    connect(apply, &QPushButton::clicked, this, [this, presented] { applyResolution(presented); });
    box->open();
}

// Checks the same conditions as the button once more, so a resolution for a conflict that has
// changed does nothing, whoever calls it.
void SyncSettingsView::applyResolution(const Resolution &resolution)
{
    if (runBlocksActions(m_sync.phase()) ||
        m_sync.vaultConflict() != std::optional(resolution.conflict))
        return;
    // Joining replaces no local content, so it takes its own path and is not subject to
    // resolutionRefusal. A refusal left from an earlier choice is cleared first.
    if (resolution.choice == SyncVaultResolution::keepRemote && resolution.conflict.canJoin) {
        m_resolutionRefusal.reset();
        m_sync.joinRemoteVault(resolution.conflict);
        refresh(true);
        return;
    }
    // A resolution that replaces the vault waits for the recorder; say so rather than fail.
    m_resolutionRefusal = m_sync.resolutionRefusal(resolution.choice);
    // On a refusal the controller is not asked to resolve anything. The text is part of the shape,
    // so the refresh below rebuilds the form and addVaultConflict shows it under the choices.
    if (!m_resolutionRefusal)
        m_sync.resolveVaultConflict(resolution.conflict, resolution.choice);
    refresh(true);
}

// Lets the user leave the conflict by syncing into a separate folder. The field, the error row and
// the start button are kept as members, because updateAlternativeFolder and the completion handler
// need them after this method has returned.
void SyncSettingsView::showAlternativeFolder()
{
    const QString root =
        m_sync.account() ? m_sync.account()->remoteRoot : RemoteFolder::defaultPath();
    auto *sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("sync.otherFolder"));
    sheet->setWindowTitle(tr("Dossier du coffre"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setMinimumSize(580, 440);
    sheet->resize(660, 620);
    auto *layout = new QVBoxLayout(sheet);
    auto *form = new SettingsForm(sheet);
    layout->addWidget(form, 1);
    SettingsSection *section = form->addSection(
        {}, tr("Choisissez un dossier séparé. Il sera créé au premier envoi s'il n'existe pas."));
    // The proposal is the present folder with a suffix, so a root of "Notes" suggests "Notes-2";
    // without an account the default path is the base.
    m_alternativeField = new QLineEdit(root + QStringLiteral("-2"), section);
    m_alternativeField->setObjectName(QStringLiteral("sync.otherFolder.field"));
    m_alternativeField->setPlaceholderText(RemoteFolder::defaultPath());
    section->addRow(m_alternativeField);
    m_folderError = new WarningRow(QString(), {}, section);
    m_folderError->setObjectName(QStringLiteral("sync.otherFolder.error"));
    m_folderError->hide();
    section->addRow(m_folderError);
    SettingsSection *actions = form->addSection({});
    m_alternativeStart = settingsButton(tr("Commencer la synchronisation"),
                                        QStringLiteral("sync.otherFolder.start"), actions);
    actions->addRow(m_alternativeStart);
    auto *buttons = new QDialogButtonBox(sheet);
    QPushButton *cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("sync.otherFolder.cancel"));
    connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_alternativeField, &QLineEdit::textChanged, this,
            &SyncSettingsView::updateAlternativeFolder);
    connect(m_alternativeStart, &QPushButton::clicked, this, [this, sheet] {
        // Pairing can finish after the user has closed the sheet, which deletes itself and the
        // error row with it. The guarded pointer turns null then, and both outcomes check it
        // before touching a widget.
        const QPointer<QDialog> open(sheet);
        auto failed = [this, open](const std::exception_ptr &error) {
            if (!open)
                return;
            m_folderError->setMessage(m_sync.errorMessage(error));
            m_folderError->show();
        };
        // Errors can reach this handler in two ways, thrown by the call itself or handed to the
        // completion. Both go to the same function, so the sheet stays open with the message in
        // either case.
        try {
            m_sync.pairWithOtherFolder(m_alternativeField->text(),
                                       [open, failed](std::exception_ptr error) {
                                           if (error)
                                               return failed(error);
                                           if (open)
                                               open->accept();
                                       });
        } catch (...) {
            failed(std::current_exception());
        }
    });
    m_alternative = sheet;
    // The field got its text before textChanged was connected, so the button's first state has to
    // be worked out by hand.
    updateAlternativeFolder();
    sheet->open();
}

// Called for each edit, and also by refresh and rebuild when no sheet is open, so missing widgets
// are an ordinary case here.
void SyncSettingsView::updateAlternativeFolder()
{
    if (!m_alternativeStart || !m_alternativeField)
        return;
    // The controller must accept the typed path, and the conflict that led here must still exist.
    // A blocking phase, a refused certificate or a running integrity check also holds the button
    // back, in line with the conflict section itself.
    m_alternativeStart->setEnabled(m_sync.otherFolderPath(m_alternativeField->text()) &&
                                   m_sync.vaultConflict() && !runBlocksActions(m_sync.phase()) &&
                                   !m_sync.certificateRefused() && !m_sync.isCheckingIntegrity());
}

// Asks for a destination, then copies in the background. Calls made while an export is running
// return at once.
void SyncSettingsView::startExport(const QString &backup)
{
    if (m_exportingBackup)
        return;
    // The path is kept in the member while the chooser is open, and the member is what gets read
    // afterwards.
    m_backupToExport = backup;
    const std::optional<QString> destination = m_chooseFolder(this);
    if (!destination || !m_backupToExport)
        return;
    // The flag is set before the refresh so that the rebuilt form already shows the moving bar and
    // disabled export buttons when the copy begins. The message of the previous export goes at the
    // same time.
    m_exportingBackup = true;
    m_backupExportMessage.reset();
    refresh(false);
    // The worker gets copies and a shared pointer instead of the view, so the file system stays
    // alive for as long as the copy needs it.
    const FileSystemPointer fileSystem = m_fileSystem;
    const QString source = *m_backupToExport;
    const QString target = *destination;
    m_export.setFuture(
        QtConcurrent::run(&workPool(), [fileSystem, source, target]() -> std::optional<QString> {
            // Errors are turned into text on the worker's side, with the described ones tried
            // first for their own wording. The watcher then has a plain optional to read.
            try {
                exportBackup(*fileSystem, source, target);
                return std::nullopt;
            } catch (const DescribedError &error) {
                return error.description();
            } catch (const std::exception &error) {
                return QString::fromUtf8(error.what());
            }
        }));
}

// Gives nothing until the run has been counted; the page then shows the moving bar, or none when
// no run is going on.
std::optional<SyncController::RunProgress> SyncSettingsView::runProgress() const
{
    // The run's steps done against all of them: the bar fills as each audio file and each
    // record reaches the server, and is full only once every record is there.
    if (!m_sync.isRunCounted())
        return std::nullopt;
    return m_sync.runProgress(m_memos);
}

// Gathers what decides which widgets the form has and what their fixed texts say. Anything new
// that the form displays must be added here or to updateFigures, or its changes will not appear
// until something else causes a rebuild.
SyncSettingsView::Shape SyncSettingsView::shape() const
{
    Shape shape;
    shape.phase = m_sync.phase();
    shape.account = m_sync.account();
    shape.conflict = m_sync.vaultConflict();
    shape.remoteBackup = m_sync.remoteVaultBackup();
    shape.backups = m_backups;
    shape.notes = runNotes();
    shape.integrity = integrityText();
    shape.checking = m_sync.isCheckingIntegrity();
    shape.certificateRefused = m_sync.certificateRefused();
    shape.trustMessage = m_sync.trustMessage();
    shape.resolutionRefusal = m_resolutionRefusal;
    shape.exporting = m_exportingBackup;
    shape.exportMessage = m_backupExportMessage;
    const std::optional<SyncController::RunProgress> progress = runProgress();
    // Just the presence of a count belongs to the shape, not its value: going from 3 to 4 of 8
    // moves the bar in place, while the first known total needs a rebuild to exchange the moving
    // bar for one with a count.
    shape.progressCounted =
        shape.phase.kind == SyncPhase::Kind::syncing && progress && progress->total > 0;
    return shape;
}

// The way by which state changes reach the page. The flag says whether to list the local backups
// again first; the comparison then covers the new list too.
void SyncSettingsView::refresh(bool backupsMayHaveChanged)
{
    if (backupsMayHaveChanged)
        m_backups = m_sync.localVaultBackups();
    // Keeping the form when nothing in its shape has changed spares the user from losing focus or
    // a text selection at every step of a run.
    if (!m_form || shape() != m_shape) {
        rebuild();
        return;
    }
    updateFigures();
    updateAlternativeFolder();
}

// The pointers are null when the form lacks the widget, as on an unpaired page. The bar needs both
// itself and its label here, since a moving bar has no count to follow.
void SyncSettingsView::updateFigures()
{
    if (m_lastSync)
        m_lastSync->setText(lastSyncText());
    if (m_pending)
        m_pending->setText(pendingText());
    if (m_progressBar && m_progressCount) {
        if (const std::optional<SyncController::RunProgress> progress = runProgress())
            showProgress(m_progressBar, m_progressCount,
                         SettingsProgress{progress->done, progress->total});
    }
}

// Replaces the whole form. The shape is stored first, so the next refresh compares with the state
// this form was built from.
void SyncSettingsView::rebuild()
{
    m_shape = shape();
    // These point into the form about to be dropped. addPaired sets them again, and addUnpaired
    // leaves them null.
    m_lastSync = nullptr;
    m_pending = nullptr;
    m_progressBar = nullptr;
    m_progressCount = nullptr;
    // Has to be asked before the old form leaves the stack, since removing the current page makes
    // the stack show another. A user reading the journal stays there.
    const bool showingForm = !m_form || m_stack->currentWidget() == m_form;
    if (m_form) {
        m_stack->removeWidget(m_form);
        // The rebuild can be the result of a click on a button in this very form, for example when
        // starting a run changes the phase. Deleting it directly would destroy the sender while
        // its signal is still being handled.
        m_form->deleteLater();
    }
    m_form = new SettingsForm(m_stack);
    m_form->setObjectName(QStringLiteral("sync.form"));
    auto *title = textLabel(tr("Synchronisation"), AppTextStyle::title2, QFont::Bold, m_form);
    m_form->addWidget(title);
    if (m_sync.phase().kind == SyncPhase::Kind::unpaired)
        addUnpaired();
    else
        addPaired();
    // Added in both states, so local copies can still be exported after the device has been
    // disconnected.
    addBackups();
    // The form takes the first place again, ahead of a journal already in the stack.
    m_stack->insertWidget(0, m_form);
    if (showingForm)
        m_stack->setCurrentWidget(m_form);
    // The sheet for another folder can be open during a rebuild, and its start button depends on
    // the same state.
    updateAlternativeFolder();
}

void SyncSettingsView::addUnpaired()
{
    SettingsSection *section = m_form->addSection(
        {}, tr("Brivalen fonctionne entièrement sans serveur. Pour sauvegarder vos souvenirs, "
               "connectez un dossier de votre propre Nextcloud : ils y sont envoyés, vérifiés, et "
               "restent aussi sur cet appareil."));
    QPushButton *connectButton =
        settingsButton(tr("Connecter un Nextcloud"), QStringLiteral("sync.connect"), section);
    connect(connectButton, &QPushButton::clicked, this, &SyncSettingsView::showPairing);
    section->addRow(connectButton);
}

// Adds the sections from the most urgent to the least: access, conflict, state, notes, integrity,
// then the account's details. Widgets take their values once here; what moves later goes through
// updateFigures.
void SyncSettingsView::addPaired()
{
    const SyncPhase phase = m_sync.phase();
    const std::optional<NextcloudAccount> &account = m_sync.account();

    // Access: a revoked app password first, else a refused certificate.
    if (phase.kind == SyncPhase::Kind::needsReconnection) {
        SettingsSection *access = m_form->addSection({});
        auto *warning = new WarningRow(
            tr("Nextcloud refuse l'accès de cet appareil : le mot de passe d'application a sans "
               "doute été révoqué. Vos souvenirs restent ici, rien n'est perdu."),
            {}, access);
        warning->setObjectName(QStringLiteral("sync.revoked"));
        access->addRow(warning);
        QPushButton *reconnect =
            settingsButton(tr("Se reconnecter"), QStringLiteral("sync.reconnect"), access);
        connect(reconnect, &QPushButton::clicked, this, &SyncSettingsView::showPairing);
        access->addRow(reconnect);
    } else if (m_sync.certificateRefused()) {
        SettingsSection *access = m_form->addSection({});
        QPushButton *review = settingsButton(tr("Examiner le certificat du serveur"),
                                             QStringLiteral("sync.reviewCertificate"), access);
        connect(review, &QPushButton::clicked, this, &SyncSettingsView::showPairing);
        access->addRow(review);
    }

    if (m_sync.vaultConflict())
        addVaultConflict();

    SettingsSection *state = m_form->addSection(tr("État"));
    m_lastSync = settingsValue(lastSyncText(), QStringLiteral("sync.lastSync"), state);
    showRelativeDate(m_lastSync, [this] { return lastSyncText(); });
    state->addRow(tr("Dernière synchronisation"), m_lastSync);
    m_pending = settingsValue(pendingText(), QStringLiteral("sync.pending"), state);
    state->addRow(tr("En attente"), m_pending);
    // The message of a vault conflict is already the warning of the conflict section, so it is not
    // repeated as a failure.
    if (phase.kind == SyncPhase::Kind::failed &&
        phase.message != SyncController::vaultConflictMessage()) {
        auto *failure = new WarningRow(phase.message, {}, state);
        failure->setObjectName(QStringLiteral("sync.failure"));
        state->addRow(failure);
    }
    const bool syncing = phase.kind == SyncPhase::Kind::syncing;
    QPushButton *now =
        settingsButton(syncing ? tr("Synchronisation en cours…") : tr("Synchroniser maintenant"),
                       QStringLiteral("sync.now"), state);
    now->setEnabled(!runBlocksActions(phase));
    connect(now, &QPushButton::clicked, this,
            [this] { m_sync.sync(SyncJournalEntry::Trigger::manual); });
    std::optional<SettingsProgress> progress;
    if (const std::optional<SyncController::RunProgress> run = runProgress())
        progress = SettingsProgress{run->done, run->total};
    const QString progressName = QStringLiteral("sync.now.progress");
    QWidget *nowRow = settingsProgressButton(now, syncing, progressName, progress);
    // Both are looked up by name because settingsProgressButton creates them only when needed.
    // Outside a run both are null, and with the moving bar the count is.
    m_progressBar = nowRow->findChild<QProgressBar *>(progressName);
    m_progressCount = nowRow->findChild<QLabel *>(progressName + QStringLiteral(".count"));
    state->addRow(nowRow);
    QPushButton *history =
        settingsButton(tr("Historique de synchronisation"), QStringLiteral("sync.history"), state);
    connect(history, &QPushButton::clicked, this, &SyncSettingsView::openHistory);
    state->addRow(history);

    if (const QStringList notes = runNotes(); !notes.isEmpty()) {
        SettingsSection *last = m_form->addSection(tr("Dernière synchronisation"));
        for (qsizetype i = 0; i < notes.size(); ++i) {
            QLabel *note = textLabel(notes.at(i), AppTextStyle::footnote, std::nullopt, last);
            note->setObjectName(QStringLiteral("sync.note.%1").arg(i));
            last->addRow(note);
        }
    }

    SettingsSection *integrity = m_form->addSection({});
    // Created without a parent, as settingsDisclosure hands it to its group below.
    auto *integrityContent = new QWidget;
    auto *integrityColumn = new QVBoxLayout(integrityContent);
    integrityColumn->setContentsMargins(0, 0, 0, 0);
    const bool checking = m_sync.isCheckingIntegrity();
    QPushButton *check =
        settingsButton(checking ? tr("Contrôle en cours…") : tr("Contrôler le coffre distant"),
                       QStringLiteral("sync.integrity.check"), integrityContent);
    // An integrity check needs the server to itself: it waits for the end of a run, a working
    // login and a settled conflict.
    check->setEnabled(!checking && !runBlocksActions(phase) && !m_sync.vaultConflict());
    connect(check, &QPushButton::clicked, this,
            [this] { m_sync.checkIntegrity(false, SyncJournalEntry::Trigger::integrityCheck); });
    // No amount is passed, so the check gets the moving bar.
    integrityColumn->addWidget(
        settingsProgressButton(check, checking, QStringLiteral("sync.integrity.progress")));
    QLabel *integrityLabel =
        textLabel(integrityText(), AppTextStyle::footnote, std::nullopt, integrityContent);
    integrityLabel->setObjectName(QStringLiteral("sync.integrity.text"));
    integrityColumn->addWidget(integrityLabel);
    integrity->addRow(settingsDisclosure(tr("Intégrité"), QStringLiteral("sync.integrity"),
                                         m_integrityOpen, integrityContent, integrity));

    // What follows reads the account's server, folder and trust settings, so the form ends here
    // when there is none.
    if (!account)
        return;
    SettingsSection *server = m_form->addSection(tr("Nextcloud"));
    // An address without a host part would leave the row blank; the full address is shown then.
    const QString host = account->server.host(QUrl::FullyDecoded);
    server->addRow(tr("Serveur"), settingsValue(host.isEmpty() ? account->server.toString() : host,
                                                QStringLiteral("sync.server"), server));
    server->addRow(tr("Compte"),
                   settingsValue(account->loginName, QStringLiteral("sync.account"), server));
    server->addRow(tr("Dossier"),
                   settingsValue(account->remoteRoot, QStringLiteral("sync.folder"), server));

    SettingsSection *security = m_form->addSection(
        {}, tr("Option avancée. Épinglée, la clé que présente aujourd'hui le serveur est la seule "
               "acceptée : si un renouvellement de certificat en change, la synchronisation "
               "s'arrête jusqu'à ce que l'épinglage soit retiré."));
    auto *securityContent = new QWidget;
    auto *securityColumn = new QVBoxLayout(securityContent);
    securityColumn->setContentsMargins(0, 0, 0, 0);
    // An account without stored trust settings is treated as one with default settings, which
    // keeps the code below free of a second case.
    const CertificateTrustSettings trust = account->trust.value_or(CertificateTrustSettings());
    int index = 0;
    for (const QString &fingerprint : trust.acceptedAuthorities) {
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(textLabel(tr("Autorité privée acceptée"), AppTextStyle::body,
                                    std::nullopt, securityContent));
        QLabel *shown = secondaryLabel(CertificateTrustPolicy::displayFingerprint(fingerprint),
                                       securityContent, AppTextStyle::caption);
        QFont mono = shown->font();
        mono.setStyleHint(QFont::Monospace);
        mono.setFamily(QStringLiteral("monospace"));
        shown->setFont(mono);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setObjectName(QStringLiteral("sync.authority.%1").arg(index++));
        column->addWidget(shown);
        securityColumn->addLayout(column);
    }
    auto *pin = new QCheckBox(tr("Épingler la clé du serveur"), securityContent);
    pin->setObjectName(QStringLiteral("sync.pinKey"));
    // The box is set before its signal is connected, so building the form does not itself ask the
    // controller to change the pinning.
    pin->setChecked(!trust.pinnedPublicKeys.isEmpty());
    connect(pin, &QCheckBox::toggled, this, [this](bool on) { m_sync.setKeyPinning(on); });
    securityColumn->addWidget(pin);
    if (const std::optional<QString> &message = m_sync.trustMessage()) {
        auto *warning = new WarningRow(*message, {}, securityContent);
        warning->setObjectName(QStringLiteral("sync.trustMessage"));
        securityColumn->addWidget(warning);
    }
    // m_advanced keeps this group open or closed across rebuilds, which setting the pin can itself
    // cause.
    security->addRow(settingsDisclosure(tr("Sécurité de la connexion"),
                                        QStringLiteral("sync.security"), m_advanced,
                                        securityContent, security));

    SettingsSection *disconnectSection = m_form->addSection({});
    QPushButton *disconnectButton = settingsButton(
        tr("Déconnecter cet appareil"), QStringLiteral("sync.disconnect"), disconnectSection);
    setJournalColor(disconnectButton, QPalette::ButtonText, JournalColor::danger);
    connect(disconnectButton, &QPushButton::clicked, this, &SyncSettingsView::confirmDisconnect);
    disconnectSection->addRow(disconnectButton);
}

// Expects the controller to have a conflict, which addPaired checks before the call.
void SyncSettingsView::addVaultConflict()
{
    const SyncVaultConflict conflict = *m_sync.vaultConflict();
    SettingsSection *section = m_form->addSection({});
    auto *content = new QWidget(section);
    content->setObjectName(QStringLiteral("sync.conflict"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *warning = new WarningRow(SyncController::vaultConflictMessage(), {}, content);
    warning->setObjectName(QStringLiteral("sync.conflict.warning"));
    column->addWidget(warning);
    if (const auto &account = m_sync.account()) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("Dossier"), content));
        row->addStretch(1);
        row->addWidget(
            settingsValue(account->remoteRoot, QStringLiteral("sync.conflict.folder"), content));
        column->addLayout(row);
    }
    const QList<QPair<SyncVaultResolution, QString>> choices = {
        {SyncVaultResolution::keepLocal, QStringLiteral("sync.conflict.keepLocal")},
        {SyncVaultResolution::merge, QStringLiteral("sync.conflict.merge")},
        {SyncVaultResolution::keepRemote, QStringLiteral("sync.conflict.keepRemote")},
    };
    for (const auto &[choice, name] : choices) {
        QPushButton *choiceButton = settingsButton(choiceTitle(choice, conflict), name, content);
        // A structured binding cannot be captured by name in C++17, so the choice is copied into a
        // capture of its own. The conflict is not captured: chooseResolution asks the controller
        // for the one that is current at the click.
        connect(choiceButton, &QPushButton::clicked, this,
                [this, choice = choice] { chooseResolution(choice); });
        column->addWidget(choiceButton);
    }
    QPushButton *other = settingsButton(tr("Choisir un autre dossier"),
                                        QStringLiteral("sync.conflict.otherFolder"), content);
    connect(other, &QPushButton::clicked, this, &SyncSettingsView::showAlternativeFolder);
    column->addWidget(other);
    if (m_resolutionRefusal) {
        auto *refusal = new WarningRow(*m_resolutionRefusal, {}, content);
        refusal->setObjectName(QStringLiteral("sync.conflict.refusal"));
        column->addWidget(refusal);
    }
    // Disabling the container disables the choices and the folder button in one step. The phase,
    // the certificate and the check are all part of the shape, so a change in them rebuilds this
    // section with the right state.
    content->setEnabled(!runBlocksActions(m_sync.phase()) && !m_sync.certificateRefused() &&
                        !m_sync.isCheckingIntegrity());
    section->addRow(content);
}

// Adds nothing at all when there is neither a local nor a remote copy, which avoids a heading
// without content.
void SyncSettingsView::addBackups()
{
    const QStringList &backups = m_backups;
    const std::optional<QString> &remote = m_sync.remoteVaultBackup();
    if (backups.isEmpty() && !remote)
        return;
    SettingsSection *section = m_form->addSection(tr("Copies de sécurité des coffres"));
    if (remote)
        section->addRow(tr("Dossier de sauvegarde Nextcloud"),
                        settingsValue(*remote, QStringLiteral("sync.backups.remote"), section));
    int index = 0;
    for (const QString &backup : backups) {
        // The button has no text of its own; two labels in a layout give it a title and the copy's
        // folder name beneath.
        auto *exportButton = new QPushButton(section);
        exportButton->setObjectName(QStringLiteral("sync.backups.export.%1").arg(index++));
        auto *label = new QVBoxLayout(exportButton);
        label->setSpacing(4);
        label->setContentsMargins(10, 6, 10, 6);
        label->addWidget(textLabel(tr("Exporter la copie locale"), AppTextStyle::body, std::nullopt,
                                   exportButton));
        label->addWidget(
            secondaryLabel(QFileInfo(backup).fileName(), exportButton, AppTextStyle::caption));
        // Without this the labels would take the mouse events that fall on them, and a click on
        // the text could miss the button.
        for (QLabel *child : exportButton->findChildren<QLabel *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // QPushButton works out its size from its own text and icon and ignores a layout placed
        // inside it, so the height is taken from the layout.
        exportButton->setMinimumHeight(label->sizeHint().height());
        exportButton->setEnabled(!m_exportingBackup);
        // The path is captured by value, since m_backups can be replaced while the button exists.
        connect(exportButton, &QPushButton::clicked, this, [this, backup] { startExport(backup); });
        section->addRow(exportButton);
    }
    if (m_exportingBackup) {
        auto *bar = new QProgressBar(section);
        bar->setObjectName(QStringLiteral("sync.backups.progress"));
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        section->addRow(bar);
    }
    // The outcome of the last export stays visible through later rebuilds until startExport clears
    // it for the next one.
    if (m_backupExportMessage) {
        QLabel *message =
            textLabel(*m_backupExportMessage, AppTextStyle::footnote, std::nullopt, section);
        message->setObjectName(QStringLiteral("sync.backups.message"));
        section->addRow(message);
    }
}

// Null until the history has been opened for the first time.
SyncJournalView *SyncSettingsView::journalView() const
{
    return m_journal;
}

} // namespace brivalen
