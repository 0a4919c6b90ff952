/*
 * Shows the state of the vault as a form of figures, computed on a worker thread and drawn on the
 * interface thread. A refresh copies the two stores and the root folder into a pool task; when the
 * task ends, the result is kept, the form is drawn from it, and a recount starts if one was
 * requested meanwhile. A change of the vault revision recounts the files, while the other
 * controller signals redraw the form from the kept figures. The account, pending items and last
 * integrity check are not part of those figures: they are read from the controller at each redraw.
 */
#include "app/sync/VaultOverviewView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/FormattedCount.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/RelativeDateText.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/sync/SyncController.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalInventory.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <unicode/locid.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <vector>

namespace brivalen {

namespace {

// Stands in for pages, duration and volume when the journal could not be read, so that a partial
// total is not mistaken for a real one.
const QString emDash = QString(QChar(0x2014));

// The parent owns the label. The object name identifies the value independently of the translated
// row title.
QLabel *overviewValue(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Without this, QLabel guesses the format and could render a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The bytes of the regular files under a folder, links not followed.
qint64 bytesUnder(FileSystem &fileSystem, const QString &folder)
{
    // Walks the tree with an explicit stack instead of recursion; the visiting order does not
    // matter for a sum. An exception on the way discards the partial sum, and compute then leaves
    // vaultBytes unset.
    qint64 bytes = 0;
    QStringList folders{folder};
    while (!folders.isEmpty()) {
        const QString current = folders.takeLast();
        for (const FolderEntry &entry : fileSystem.list(current)) {
            const QString path = current + QLatin1Char('/') + entry.name;
            // Entries that are neither folders nor regular files add nothing and are not entered.
            // A file whose status is absent is skipped rather than ending the walk.
            if (entry.kind == FileKind::folder)
                folders.append(path);
            else if (entry.kind == FileKind::regularFile)
                if (const auto status = fileSystem.status(path))
                    bytes += status->size;
        }
    }
    return bytes;
}

} // namespace

// Runs on a pool thread, so it must not touch widgets or the controller. The journal, the memos,
// the memo trash and the folder walk have separate try blocks: a failure in one leaves the figures
// of the others usable.
VaultOverviewFigures VaultOverviewFigures::compute(const JournalEntryStore &journal,
                                                   const FileSystemMemoStore &memos,
                                                   const QString &vaultRoot)
{
    VaultOverviewFigures figures;
    try {
        // A revision that cannot be read makes the journal figures unavailable.
        const JournalInventory inventory = JournalInventory::take(
            journal, [&figures](const JournalEntryFile &, const JournalEntry &entry,
                                JournalInventory::Category category) {
                // Trashed entries add nothing to the duration or the bytes; they appear in
                // journalTrashCount alone.
                if (category == JournalInventory::Category::trashed)
                    return;
                if (category != JournalInventory::Category::entry &&
                    category != JournalInventory::Category::page)
                    return;
                // The duration is in seconds and the total in milliseconds, to match
                // totalDurationMs of the memos: 2.5 becomes 2500. The fraction of a millisecond is
                // dropped per entry.
                if (entry.audio)
                    figures.journalAudioDuration += qint64(entry.audio->duration * 1000.0);
                // Counts the content, not the file on disk: the UTF-8 text plus the decoded media,
                // so "été" counts 5 bytes. The sum serves as the journal's share of the volume
                // when the folder could not be measured.
                qint64 bytes = entry.text.toUtf8().size();
                if (entry.photo)
                    bytes += entry.photo->size();
                for (const QByteArray &photo : entry.extraPhotos.value_or(QList<QByteArray>()))
                    bytes += photo.size();
                if (entry.audio)
                    bytes += entry.audio->data.size();
                if (entry.handwriting)
                    bytes += entry.handwriting->size();
                for (const JournalAttachment &attachment :
                     entry.attachments.value_or(QList<JournalAttachment>()))
                    bytes += attachment.data.size();
                figures.journalBytes += bytes;
            });
        // Reached once the whole inventory has succeeded; a journalCount with a value is what
        // tells rebuild that the journal was readable.
        figures.journalCount = inventory.entries;
        figures.pageCount = inventory.pages;
        figures.journalTrashCount = inventory.trashed;
    } catch (const std::exception &) {
        // The journal's figures stay unavailable.
        figures.journalCount.reset();
        // The visitor may already have added some entries before the exception, so the running
        // sums are cleared along with the counts.
        figures.pageCount = 0;
        figures.journalAudioDuration = 0;
        figures.journalBytes = 0;
        figures.journalTrashCount = 0;
    }

    // Declared outside the try so that it stays an empty list when the trash cannot be read, and
    // the statistics can still be computed.
    QList<Memo> trashed;
    try {
        const VaultContents contents = memos.contents();
        figures.memos = contents.memos;
        figures.unreadableCount = contents.unreadable.size();
    } catch (const std::exception &) {
    }
    try {
        trashed = memos.trashContents().memos;
    } catch (const std::exception &) {
    }
    figures.statistics = VaultStatistics::of(figures.memos, trashed);
    // With no root, or after a failed walk, vaultBytes stays unset and the volume falls back to
    // the memo audio plus the journal bytes.
    if (!vaultRoot.isEmpty()) {
        try {
            figures.vaultBytes = bytesUnder(*PosixFileSystem::shared(), vaultRoot);
        } catch (const std::exception &) {
        }
    }
    return figures;
}

// The progress page is added first and so is the current page of the stack until the first figures
// arrive. The watcher is connected before the first refresh so that its end cannot be missed.
VaultOverviewView::VaultOverviewView(AppEnvironment &environment, SyncController &sync,
                                     QWidget *parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_sync(sync)
{
    setObjectName(QStringLiteral("vaultOverviewView"));
    setWindowTitle(tr("État du coffre"));
    m_pages = new QStackedLayout(this);
    m_progress = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(m_progress);
    auto *bar = new QProgressBar(m_progress);
    bar->setObjectName(QStringLiteral("vault.overview.progress"));
    // An empty range makes the bar a busy indicator, since the computation reports no progress.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(160);
    progressLayout->addStretch(1);
    progressLayout->addWidget(bar, 0, Qt::AlignHCenter);
    progressLayout->addStretch(1);
    m_pages->addWidget(m_progress);

    connect(&m_watcher, &QFutureWatcher<VaultOverviewFigures>::finished, this,
            &VaultOverviewView::applyFigures);
    connect(&m_sync, &SyncControl::vaultRevisionChanged, this, &VaultOverviewView::refresh);
    // A phase change alters what the controller reports, not the counted files, so the form is
    // redrawn without a recount. Before the first result there is nothing to draw and the progress
    // page stays.
    connect(&m_sync, &SyncControl::phaseChanged, this, [this] {
        if (m_figures)
            rebuild();
    });
    // The braced list needs one common type, so a signal added here must have the same class and
    // signature as the others.
    for (auto signal :
         {&SyncController::accountChanged, &SyncController::syncStateChanged,
          &SyncController::lastIntegrityReportChanged, &SyncController::journalEntriesChanged})
        connect(&m_sync, signal, this, [this] {
            if (m_figures)
                rebuild();
        });
    refresh();
}

// A computation still running when the screen goes ends on its own: it reads only its own copies
// of the stores, and its result is dropped with the watcher.
VaultOverviewView::~VaultOverviewView() = default;

// Keeps at most one computation in flight. Requests arriving during a run collapse into a flag:
// three changes during one run lead to a single further run.
void VaultOverviewView::refresh()
{
    if (m_watcher.isRunning()) {
        m_refreshAgain = true;
        return;
    }
    // Cleared before the start, so that a request made during this new run sets it again.
    m_refreshAgain = false;
    // The copies are taken here, on the interface thread, and the task captures them by value. It
    // must not capture this, because the view can be destroyed while the task runs.
    const JournalEntryStore journal = m_environment.journalStore();
    const FileSystemMemoStore memos = m_environment.store();
    const QString root = m_environment.layout().root();
    m_watcher.setFuture(QtConcurrent::run(&workPool(), [journal, memos, root] {
        return VaultOverviewFigures::compute(journal, memos, root);
    }));
}

void VaultOverviewView::applyFigures()
{
    // The result is displayed even when a newer refresh is wanted: slightly old figures are shown
    // while the recount runs, and the progress page does not come back.
    m_figures = m_watcher.result();
    rebuild();
    Q_EMIT figuresChanged();
    if (m_refreshAgain)
        refresh();
}

void VaultOverviewView::openVaultFolder()
{
    // fromLocalFile builds the URL from a plain path, so a folder name containing a space or "#"
    // still opens correctly.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_environment.layout().root()));
}

// Gives at most two units, the largest non-zero ones: 3,725,000 ms is 1 h 2 min 5 s and shows the
// hour and minutes. Zero units are skipped, so 3,605,000 ms shows 1 hour and 5 seconds.
QString VaultOverviewView::durationText(qint64 milliseconds)
{
    // A negative duration is shown as zero, and a remainder under one second is dropped.
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    const qint64 values[3] = {seconds / 3600, (seconds / 60) % 60, seconds % 60};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(appLocale().name().toUtf8().constData());
    icu::MeasureFormat format(locale, UMEASFMT_WIDTH_SHORT, status);
    if (U_FAILURE(status))
        return QString::number(seconds) + QStringLiteral(" s");
    std::vector<icu::Measure> measures;
    // The Measure adopts the unit it is given and deletes it, so the pointer must not be freed or
    // reused here.
    auto add = [&](qint64 value, icu::MeasureUnit *unit) {
        measures.emplace_back(icu::Formattable(double(value)), unit, status);
    };
    // A table of factories rather than of units: a unit is created just when its value is added,
    // so none is left without an owner.
    icu::MeasureUnit *(*units[3])(UErrorCode &) = {&icu::MeasureUnit::createHour,
                                                   &icu::MeasureUnit::createMinute,
                                                   &icu::MeasureUnit::createSecond};
    for (int i = 0; i < 3 && measures.size() < 2; ++i) {
        if (values[i] != 0)
            add(values[i], units[i](status));
    }
    // Under one second every value is zero and the loop adds nothing; this yields "0" seconds
    // instead of an empty text.
    if (measures.empty())
        add(0, icu::MeasureUnit::createSecond(status));
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), int32_t(measures.size()), text, position, status);
    // ICU calls do nothing once the status holds a failure, so this one check also covers the
    // creation of the units and measures above.
    if (U_FAILURE(status))
        return QString::number(seconds) + QStringLiteral(" s");
    // The ICU buffer is UTF-16 like QString but is not guaranteed to end with a null, hence the
    // explicit length. QString copies it before the local text is destroyed.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Replaces the whole form instead of updating single labels, so rows that depend on the state can
// come and go. Does nothing until a first result exists.
void VaultOverviewView::rebuild()
{
    if (!m_figures)
        return;
    const VaultOverviewFigures &figures = *m_figures;
    const VaultStatistics &statistics = figures.statistics;
    const bool journalReadable = figures.journalCount.has_value();
    // The old form leaves the stack at once, but its deletion waits for the event loop, since one
    // of its widgets may still be handling an event.
    if (m_form) {
        m_pages->removeWidget(m_form);
        m_form->deleteLater();
    }
    m_form = new SettingsForm(this);
    m_form->setObjectName(QStringLiteral("vault.overview.form"));

    auto *title = textLabel(tr("État du coffre"), AppTextStyle::title2, QFont::Bold, m_form);
    title->setObjectName(QStringLiteral("vault.overview.title"));
    m_form->addWidget(title);

    SettingsSection *content = m_form->addSection(tr("Contenu"));
    auto *open = new QPushButton(symbolIcon(QStringLiteral("folder"), QPalette::ButtonText),
                                 tr("Afficher les fichiers du coffre"), content);
    open->setObjectName(QStringLiteral("vault.overview.openFolder"));
    open->setFlat(true);
    connect(open, &QPushButton::clicked, this, &VaultOverviewView::openVaultFolder);
    content->addRow(open);
    content->addRow(tr("Souvenirs vocaux"),
                    overviewValue(formattedCount(statistics.memoCount),
                                  QStringLiteral("vault.overview.memos"), content));
    content->addRow(tr("Entrées du journal"),
                    overviewValue(journalReadable ? formattedCount(*figures.journalCount)
                                                  : tr("Non disponible"),
                                  QStringLiteral("vault.overview.entries"), content));
    content->addRow(tr("Pages"),
                    overviewValue(journalReadable ? formattedCount(figures.pageCount) : emDash,
                                  QStringLiteral("vault.overview.pages"), content));
    // Every recording of the vault: the memos and the journal entries made with the dictaphone.
    content->addRow(tr("Durée des enregistrements"),
                    overviewValue(journalReadable ? durationText(statistics.totalDurationMs +
                                                                 figures.journalAudioDuration)
                                                  : emDash,
                                  QStringLiteral("vault.overview.duration"), content));
    // The measured folder size wins; otherwise the sum is used, such as 3,000,000 bytes of memo
    // audio and 500,000 of journal giving 3,500,000. An unreadable journal shows a dash even when
    // the folder was measured.
    content->addRow(tr("Volume"),
                    overviewValue(journalReadable ? formattedByteCount(figures.vaultBytes.value_or(
                                                                           statistics.audioBytes +
                                                                           figures.journalBytes),
                                                                       appLocale())
                                                  : emDash,
                                  QStringLiteral("vault.overview.volume"), content));
    // Converted to local time before the date is taken: a memo from 23:30 UTC on 1 May reads 2 May
    // in a zone two hours ahead.
    if (statistics.oldest)
        content->addRow(tr("Premier souvenir"),
                        overviewValue(appLocale().toString(statistics.oldest->toLocalTime().date(),
                                                           QLocale::LongFormat),
                                      QStringLiteral("vault.overview.firstMemo"), content));
    if (figures.unreadableCount >= 1)
        content->addRow(tr("Métadonnées illisibles"),
                        overviewValue(formattedCount(figures.unreadableCount),
                                      QStringLiteral("vault.overview.unreadable"), content));

    SettingsSection *trash = m_form->addSection(
        {}, tr("Les entrées du journal restent ici sans limite de temps. Les anciens mémos "
               "vocaux restent 30 jours."));
    // Adds both trashes: 2 memos and 3 journal entries show 5. When the journal is unreadable its
    // share is zero and the row counts the memos alone.
    const qint64 trashed = statistics.trashedCount + figures.journalTrashCount;
    trash->addRow(tr("Corbeille"),
                  overviewValue(trashed == 0 ? tr("Vide") : formattedCount(trashed),
                                QStringLiteral("vault.overview.trash"), trash));

    SettingsSection *backup = m_form->addSection(tr("Sauvegarde"));
    if (const std::optional<NextcloudAccount> &account = m_sync.account()) {
        // Combines the memo list of the last computation with the controller's present state, so
        // the number can change on a redraw without a recount.
        backup->addRow(tr("En attente"),
                       overviewValue(formattedCount(m_sync.pendingItems(figures.memos).total()),
                                     QStringLiteral("vault.overview.pending"), backup));
        QLabel *lastSync = overviewValue({}, QStringLiteral("vault.overview.lastSync"), backup);
        // The callback fetches the account again instead of using the reference above, so it gives
        // the value current when it runs, and "Jamais" if the account is gone or has never synced.
        showRelativeDate(lastSync, [this] {
            const std::optional<NextcloudAccount> &account = m_sync.account();
            return account && account->lastSuccessAt
                       ? relativeDateText(*account->lastSuccessAt, m_sync.clockNow())
                       : tr("Jamais");
        });
        backup->addRow(tr("Dernière synchronisation"), lastSync);
        // The newest check, then what it found: a check that verified nothing says so.
        const std::optional<SyncController::IntegrityFinding> finding =
            m_sync.lastIntegrityFinding();
        // The finding's own date takes precedence over the one stored in the account. With just
        // the stored date, the row below that gives the result is left out.
        const std::optional<QDateTime> checkedAt =
            finding ? std::optional(finding->checkedAt) : account->lastIntegrityCheckAt;
        QString checked = tr("Jamais");
        if (checkedAt) {
            const QDateTime local = checkedAt->toLocalTime();
            const QLocale locale = appLocale();
            checked = localizedDateText(local.date(), QStringLiteral("yMMMd"), locale) +
                      QLatin1Char(' ') + locale.toString(local.time(), QLocale::ShortFormat);
        }
        backup->addRow(tr("Dernier contrôle d'intégrité"),
                       overviewValue(checked, QStringLiteral("vault.overview.lastCheck"), backup));
        if (finding) {
            // The finding text is raised to a capital because it stands alone as a value here; the
            // emptiness check protects the access to its first character.
            QString found = SyncController::integrityFindingText(*finding);
            if (!found.isEmpty())
                found[0] = found[0].toUpper();
            QLabel *foundValue =
                overviewValue(found, QStringLiteral("vault.overview.checkFinding"), backup);
            foundValue->setWordWrap(true);
            backup->addRow(tr("Résultat du contrôle"), foundValue);
        }
    } else {
        auto *none = textLabel(tr("Aucun Nextcloud n'est connecté : les souvenirs ne sont que sur "
                                  "cet appareil."),
                               AppTextStyle::footnote, std::nullopt, backup);
        none->setObjectName(QStringLiteral("vault.overview.noAccount"));
        backup->addRow(none);
    }
    m_pages->addWidget(m_form);
    // Adding a page does not make it current, so the switch is explicit; on the first result this
    // is what replaces the progress bar.
    m_pages->setCurrentWidget(m_form);
}

} // namespace brivalen
