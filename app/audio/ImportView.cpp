/*
 * Shows an ImportModel as a scrolling form and sends the user's edits back to it. The model is
 * made on the first show; its signals and the library's lead to updateView, which redraws the
 * whole sheet from the model's state. Each item has one Rows, made by rowsFor at first sight and
 * refilled by updateRows. An edit goes by item id into the model, whose itemsChanged brings
 * updateView round again, so updateRows must not let its own writes pass for edits. Paths handed
 * in before the first show wait in m_queue.
 */
#include "app/audio/ImportView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"
#include "core/audio/AudioImport.h"
#include "core/audio/AudioTemporaryFolder.h"
#include "core/foundation/DescribedError.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Makes an icon and a text label, both children of parent. The icon is returned and the label
// comes back through text, still empty; the caller has to place both in a layout. Plain text keeps
// a memo title that looks like markup from being rendered as such.
QLabel *noteLabel(const QString &symbol, JournalColor color, QWidget *parent, QLabel **text)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    applyJournalFont(label, AppTextStyle::footnote);
    *text = label;
    auto *icon = new QLabel(parent);
    icon->setPixmap(symbolPixmap(symbol, 16, journalColor(color)));
    return icon;
}

} // namespace

// The rows of one file, kept while the sheet lives so that typing is never interrupted.
struct ImportView::Rows {
    // The parent, direct or not, of every other widget here: deleting it deletes them all, while
    // deleting the Rows alone frees no widget.
    QGroupBox *box = nullptr;
    // Serves two states, reading the file and importing it; busyText tells which.
    QWidget *busy = nullptr;
    QLabel *busyText = nullptr;
    QLabel *failed = nullptr;
    QLabel *imported = nullptr;
    QCheckBox *include = nullptr;
    // Title, date, duration and quality together, so that unticking the file hides them in one
    // step.
    QWidget *details = nullptr;
    QLineEdit *title = nullptr;
    QDateTimeEdit *date = nullptr;
    QWidget *dateNote = nullptr;
    QLabel *durationLabel = nullptr;
    QLabel *duration = nullptr;
    QLabel *quality = nullptr;
    QWidget *duplicateNote = nullptr;
    QLabel *duplicateText = nullptr;
};

// Builds only the frame of the sheet. There is no model yet, so every handler connected here has
// to cope with a null m_model. Buttons are created without text, which the language callback at
// the end supplies.
ImportView::ImportView(ImportModel::Services services, LibraryModel *library, QWidget *parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_library(library)
{
    initSymbolResources();
    setObjectName(QStringLiteral("import"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    m_preparing = new QProgressBar(this);
    // A range of 0 to 0 turns the bar into a moving busy indicator. The member is typed as a plain
    // QWidget, hence the cast.
    static_cast<QProgressBar *>(m_preparing)->setRange(0, 0);
    layout->addWidget(m_preparing);

    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_form = new QWidget(scroll);
    auto *formLayout = new QVBoxLayout(m_form);
    // A layout of its own for the file sections, so that new ones are appended above the summary
    // and the stretch.
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(14);
    formLayout->addLayout(m_sections);
    m_summary = new QLabel(m_form);
    m_summary->setObjectName(QStringLiteral("import.summary"));
    m_summary->setWordWrap(true);
    setJournalColor(m_summary, QPalette::WindowText, JournalColor::secondaryText);
    applyJournalFont(m_summary, AppTextStyle::footnote);
    formLayout->addWidget(m_summary);
    formLayout->addStretch(1);
    scroll->setWidget(m_form);
    layout->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("import.cancel"));
    m_import = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("import.start"));
    // A long import can be left: the file under way goes in whole, the others stay out.
    m_stop = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_stop->setObjectName(QStringLiteral("import.stop"));
    setJournalColor(m_stop, QPalette::ButtonText, JournalColor::danger);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_model)
            m_model->stop();
    });
    // Also the closing button once an import is done, when updateView renames it.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_model || !m_model->isImporting())
            QDialog::reject();
    });
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (m_model && m_model->readyCount() > 0 && !m_model->isImporting())
            m_model->importSelected();
    });
    layout->addWidget(buttons);
    // The titles, the buttons and every file's rows in the language in force: the rows are made
    // again, from what the model keeps.
    followLanguage(this, [this] {
        setWindowTitle(tr("Importer"));
        m_import->setText(tr("Importer"));
        m_stop->setText(tr("Arrêter l'import"));
        for (Rows *rows : std::as_const(m_rows)) {
            delete rows->box;
            delete rows;
        }
        // Must be emptied before updateView, because rowsFor would otherwise return the Rows just
        // freed.
        m_rows.clear();
        updateView();
    });
}

