/*
 * Shows the export sheet as a form above a fixed row of buttons, and replaces the whole form when
 * the model's phase kind or its inventory changes. The start button asks for a folder and hands it
 * to the model; the sheet then follows phaseChanged and never sets a phase itself. m_shownKind
 * holds the kind the current form was built for, and rebuild() renews it together with the form,
 * the bar pointer and the buttons. The model is held in a QPointer, so the handlers test it before
 * use.
 */
#include "app/transfer/ExportView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/FormattedCount.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/transfer/TransferRows.h"
#include "platform/shell/DesktopSharing.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

using ExportKind = ExportModel::Phase::Kind;

} // namespace

// An empty chooser is replaced by the platform dialog, so chooseAndStart() can call m_chooseFolder
// without testing it. The sharing service may be null; it serves only to show the finished folder.
ExportView::ExportView(ExportModel &model, FolderChooser chooseFolder, SharingService *sharing,
                       QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
    , m_chooseFolder(chooseFolder ? std::move(chooseFolder) : &ExportView::chooseFolderWithDialog)
    , m_sharing(sharing)
    , m_shownKind(model.phase().kind)
    , m_layout(new QVBoxLayout(this))
{
    initSymbolResources();
    setObjectName(QStringLiteral("export"));
    setWindowTitle(tr("Exporter le coffre"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *buttons = new QDialogButtonBox(this);
    m_close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("export.close"));
    m_start =
        buttons->addButton(tr("Choisir le dossier et exporter"), QDialogButtonBox::AcceptRole);
    m_start->setObjectName(QStringLiteral("export.start"));
    m_start->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_start, &QPushButton::clicked, this, &ExportView::chooseAndStart);
    m_layout->addWidget(buttons);

    connect(&model, &ExportModel::phaseChanged, this, [this] {
        // A progress step within the same export only moves the bar; a rebuild there would replace
        // the stop button at each step and could lose its focus or a click in progress. From ready
        // to exporting the kinds differ, so the form is built anew.
        if (m_model && m_model->phase().kind == m_shownKind && m_shownKind == ExportKind::exporting)
            updateProgress();
        else
            rebuild();
    });
    connect(&model, &ExportModel::inventoryChanged, this, &ExportView::rebuild);
    rebuild();
}

// Decides whether the start button shows and is asked again at the click. A failed or stopped
// export may be started again from the same sheet; after a finished one the sheet shows its report
// instead. During counting the empty lists say nothing yet, hence the separate test.
bool ExportView::canExport() const
{
    if (!m_model || m_model->isCounting() ||
        (m_model->memos().isEmpty() && m_model->journalFiles().isEmpty()))
        return false;
    const ExportKind kind = m_model->phase().kind;
    return kind == ExportKind::ready || kind == ExportKind::failed || kind == ExportKind::cancelled;
}

QString ExportView::failureTitle(const MemoID &id) const
{
    // Searches the latest inventory, so the title is the one the model holds now; a memo no longer
    // listed there is shown by its identifier.
    if (m_model) {
        for (const Memo &memo : m_model->memos())
            if (memo.metadata.id == id)
                return memo.metadata.title;
    }
    return id.rawValue();
}

QString ExportView::failureReasonText(const VaultExporter::FailureReason &reason)
{
    switch (reason.kind) {
    case VaultExporter::FailureReason::Kind::audioMissing:
        return tr("Son audio n'est pas encore sur cet appareil.");
    case VaultExporter::FailureReason::Kind::unreadable:
        break;
    }
    return tr("Illisible : le fichier est peut-être abîmé.");
}

QString ExportView::chooseFolderWithDialog(QWidget *parent)
{
    return FileChooser::existingFolder(parent, tr("Exporter le coffre"));
}

void ExportView::chooseAndStart()
{
    if (!canExport())
        return;
    // The chooser can keep the event loop running while its dialog is open, so the model may be
    // gone on return. An empty string means the user cancelled, and the sheet stays as it was.
    const QString folder = m_chooseFolder(this);
    if (folder.isEmpty() || !m_model)
        return;
    m_model->start(folder);
}

void ExportView::rebuild()
{
    if (!m_model)
        return;
    m_shownKind = m_model->phase().kind;
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("export.form"));
    // The old bar belongs to the form about to go. Only buildExporting() sets the pointer again,
    // so in the other phases updateProgress() returns at once.
    m_progress = nullptr;
    switch (m_shownKind) {
    case ExportKind::exporting:
        buildExporting(form);
        break;
    case ExportKind::finished:
        buildFinished(form);
        break;
    case ExportKind::ready:
    case ExportKind::failed:
    case ExportKind::cancelled:
        buildInventory(form);
        break;
    }
    if (m_form) {
        // replaceWidget() hands back the old layout item, which the caller has to delete; the old
        // widget itself stays alive. It goes with deleteLater() because the call may come from one
        // of its own buttons: stop calls cancel(), whose phase change can lead here while the
        // click is still being handled.
        delete m_layout->replaceWidget(m_form, form);
        m_form->deleteLater();
    } else {
        m_layout->insertWidget(0, form, 1);
    }
    m_form = form;
    m_close->setText(m_shownKind == ExportKind::finished ? tr("Terminé") : tr("Fermer"));
    // While the vault is being counted the export is offered, not yet possible.
    m_start->setVisible(canExport() || (m_model->isCounting() && m_shownKind == ExportKind::ready));
    m_start->setEnabled(canExport());
    // A rebuild during an export makes a fresh bar with Qt's default range, so the current count
    // is put in here instead of waiting for the next progress signal.
    updateProgress();
}

