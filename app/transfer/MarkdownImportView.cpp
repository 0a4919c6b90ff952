/*
 * Builds the import sheet and keeps it a mirror of its session: clicks are passed to the session,
 * and its changed() signal makes updateView() read the whole state again. The sheet holds no
 * import state itself, just its widgets, the session pointer and the chooser. The user picks
 * sources, then presses the same confirm button twice, first to prepare and then to write;
 * imported() finally accepts the dialog. The two constructors differ in who owns the session and
 * share build() for the rest.
 */
#include "app/transfer/MarkdownImportView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/transfer/TransferRows.h"
#include "core/vault/VaultIdentity.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

// The session is made a child object of the dialog, so deleting the sheet deletes it too. The
// services are handed over member by member because the session's own Services has no chooser;
// that one stays in m_choose.
MarkdownImportView::MarkdownImportView(Services services, QList<QUuid> folders,
                                       std::function<void()> onImported, QWidget *parent)
    : QDialog(parent)
    , m_session(new MarkdownImportSession(
          {services.environment, services.vault, services.sync, std::move(services.photoConverter)},
          std::move(folders), std::move(onImported), this))
    , m_choose(std::move(services.choose))
{
    build();
}

// Takes no ownership: the session is not reparented, and the QPointer turns null if its keeper
// deletes it while the sheet is open. updateView() and reject() test the pointer for that reason.
MarkdownImportView::MarkdownImportView(MarkdownImportSession &session, Chooser choose,
                                       QWidget *parent)
    : QDialog(parent)
    , m_session(&session)
    , m_choose(std::move(choose))
{
    build();
}

// Most widget pointers have no initial value in the class, so they must all be assigned here
// before the first updateView(), which writes to them without testing them.
void MarkdownImportView::build()
{
    initSymbolResources();
    setObjectName(QStringLiteral("markdownImport"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *form = new SettingsForm(this);
    SettingsSection *first = form->addSection({});
    QLabel *intro = textLabel(QString(), AppTextStyle::body);
    first->addRow(intro);
    m_chooseButton = new QPushButton;
    m_chooseButton->setObjectName(QStringLiteral("markdownImport.choose"));
    connect(m_chooseButton, &QPushButton::clicked, this, &MarkdownImportView::scanSelection);
    first->addRow(m_chooseButton);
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
    m_unresolvedText = secondaryLabel(QString());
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
    m_close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("markdownImport.close"));
    m_confirm = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("markdownImport.confirm"));
    m_confirm->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &MarkdownImportView::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // One button serves two steps. Without a preparation a click prepares; once prepared()
        // holds a value the next click writes. updateView() picks the button's text by the same
        // test, so both must change together.
        if (m_session->prepared())
            importPrepared();
        else
            prepareImport();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form, 1);
    layout->addWidget(buttons);
    // Without a vault there is nothing to listen to, and the confirm button stays disabled because
    // a missing vault counts as unreadable.
    if (VaultIdentity *vault = m_session->services().vault)
        connect(vault, &VaultIdentity::configurationReadableChanged, this,
                &MarkdownImportView::updateView);
    connect(m_session, &MarkdownImportSession::changed, this, &MarkdownImportView::updateView);
    connect(m_session, &MarkdownImportSession::workFinished, this,
            &MarkdownImportView::workFinished);
    connect(m_session, &MarkdownImportSession::imported, this, &QDialog::accept);
    // The confirm button's text is not set here because it depends on the session's state; the
    // updateView() at the end of the lambda sets it. The intro label is captured since it has no
    // member.
    followLanguage(this, [this, intro] {
        setWindowTitle(tr("Importer des notes Markdown…"));
        intro->setText(tr("Les dossiers Markdown, dont les exports AFFiNE, sont copiés dans "
                          "Pages avec leurs liens et leurs fichiers locaux."));
        m_chooseButton->setText(tr("Choisir les fichiers ou un dossier…"));
        m_unresolvedText->setText(tr("Des liens locaux ou des ancres n’ont pas pu être "
                                     "associés. Ils restent dans le texte."));
        m_close->setText(tr("Fermer"));
        updateView();
    });
    // A session dropped by its keeper (everything was erased) takes its sheet with it.
    connect(m_session, &QObject::destroyed, this, [this] {
        // QPointer is already cleared when destroyed() is emitted. done() closes the dialog
        // directly, without passing through the reject() override.
        if (m_session.isNull())
            done(QDialog::Rejected);
    });
    // A sheet opened over a session already at work shows its list and progress at once, without
    // waiting for the next changed().
    updateView();
}