// Frees the Rows structs only; their widgets are children of the form and go with the dialog.
ImportView::~ImportView()
{
    qDeleteAll(m_rows);
}

// Sets the sheet up once, on its first show by the program. A spontaneous show, such as a restore
// from minimised, or a later show keeps the model and its items. The signals are connected before
// takeQueue, so the first items added are already seen.
void ImportView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_model)
        return;
    // Empties what an earlier sheet may have staged, and has to come before the new model stages
    // anything there.
    AudioTemporaryFolder::remove(QStringLiteral("Import"));
    m_model = std::make_unique<ImportModel>(m_services);
    connect(m_model.get(), &ImportModel::itemsChanged, this, &ImportView::updateView);
    connect(m_model.get(), &ImportModel::isImportingChanged, this, &ImportView::updateView);
    connect(m_model.get(), &ImportModel::didImportChanged, this, &ImportView::updateView);
    // The duplicate notes are worked out from the library's memos, so a change there redraws the
    // sheet as well.
    if (m_library)
        connect(m_library, &LibraryModel::memosChanged, this, &ImportView::updateView);
    takeQueue();
    updateView();
}

// While an import runs the model refuses the discard, and a spontaneous hide such as minimising
// leaves the staged files in place.
void ImportView::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && m_model)
        m_model->discardStaging();
}

// Escape and the window's close button arrive here through QDialog, so this test keeps the sheet
// open during an import, as the disabled cancel button does.
void ImportView::reject()
{
    if (m_model && m_model->isImporting())
        return;
    QDialog::reject();
}

// Hands over on the next turn of the event loop. Two calls in a row thus make one batch: the first
// timer takes all the paths and the second finds the queue empty. Before the first show there is
// no model, so the paths stay until showEvent takes them.
void ImportView::enqueue(const QStringList &paths)
{
    m_queue.append(paths);
    QTimer::singleShot(0, this, &ImportView::takeQueue);
}

void ImportView::takeQueue()
{
    if (!m_model || m_queue.isEmpty())
        return;
    // Empties m_queue before add runs, so no path can be taken twice, even if a slot of the
    // model's signals comes back here.
    const QStringList batch = std::exchange(m_queue, {});
    m_model->add(batch);
}

// Tells how the file will be kept. AAC-LC inside an MPEG-4 file stays as it is, while AAC-LC in
// another container leaves the switch and gets the conversion text, as does a codec listed as
// other. Without an analysis a dash stands in.
QString ImportView::qualityText(const std::optional<AudioAnalysis> &analysis)
{
    if (!analysis)
        return QStringLiteral("—");
    switch (analysis->format.codec) {
    case AudioImport::SourceCodec::linearPCM:
    case AudioImport::SourceCodec::appleLossless:
    case AudioImport::SourceCodec::flac:
        return tr("Archive, converti sans perte");
    case AudioImport::SourceCodec::aacLC:
        if (analysis->format.isMPEG4)
            return tr("Voix, gardé tel quel");
        break;
    case AudioImport::SourceCodec::other:
        break;
    }
    return tr("Voix, converti en AAC");
}

// Counts imported items after a run and ready, ticked ones before it. A file added after a run
// clears didImport and so brings back the second wording.
QString ImportView::summary() const
{
    QString first;
    if (m_model && m_model->didImport()) {
        const int n = m_model->importedCount();
        first = n > 0 ? tr("%n souvenirs importés.", nullptr, n) : tr("Aucun fichier importé.");
    } else {
        const int n = m_model ? m_model->readyCount() : 0;
        first = n > 0 ? tr("%n fichiers à importer.", nullptr, n) : tr("Aucun fichier à importer.");
    }
    return first + QLatin1Char(' ') +
           tr("Les fichiers d'origine ne sont pas modifiés. Un mémo vocal compressé entre tel "
              "quel ; les autres formats sont convertis au format du coffre.");
}

