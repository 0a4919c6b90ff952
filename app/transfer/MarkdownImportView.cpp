#include "app/transfer/MarkdownImportView.h"

#include "app/compose/BackgroundWork.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "app/transfer/TransferRows.h"
#include "core/foundation/DescribedError.h"
#include "core/vault/VaultIdentity.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// One page written by a background task: the folder chains as they stand after it, and the
// description of its failure.
struct WriteOutcome {
    MarkdownImportWriter::FolderChains chains;
    std::optional<QString> failure;
};

} // namespace

MarkdownImportView::MarkdownImportView(Services services, QList<QUuid> folders,
                                       std::function<void()> onImported, QWidget *parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_folders(std::move(folders))
    , m_onImported(std::move(onImported))
{
    initSymbolResources();
    setObjectName(QStringLiteral("markdownImport"));
    setWindowTitle(tr("Importer des notes Markdown…"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *form = new SettingsForm(this);
    SettingsSection *first = form->addSection({});
    first->addRow(textLabel(tr("Les dossiers Markdown, dont les exports AFFiNE, sont copiés dans "
                               "Pages avec leurs liens et leurs fichiers locaux."),
                            AppTextStyle::body));
    m_choose = new QPushButton(tr("Choisir les fichiers ou un dossier…"));
    m_choose->setObjectName(QStringLiteral("markdownImport.choose"));
    connect(m_choose, &QPushButton::clicked, this, &MarkdownImportView::scanSelection);
    first->addRow(m_choose);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("markdownImport.files"));
    m_list->setWordWrap(true);
    m_list->setMinimumHeight(160);
    first->addRow(m_list);

    // The counts of a preparation, then the progress of a run and the last message.
    m_counts = form->addSection({});
    m_counts->setObjectName(QStringLiteral("markdownImport.counts"));
    m_notes = valueLabel({}, QStringLiteral("markdownImport.notes"));
    m_attachments = valueLabel({}, QStringLiteral("markdownImport.attachments"));
    m_counts->addRow(tr("Notes"), m_notes);
    m_counts->addRow(tr("Pièces jointes"), m_attachments);
    m_unresolvedText = secondaryLabel(tr("Des liens locaux ou des ancres n’ont pas pu être "
                                         "associés. Ils restent dans le texte."));
    m_unresolvedText->setObjectName(QStringLiteral("markdownImport.unresolved"));
    m_counts->addRow(m_unresolvedText);
    m_status = form->addSection({});
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("markdownImport.progress"));
    m_status->addRow(m_progress);
    m_errorText = textLabel({}, AppTextStyle::body);
    m_errorText->setObjectName(QStringLiteral("markdownImport.error"));
    m_status->addRow(m_errorText);

    auto *buttons = new QDialogButtonBox(this);
    m_close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("markdownImport.close"));
    m_confirm = buttons->addButton(tr("Préparer l’import"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("markdownImport.confirm"));
    m_confirm->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &MarkdownImportView::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_prepared)
            importPrepared();
        else
            prepareImport();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form, 1);
    layout->addWidget(buttons);
    if (m_services.vault)
        connect(m_services.vault, &VaultIdentity::configurationReadableChanged, this,
                &MarkdownImportView::updateView);
    updateView();
}

MarkdownImportView::~MarkdownImportView() = default;

bool MarkdownImportView::isConfigurationReadable() const
{
    return m_services.vault && m_services.vault->configurationReadable();
}

QStringList MarkdownImportView::chooseWithDialogs(QWidget *parent)
{
    // The desktop's dialogs pick files or a folder, not both: the user says which first.
    QMessageBox question(QMessageBox::Question, tr("Importer des notes Markdown…"),
                         tr("Importer des fichiers Markdown ou un dossier entier ?"),
                         QMessageBox::NoButton, parent);
    QPushButton *files = question.addButton(tr("Des fichiers…"), QMessageBox::AcceptRole);
    QPushButton *folder = question.addButton(tr("Un dossier…"), QMessageBox::AcceptRole);
    question.addButton(tr("Annuler"), QMessageBox::RejectRole);
    question.exec();
    if (question.clickedButton() == files)
        return QFileDialog::getOpenFileNames(parent, tr("Importer des notes Markdown…"), {},
                                             tr("Notes Markdown (*.md *.markdown *.MD)"));
    if (question.clickedButton() == folder) {
        const QString picked =
            QFileDialog::getExistingDirectory(parent, tr("Importer des notes Markdown…"));
        return picked.isEmpty() ? QStringList() : QStringList{picked};
    }
    return {};
}

QString MarkdownImportView::rowText(const QString &note) const
{
    return m_selection.sourceFolders.value(note).join(QStringLiteral(" / ")) +
           QStringLiteral(" / ") + QFileInfo(note).fileName();
}

void MarkdownImportView::scanSelection()
{
    if (m_working)
        return;
    const QStringList picks = m_services.choose ? m_services.choose(this) : chooseWithDialogs(this);
    if (picks.isEmpty())
        return;
    scan(picks);
}