// Child objects are deleted by the base class destructor, after this class's members are gone.
// Without the disconnection, the destroyed() handler would then read m_session and call done() on
// a half-destroyed sheet. The test covers a borrowed session that ended first.
MarkdownImportView::~MarkdownImportView()
{
    // A session of its own goes with the sheet's children: it no longer reaches the sheet.
    if (m_session)
        m_session->disconnect(this);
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
        return FileChooser::openFiles(parent, tr("Importer des notes Markdown…"),
                                      tr("Notes Markdown (*.md *.markdown *.MD)"));
    if (question.clickedButton() == folder) {
        const QString picked =
            FileChooser::existingFolder(parent, tr("Importer des notes Markdown…"));
        // A cancelled folder dialog gives an empty path, which must become an empty list:
        // scanSelection() tests the list alone, and a list holding one empty string would be
        // scanned.
        return picked.isEmpty() ? QStringList() : QStringList{picked};
    }
    return {};
}

// Folders "Notes" and "Voyage" with the file "rome.md" give "Notes / Voyage / rome.md". A note
// absent from sourceFolders has no folder names, so its row starts with the separator.
QString MarkdownImportView::rowText(const QString &note) const
{
    return m_session->selection().sourceFolders.value(note).join(QStringLiteral(" / ")) +
           QStringLiteral(" / ") + QFileInfo(note).fileName();
}

void MarkdownImportView::scanSelection()
{
    if (m_session->isWorking())
        return;
    const QStringList picks = m_choose ? m_choose(this) : chooseWithDialogs(this);
    if (picks.isEmpty())
        return;
    scan(picks);
}

// QDialog sends the Escape key and the window's close button here as well, so this test holds the
// sheet open in those cases too, in step with the disabled close button. Acceptance through
// imported() does not pass here.
void MarkdownImportView::reject()
{
    if (m_session && m_session->isWorking())
        return;
    QDialog::reject();
}

void MarkdownImportView::updateView()
{
    if (!m_session)
        return;
    const MarkdownImportSession &session = *m_session;
    const bool working = session.isWorking();
    m_chooseButton->setEnabled(!working);
    m_close->setEnabled(!working);

    const QStringList &files = session.files();
    // The rows are rebuilt from nothing at each update, so a selection in the list does not
    // survive one. Each item adds itself to the list given as its parent, which then owns it.
    m_list->clear();
    const QIcon icon = symbolIcon(QStringLiteral("doc.text"), QPalette::Text);
    for (const QString &note : files)
        new QListWidgetItem(icon, rowText(note), m_list);

    m_notes->setText(QString::number(session.importNotes()));
    m_attachments->setText(QString::number(session.importFiles()));
    const bool prepared = session.prepared().has_value();
    const std::optional<QString> error = session.error();
    m_counts->setVisible(prepared);
    m_unresolvedText->setVisible(prepared && session.unresolved() >= 1);
    m_progress->setVisible(working);
    // The maximum is kept at 1 or more because QProgressBar shows a busy animation when both ends
    // are 0, as they would be during a first scan with no files yet. With 12 files and 3
    // completed, the bar stands at 25 %.
    m_progress->setRange(0, std::max<int>(int(files.size()), 1));
    m_progress->setValue(session.completed());
    m_errorText->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    m_status->setVisible(working || error.has_value());

    m_confirm->setText(prepared ? tr("Importer") : tr("Préparer l’import"));
    m_confirm->setEnabled(!files.isEmpty() && !working && session.isConfigurationReadable());
}

} // namespace brivalen