// Returns the item's rows, building them on the first call. Sections are appended, so they follow
// the order of the model's items. The reference lasts until a language change, which deletes all
// rows. Fixed texts are set here once and are renewed only by that rebuilding.
ImportView::Rows &ImportView::rowsFor(const ImportModel::Item &item)
{
    if (Rows *existing = m_rows.value(item.id))
        return *existing;
    auto *rows = new Rows;
    rows->box = new QGroupBox(nameAsButtonText(item.filename), m_form);
    rows->box->setObjectName(QStringLiteral("import.item"));
    auto *layout = new QVBoxLayout(rows->box);

    rows->busy = new QWidget(rows->box);
    auto *busyLayout = new QHBoxLayout(rows->busy);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->setSpacing(10);
    auto *bar = new QProgressBar(rows->busy);
    bar->setRange(0, 0);
    bar->setMaximumWidth(60);
    busyLayout->addWidget(bar);
    rows->busyText = new QLabel(rows->busy);
    busyLayout->addWidget(rows->busyText);
    busyLayout->addStretch(1);
    layout->addWidget(rows->busy);

    rows->failed = new QLabel(rows->box);
    rows->failed->setTextFormat(Qt::PlainText);
    rows->failed->setWordWrap(true);
    setJournalColor(rows->failed, QPalette::WindowText, JournalColor::danger);
    layout->addWidget(rows->failed);
    rows->imported = new QLabel(rows->box);
    rows->imported->setTextFormat(Qt::PlainText);
    setJournalColor(rows->imported, QPalette::WindowText, JournalColor::success);
    layout->addWidget(rows->imported);

    rows->include = new QCheckBox(tr("Importer ce fichier"), rows->box);
    rows->include->setObjectName(QStringLiteral("import.include"));
    // The handlers keep the id and not the item, whose address may change when the model's list
    // grows. They use m_model untested, since rows are made only from a model's items.
    const QUuid id = item.id;
    connect(rows->include, &QCheckBox::toggled, this,
            [this, id](bool on) { m_model->setInclude(id, on); });
    layout->addWidget(rows->include);

    rows->details = new QWidget(rows->box);
    auto *form = new QFormLayout(rows->details);
    form->setContentsMargins(0, 0, 0, 0);
    rows->title = new QLineEdit(rows->details);
    rows->title->setObjectName(QStringLiteral("import.title"));
    // textEdited fires for typing only, not for setText, so updateRows can fill the field without
    // blocking signals.
    connect(rows->title, &QLineEdit::textEdited, this,
            [this, id](const QString &text) { m_model->setTitle(id, text); });
    form->addRow(tr("Titre"), rows->title);
    rows->date = new QDateTimeEdit(rows->details);
    rows->date->setObjectName(QStringLiteral("import.date"));
    rows->date->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    rows->date->setCalendarPopup(true);
    rows->date->setTimeSpec(Qt::LocalTime);
    connect(rows->date, &QDateTimeEdit::dateTimeChanged, this, [this, id](const QDateTime &date) {
        // Only the user's own changes date the file; ours are made with signals blocked.
        m_model->setCreatedAt(id, date);
    });
    form->addRow(tr("Enregistré le"), rows->date);
    QLabel *dateText = nullptr;
    rows->dateNote = new QWidget(rows->details);
    auto *dateLayout = new QHBoxLayout(rows->dateNote);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    // noteLabel sets dateText during this call, so the label can be filled and placed only
    // afterwards.
    dateLayout->addWidget(noteLabel(QStringLiteral("calendar.badge.exclamationmark"),
                                    JournalColor::warning, rows->dateNote, &dateText),
                          0, Qt::AlignTop);
    dateText->setText(tr("Date à vérifier : le fichier ne dit pas quand il a été enregistré, et "
                         "elle ne se modifiera plus après l'import."));
    dateLayout->addWidget(dateText, 1);
    form->addRow(rows->dateNote);
    rows->durationLabel = new QLabel(tr("Durée"), rows->details);
    rows->duration = new QLabel(rows->details);
    form->addRow(rows->durationLabel, rows->duration);
    rows->quality = new QLabel(rows->details);
    form->addRow(tr("Qualité"), rows->quality);
    layout->addWidget(rows->details);

    rows->duplicateNote = new QWidget(rows->box);
    rows->duplicateNote->setObjectName(QStringLiteral("import.duplicate"));
    auto *duplicateLayout = new QHBoxLayout(rows->duplicateNote);
    duplicateLayout->setContentsMargins(0, 0, 0, 0);
    duplicateLayout->addWidget(noteLabel(QStringLiteral("doc.on.doc"), JournalColor::warning,
                                         rows->duplicateNote, &rows->duplicateText),
                               0, Qt::AlignTop);
    duplicateLayout->addWidget(rows->duplicateText, 1);
    layout->addWidget(rows->duplicateNote);

    m_sections->addWidget(rows->box);
    m_rows.insert(item.id, rows);
    return *rows;
}