void ExportView::updateProgress()
{
    if (!m_progress || !m_model)
        return;
    const ExportModel::Phase &phase = m_model->phase();
    // A range of 0 to 0 would be drawn as a busy bar, so the maximum is at least 1. The range is
    // set first and the value capped because QProgressBar ignores a value outside its range. With
    // 3 of 12 the bar stands at a quarter and reads "3 sur 12"; with 0 of 0 it stays empty and
    // reads "0 sur 0".
    m_progress->setRange(0, std::max(phase.total, 1));
    m_progress->setValue(std::min(phase.completed, std::max(phase.total, 1)));
    const QString value =
        tr("%1 sur %2").arg(formattedCount(phase.completed), formattedCount(phase.total));
    m_progress->setFormat(value);
    m_progress->setAccessibleDescription(value);
}

void ExportView::buildExporting(SettingsForm *form)
{
    SettingsSection *section = form->addSection(
        {}, tr("Gardez Brivalen ouvert jusqu'à la fin : un export se poursuit peu de temps en "
               "arrière-plan."));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("export.progress"));
    m_progress->setAccessibleName(tr("Export en cours"));
    m_progress->setTextVisible(true);
    section->addRow(tr("Export en cours"), m_progress);
    auto *stop = new QPushButton(tr("Arrêter l'export"));
    stop->setObjectName(QStringLiteral("export.stop"));
    setJournalColor(stop, QPalette::ButtonText, JournalColor::danger);
    // Only asks the model to stop; the form changes when the model reports its new phase.
    connect(stop, &QPushButton::clicked, this, [this] {
        if (m_model)
            m_model->cancel();
    });
    section->addRow(stop);
}

void ExportView::buildFinished(SettingsForm *form)
{
    const VaultExporter::Report &report = m_model->phase().report;
    SettingsSection *section = form->addSection(
        {}, tr("Le dossier contient aussi LISEZMOI.txt, qui explique son contenu, et index.csv, la "
               "liste des souvenirs vocaux pour un tableur."));
    auto *reveal = new QPushButton(tr("Afficher dans le gestionnaire de fichiers"));
    reveal->setObjectName(QStringLiteral("export.reveal"));
    reveal->setEnabled(m_sharing && m_sharing->canShowItems());
    // A copy for the click handler: report refers into the model's phase, which can be replaced
    // while this button still exists.
    const QString folder = report.folder;
    connect(reveal, &QPushButton::clicked, this, [this, folder] {
        if (m_sharing)
            m_sharing->showItems({folder});
    });
    section->addRow(reveal);
    // Each figure names what it counts; the summary below adds them up, as LISEZMOI.txt does.
    if (report.exported >= 1)
        section->addRow(
            tr("Souvenirs vocaux exportés"),
            valueLabel(formattedCount(report.exported), QStringLiteral("export.memosExported")));
    if (report.journalExported >= 1) {
        section->addRow(tr("Entrées du journal exportées"),
                        valueLabel(formattedCount(report.journalExported),
                                   QStringLiteral("export.journalExported")));
        section->addRow(textLabel(tr("Le dossier Journal contient le texte, les photos JPEG et "
                                     "les métadonnées de vos entrées."),
                                  AppTextStyle::body));
    }
    if (report.pagesExported >= 1) {
        section->addRow(tr("Pages exportées"), valueLabel(formattedCount(report.pagesExported),
                                                          QStringLiteral("export.pagesExported")));
        section->addRow(textLabel(tr("Le dossier Pages contient vos pages, rangées dans leurs "
                                     "dossiers."),
                                  AppTextStyle::body));
    }
    // Souvenirs are the memos, the entries and the pages, as every screen counts them.
    const QString exported = tr("%n souvenirs exportés", nullptr,
                                report.exported + report.journalExported + report.pagesExported);
    // Both texts go into one arg() call, so a "%1" in the folder name is not taken for a
    // placeholder. With 12 memos, 5 entries and 2 pages the count is 19, and the folder
    // /media/cle/Coffre shows as Coffre.
    section->addRow(symbolRow(QStringLiteral("checkmark.circle.fill"), JournalColor::success,
                              tr("%1 dans « %2 ».").arg(exported, QFileInfo(folder).fileName()),
                              QStringLiteral("export.summary")));
    // Every audio file written: the memos' and the journal's recordings.
    section->addRow(tr("Audio"),
                    valueLabel(formattedByteCount(report.audioBytes + report.journalAudioBytes),
                               QStringLiteral("export.audioBytes")));

    if (report.failures.isEmpty())
        return;
    SettingsSection *failures = form->addSection(tr("Non exportés"));
    failures->setObjectName(QStringLiteral("export.failures"));
    for (const VaultExporter::Failure &failure : report.failures) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("export.failure"));
        auto *layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        const QString title = failureTitle(failure.id);
        const QString reason = failureReasonText(failure.reason);
        layout->addWidget(textLabel(title, AppTextStyle::body));
        layout->addWidget(secondaryLabel(reason));
        // Title and reason are separate labels; the joined name lets a screen reader announce the
        // row as one.
        row->setAccessibleName(title + QStringLiteral(", ") + reason);
        failures->addRow(row);
    }
}