void MarkdownImportView::scan(const QStringList &picks)
{
    if (m_working)
        return;
    m_written.clear();
    m_prepared.reset();
    m_error.reset();
    setWorking(true);
    FileSystemPointer fileSystem = m_services.environment->fileSystem();
    runInBackground(
        nullptr, this,
        [picks, fileSystem] { return MarkdownImportSelection::scan(picks, *fileSystem); },
        [this](const WorkOutcome<MarkdownImportSelection> &outcome) {
            if (outcome.value) {
                m_selection = *outcome.value;
                if (m_selection.tooManyNotes)
                    m_error = tr("Importez au maximum 1 000 notes à la fois.");
            } else {
                m_selection = {};
            }
            setWorking(false);
            Q_EMIT workFinished();
        });
}

void MarkdownImportView::prepareImport()
{
    if (m_working)
        return;
    m_error.reset();
    m_completed = 0;
    setWorking(true);
    const MarkdownImporter importer(m_services.photoConverter, m_services.environment->fileSystem(),
                                    m_services.environment->clock());
    const MarkdownImportSelection selection = m_selection;
    const QList<QUuid> destination = m_folders;
    runInBackground(
        nullptr, this,
        [importer, selection, destination] {
            return importer.prepareNotes(selection, destination);
        },
        [this](const WorkOutcome<QList<MarkdownImporter::Prepared>> &outcome) {
            if (outcome.value) {
                m_prepared = *outcome.value;
                m_importNotes = int(m_prepared->size());
                m_importFiles = 0;
                m_unresolved = 0;
                for (const MarkdownImporter::Prepared &note : std::as_const(*m_prepared)) {
                    m_importFiles += int(note.images.size() + note.attachments.size());
                    m_unresolved += note.unresolved;
                }
            } else {
                m_error = tr("Impossible de préparer cet import Markdown.");
            }
            setWorking(false);
            Q_EMIT workFinished();
        });
}

void MarkdownImportView::importPrepared()
{
    if (m_working || !m_prepared || !isConfigurationReadable())
        return;
    m_error.reset();
    m_completed = 0;
    m_writtenNotes.clear();
    setWorking(true);
    writeNext(0);
}

void MarkdownImportView::writeNext(int index)
{
    const qsizetype count = std::min(m_selection.files.size(), m_prepared->size());
    if (index >= count) {
        finishWrite(std::nullopt);
        return;
    }
    const QString note = m_selection.files.at(index);
    const MarkdownImporter::Prepared prepared = m_prepared->at(index);
    const QStringList names = m_selection.sourceFolders.value(note);
    const QList<QUuid> destination = m_folders;
    const MarkdownImportWriter writer(m_services.environment->journalStore(),
                                      m_services.environment->clock());
    runInBackground(
        nullptr, this,
        [writer, prepared, names, destination, chains = m_written]() mutable {
            WriteOutcome outcome;
            try {
                writer.writeNote(prepared, names, destination, chains);
            } catch (const std::exception &error) {
                outcome.failure = errorDescription(error);
            }
            outcome.chains = std::move(chains);
            return outcome;
        },
        [this, index, note](const brivalen::WorkOutcome<WriteOutcome> &outcome) {
            if (!outcome.value) {
                finishWrite(tr("Erreur inattendue."));
                return;
            }
            m_written = outcome.value->chains;
            if (outcome.value->failure) {
                finishWrite(outcome.value->failure);
                return;
            }
            m_writtenNotes.append(note);
            ++m_completed;
            updateView();
            writeNext(index + 1);
        });
}

void MarkdownImportView::finishWrite(const std::optional<QString> &failure)
{
    if (failure) {
        m_error = tr("L’import n’a pas pu être terminé. Les notes déjà importées sont "
                     "conservées.") +
                  QLatin1Char('\n') + *failure;
        m_prepared.reset();
        for (const QString &note : std::as_const(m_writtenNotes))
            m_selection.files.removeAll(note);
    }
    m_writtenNotes.clear();
    if (m_services.sync)
        m_services.sync->noteLocalChange(std::nullopt);
    if (m_onImported)
        m_onImported();
    if (!failure)
        accept();
    setWorking(false);
    Q_EMIT workFinished();
}

void MarkdownImportView::reject()
{
    if (m_working)
        return;
    QDialog::reject();
}

void MarkdownImportView::setWorking(bool working)
{
    m_working = working;
    updateView();
}

void MarkdownImportView::updateView()
{
    m_choose->setEnabled(!m_working);
    m_close->setEnabled(!m_working);

    m_list->clear();
    const QIcon icon = symbolIcon(QStringLiteral("doc.text"), QPalette::Text);
    for (const QString &note : std::as_const(m_selection.files))
        new QListWidgetItem(icon, rowText(note), m_list);

    m_notes->setText(QString::number(m_importNotes));
    m_attachments->setText(QString::number(m_importFiles));
    const bool prepared = m_prepared.has_value();
    m_counts->setVisible(prepared);
    m_unresolvedText->setVisible(prepared && m_unresolved >= 1);
    m_progress->setVisible(m_working);
    m_progress->setRange(0, std::max<int>(int(m_selection.files.size()), 1));
    m_progress->setValue(m_completed);
    m_errorText->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    m_status->setVisible(m_working || m_error.has_value());

    m_confirm->setText(prepared ? tr("Importer") : tr("Préparer l’import"));
    m_confirm->setEnabled(!m_selection.files.isEmpty() && !m_working && isConfigurationReadable());
}

} // namespace brivalen