// Brings one section in line with its item and can be repeated at will. During a run a waiting
// file is choosing but not editable: its fields stay in sight, greyed out, until its turn is over.
void ImportView::updateRows(Rows &rows, const ImportModel::Item &item)
{
    using Status = ImportModel::Status;
    const bool importing = m_model->isImporting();
    const bool editable = !importing && item.status == Status::ready;
    const bool choosing = item.status == Status::ready || item.status == Status::importing;

    rows.busy->setVisible(item.status == Status::analyzing || item.status == Status::importing);
    rows.busyText->setText(item.status == Status::importing ? tr("Import en cours…")
                                                            : tr("Lecture du fichier…"));
    rows.failed->setVisible(item.status == Status::failed);
    // Done for every item, so the exception pointer is null for those that have not failed; the
    // label is then hidden.
    rows.failed->setText(errorDescription(item.failure));
    rows.imported->setVisible(item.status == Status::imported);
    rows.imported->setText(item.title.isEmpty() ? tr("Importé")
                                                : tr("Importé : « %1 »").arg(item.title));

    rows.include->setVisible(choosing);
    {
        // toggled also fires for changes made in code, so the model's own value would otherwise
        // return as if the user had ticked the box.
        const QSignalBlocker blocker(rows.include);
        rows.include->setChecked(item.include);
    }
    rows.include->setEnabled(editable);
    rows.details->setVisible(choosing && item.include);
    // Typing sends the text to the model and comes back here with the same text. Skipping the
    // write then leaves the cursor where it is, where setText would move it to the end.
    if (rows.title->text() != item.title)
        rows.title->setText(item.title);
    rows.title->setEnabled(editable);
    {
        // Setting the range or the date can emit dateTimeChanged, and setCreatedAt would then mark
        // a merely proposed date as reliable, hide its note and start another update from within
        // this one.
        const QSignalBlocker blocker(rows.date);
        // Dates from the earliest a memo may carry up to now, at the moment the rows are built.
        rows.date->setDateTimeRange(ImportModel::earliestDate().toLocalTime(),
                                    QDateTime::currentDateTime());
        if (item.createdAt.isValid())
            rows.date->setDateTime(item.createdAt.toLocalTime());
    }
    rows.date->setEnabled(editable);
    rows.dateNote->setVisible(!item.isDateReliable);
    rows.durationLabel->setVisible(item.analysis.has_value());
    rows.duration->setVisible(item.analysis.has_value());
    if (item.analysis) {
        // The analysis counts milliseconds and the division gives seconds: 83500 becomes 83.5.
        rows.duration->setText(formatDuration(double(item.analysis->durationMs) / 1000.0));
        rows.duration->setAccessibleDescription(
            formattedDuration(item.analysis->durationMs, appLocale()));
    }
    rows.quality->setText(qualityText(item.analysis));

    // Worked out anew at each update, since a date edited by hand or a change in the library can
    // make a likeness appear or go. It only drives the note; the tick was set by the model when
    // the analysis came in.
    std::optional<Memo> duplicate;
    if (item.analysis && m_library) {
        // Once imported, the files are in the library themselves: none of them is a duplicate
        // of a memo that this same import made, its own or a sibling's.
        QSet<MemoID> made;
        for (const ImportModel::Item &imported : m_model->items())
            if (imported.memo)
                made.insert(*imported.memo);
        // A list of our own, so removeIf leaves the library's memos untouched.
        QList<Memo> others = m_library->memos();
        others.removeIf([&](const Memo &memo) { return made.contains(memo.metadata.id); });
        duplicate = AudioImport::duplicate(item.createdAt, item.analysis->durationMs, others);
    }
    rows.duplicateNote->setVisible(duplicate.has_value());
    if (duplicate) {
        const QLocale locale = appLocale();
        const QDateTime created = duplicate->metadata.createdAt.toLocalTime();
        rows.duplicateText->setText(
            tr("Ressemble à « %1 », enregistré le %2. Déjà importé ?")
                .arg(duplicate->metadata.title,
                     locale.toString(created.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                         locale.toString(created.time(), QLocale::ShortFormat)));
    }
}

// The one place that sets the sheet's state, called for every signal of the model, for library
// changes and for a new language. It must work without a model, when only the busy bar, the
// buttons and the summary are up to date.
void ImportView::updateView()
{
    m_preparing->setVisible(!m_model);
    m_form->setVisible(m_model != nullptr);
    const bool importing = m_model && m_model->isImporting();
    const bool done = m_model && m_model->didImport();
    m_cancel->setText(done ? tr("Terminé") : tr("Annuler"));
    m_cancel->setEnabled(!importing);
    // Hidden after a run, when the cancel button reads as done; adding files afterwards clears
    // didImport and shows it again.
    m_import->setVisible(m_model && !done);
    m_import->setEnabled(m_model && m_model->readyCount() > 0 && !importing);
    m_stop->setVisible(importing);
    // Greyed after the first click, while the file under way is still going in.
    m_stop->setEnabled(importing && !m_model->isStopping());
    m_summary->setText(summary());
    if (!m_model)
        return;
    for (const ImportModel::Item &item : m_model->items())
        updateRows(rowsFor(item), item);
}

} // namespace brivalen