void ExportView::buildInventory(SettingsForm *form)
{
    const ExportModel &model = *m_model;
    SettingsSection *intro = form->addSection({});
    intro->addRow(textLabel(tr("Tous vos souvenirs sont copiés dans le dossier de votre choix — "
                               "sur cet appareil, dans un autre nuage, sur une clé —, avec leurs "
                               "titres, tags, notes et repères, dans une arborescence lisible "
                               "sans Brivalen."),
                            AppTextStyle::body));

    const QString trashFooter =
        model.unreadableCount() < 1
            ? tr("La corbeille n'est pas exportée.")
            : tr("La corbeille n'est pas exportée, ni les %n fichier(s) de métadonnées "
                 "illisibles.",
                 nullptr, int(model.unreadableCount()));
    SettingsSection *estimate = form->addSection({}, trashFooter);
    estimate->footer()->setObjectName(QStringLiteral("export.estimateFooter"));
    // Before the first reading the figures would be 0 and look like an empty vault, so a bar
    // stands in their place.
    if (model.isCounting()) {
        estimate->addRow(tr("Calcul…"),
                         countingBar(tr("Calcul…"), QStringLiteral("export.counting")));
    } else {
        estimate->addRow(tr("Souvenirs vocaux"), valueLabel(formattedCount(model.memos().size()),
                                                            QStringLiteral("export.memoCount")));
        // The model's own count, not the size of journalFiles(): those are stored revision files,
        // and entries and pages are counted apart.
        estimate->addRow(tr("Entrées du journal"),
                         valueLabel(formattedCount(model.journalEntries()),
                                    QStringLiteral("export.journalCount")));
        estimate->addRow(tr("Pages"), valueLabel(formattedCount(model.journalPages()),
                                                 QStringLiteral("export.pageCount")));
        estimate->addRow(tr("Taille estimée"),
                         valueLabel(formattedByteCount(model.estimatedBytes()),
                                    QStringLiteral("export.estimate")));
    }

    SettingsSection *warning = form->addSection({});
    warning->addRow(symbolRow(QStringLiteral("lock.open"), JournalColor::warning,
                              tr("L’export est en clair. Toute personne ayant accès au dossier "
                                 "peut lire les notes et leurs pièces jointes. Brivalen ne peut "
                                 "plus effacer cette copie."),
                              QStringLiteral("export.plainText")));

    const ExportModel::Phase &phase = model.phase();
    // Both endings come back to this form, so the export can be started again as long as there is
    // something to copy. A failure brings its text in the phase; a stop has the fixed text here.
    if (phase.kind == ExportKind::failed || phase.kind == ExportKind::cancelled) {
        const QString text =
            phase.kind == ExportKind::failed
                ? phase.text
                : tr("Export arrêté. Ce qui était déjà exporté reste dans le dossier.");
        auto *row = new WarningRow(text);
        row->setObjectName(phase.kind == ExportKind::failed ? QStringLiteral("export.failed")
                                                            : QStringLiteral("export.cancelled"));
        form->addSection({})->addRow(row);
    }

    SettingsSection *last = form->addSection(
        {}, tr("Brivalen y crée un dossier daté ; rien de ce qui s'y trouve déjà n'est modifié."));
    // The same test as in canExport(), so this notice appears when the start button is hidden for
    // lack of content. The section is added either way, because its footer tells what happens in
    // the chosen folder.
    if (!model.isCounting() && model.memos().isEmpty() && model.journalFiles().isEmpty()) {
        QLabel *empty =
            textLabel(tr("Aucun souvenir à exporter pour l'instant."), AppTextStyle::body);
        empty->setObjectName(QStringLiteral("export.empty"));
        last->addRow(empty);
    }
}

} // namespace brivalen
