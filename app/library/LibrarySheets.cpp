#include "app/library/LibrarySheets.h"

#include "app/library/LibraryModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/shell/AppPalette.h"
#include "app/shell/JournalDraftRow.h"
#include "app/shell/SymbolIcon.h"
#include "app/shell/WarningRow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brivalen {

// --- Drafts

LibraryDraftsSheet::LibraryDraftsSheet(LibraryWindowModel &window, QWidget *parent)
    : QDialog(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("journal.drafts"));
    setWindowTitle(tr("Brouillons"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(660, 440);
    resize(760, 560);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_error = new WarningRow(QString(), {}, this);
    m_error->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_error);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("journal.drafts.list"));
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(16, 5, 16, 5);
    m_rows->setSpacing(10);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);

    m_empty = new QLabel(tr("Aucun brouillon"), this);
    m_empty->setObjectName(QStringLiteral("journal.drafts.empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.drafts.close"));
    m_close = close;
    buttons->setContentsMargins(16, 8, 16, 16);
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &LibraryDraftsSheet::reject);

    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibraryDraftsSheet::refresh);
    refresh();
}

void LibraryDraftsSheet::reject()
{
    if (m_window.drafts().deletingDraftID())
        return;
    m_window.change([](LibraryWindowState &state, LibraryModel *) { state.showDrafts = false; });
    QDialog::reject();
}

void LibraryDraftsSheet::confirmDeletion(bool confirmed)
{
    const auto reference = m_window.state().draftToDelete;
    m_window.change([](LibraryWindowState &state, LibraryModel *) { state.draftToDelete.reset(); });
    if (confirmed && reference)
        m_window.drafts().deleteDraft(*reference);
}

void LibraryDraftsSheet::refresh()
{
    LibraryDrafts &drafts = m_window.drafts();
    const bool deleting = drafts.deletingDraftID().has_value();
    m_error->setVisible(drafts.deletionError().has_value());
    if (drafts.deletionError())
        m_error->setMessage(*drafts.deletionError());
    m_close->setEnabled(!deleting);

    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QList<JournalDraftReference> references = drafts.references();
    m_list->parentWidget()->parentWidget()->setVisible(!references.isEmpty());
    m_empty->setVisible(references.isEmpty());
    const QLocale locale = m_window.state().calendar.locale;
    for (const JournalDraftReference &reference : references) {
        const DraftRowValues values = draftRowValues(reference, drafts.preview(reference),
                                                     m_window.state().journalSummaries, locale);
        JournalDraftRow::Fields fields;
        fields.title = values.title;
        fields.kind = values.kind;
        fields.symbol = values.symbol;
        fields.date = values.date;
        fields.folder = values.folder;
        fields.modifiedAt = values.modifiedAt;
        fields.disabled = deleting;
        fields.onOpen = [this, reference] {
            m_window.change([&](LibraryWindowState &state, LibraryModel *) {
                state.selectedDraft = reference;
                state.showDrafts = false;
            });
            accept();
        };
        fields.onDelete = [this, reference] {
            m_window.drafts().clearDeletionError();
            m_window.change([&](LibraryWindowState &state, LibraryModel *) {
                state.draftToDelete = reference;
            });
            QMessageBox box(QMessageBox::Warning, tr("Supprimer ce brouillon ?"),
                            tr("Seul ce brouillon local sera supprimé. Les entrées enregistrées et "
                               "Nextcloud restent inchangés."),
                            QMessageBox::NoButton, this);
            box.setObjectName(QStringLiteral("journal.drafts.confirm"));
            QPushButton *remove = box.addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
            box.addButton(tr("Annuler"), QMessageBox::RejectRole);
            box.exec();
            confirmDeletion(box.clickedButton() == remove);
        };
        auto *row = new JournalDraftRow(fields, m_list);
        row->setObjectName(values.objectName);
        m_rows->addWidget(row);
    }
    m_rows->addStretch();
}

// --- Tags and collections

JournalOrganizationManager::JournalOrganizationManager(const QStringList &tags,
                                                       const QStringList &collections,
                                                       bool editable, Change change,
                                                       QWidget *parent)
    : QDialog(parent)
    , m_change(std::move(change))
    , m_editable(editable)
{
    setObjectName(QStringLiteral("journal.organization"));
    setWindowTitle(tr("Tags et collections"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);
    auto *column = new QVBoxLayout(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("journal.organization.list"));
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_list, 1);
    const QColor secondary = journalColor(JournalColor::secondaryText);
    const auto section = [&](const QString &title, const QStringList &labels,
                             JournalOrganization::Group group, const QString &empty) {
        auto *header = new QTreeWidgetItem(m_list, {title});
        header->setFlags(Qt::ItemIsEnabled);
        QFont font = header->font(0);
        font.setBold(true);
        header->setFont(0, font);
        if (labels.isEmpty()) {
            auto *row = new QTreeWidgetItem(m_list, {empty});
            row->setForeground(0, secondary);
            row->setFlags(Qt::ItemIsEnabled);
        }
        for (const QString &label : labels) {
            auto *row = new QTreeWidgetItem(m_list, {label});
            row->setIcon(0, symbolIcon(group == JournalOrganization::Group::tag
                                           ? QStringLiteral("tag")
                                           : QStringLiteral("square.stack"),
                                       journalColor(JournalColor::accent)));
            row->setData(0, Qt::UserRole, int(group));
            row->setData(0, Qt::UserRole + 1, label);
            row->setData(0, Qt::AccessibleDescriptionRole,
                         group == JournalOrganization::Group::tag
                             ? QStringLiteral("journal.organization.tag")
                             : QStringLiteral("journal.organization.collection"));
            row->setSizeHint(0, QSize(0, 44));
        }
    };
    section(tr("Tags"), tags, JournalOrganization::Group::tag, tr("Aucun tag"));
    section(tr("Collections"), collections, JournalOrganization::Group::collection,
            tr("Aucune collection"));
    auto *kept = new QTreeWidgetItem(m_list, {tr("Les pages sont conservées.")});
    kept->setFlags(Qt::ItemIsEnabled);
    if (!editable) {
        auto *locked = new QTreeWidgetItem(m_list, {tr("Coffre verrouillé")});
        locked->setIcon(0, symbolIcon(QStringLiteral("lock"), secondary));
        locked->setFlags(Qt::ItemIsEnabled);
    }
    const auto openMenu = [this](QTreeWidgetItem *item, const QPoint &at) {
        if (!item || !item->data(0, Qt::UserRole + 1).isValid())
            return;
        showRowMenu(JournalOrganization::Group(item->data(0, Qt::UserRole).toInt()),
                    item->data(0, Qt::UserRole + 1).toString(), at);
    };
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this, openMenu](QTreeWidgetItem *item) { openMenu(item, QCursor::pos()); });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this,
            [this, openMenu](const QPoint &point) {
                openMenu(m_list->itemAt(point), m_list->viewport()->mapToGlobal(point));
            });

    auto *progress = new QProgressBar(this);
    progress->setRange(0, 0);
    progress->setObjectName(QStringLiteral("journal.organization.progress"));
    m_progress = progress;
    column->addWidget(progress);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.organization.close"));
    m_close = close;
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &JournalOrganizationManager::reject);
    refreshWorking();
}

void JournalOrganizationManager::reject()
{
    if (m_state.isWorking())
        return;
    QDialog::reject();
}

void JournalOrganizationManager::showRowMenu(JournalOrganization::Group group, const QString &name,
                                             const QPoint &at)
{
    if (!m_editable || m_state.isWorking())
        return;
    QMenu menu(this);
    QAction *rename = menu.addAction(tr("Renommer"));
    QAction *remove = menu.addAction(tr("Supprimer"));
    QAction *chosen = menu.exec(at);
    if (chosen == rename) {
        m_state.beginRename(group, name);
        bool accepted = false;
        const QString typed = QInputDialog::getText(this, tr("Renommer"), name, QLineEdit::Normal,
                                                    m_state.name(), &accepted);
        m_state.setName(typed);
        if (!accepted || !m_state.canSaveRename()) {
            m_state.cancel();
            return;
        }
        run(m_state.confirmRename());
    } else if (chosen == remove) {
        m_state.beginDelete(group, name);
        QMessageBox box(QMessageBox::Warning, tr("Supprimer"),
                        name + QLatin1Char('\n') + tr("Les pages sont conservées."),
                        QMessageBox::NoButton, this);
        box.setTextFormat(Qt::PlainText);
        QPushButton *confirm = box.addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
        box.addButton(tr("Annuler"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() != confirm) {
            m_state.cancel();
            return;
        }
        run(m_state.confirmDelete());
    }
}

void JournalOrganizationManager::run(
    const std::optional<JournalOrganizationManagerState::Change> &change)
{
    if (!change)
        return;
    refreshWorking();
    QPointer<JournalOrganizationManager> self(this);
    m_change(change->target.group, change->target.name, change->newName, [self](bool succeeded) {
        if (!self)
            return;
        self->m_state.changeFinished(succeeded);
        self->refreshWorking();
        if (!succeeded) {
            auto *alert =
                new QMessageBox(QMessageBox::Warning, tr("Opération impossible"),
                                tr("Le changement n'a pas pu être enregistré. Le souvenir "
                                   "et ses versions sont conservés ; réessayez."),
                                QMessageBox::NoButton, self);
            alert->setObjectName(QStringLiteral("journal.organization.failure"));
            alert->setAttribute(Qt::WA_DeleteOnClose);
            alert->addButton(tr("Fermer"), QMessageBox::AcceptRole);
            connect(alert, &QDialog::finished, self, [self] { self->m_state.dismissFailure(); });
            alert->open();
        }
    });
}

void JournalOrganizationManager::refreshWorking()
{
    const bool working = m_state.isWorking();
    m_list->setEnabled(!working);
    m_close->setEnabled(!working);
    m_progress->setVisible(working);
}

// --- Places

LibraryPlacesSheet::LibraryPlacesSheet(LibraryWindowModel &window, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("journal.places"));
    setWindowTitle(tr("Lieux"));
    setWindowModality(Qt::WindowModal);
    resize(520, 480);
    auto *column = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("journal.places.list"));
    column->addWidget(m_list, 1);
    const LibraryWindowState &state = window.state();
    if (LibraryModel *model = window.model()) {
        const QList<JournalSummary> entries = state.placedEntries();
        const QList<Memo> memos = state.locatedMemos(model->memos());
        if (entries.isEmpty() && memos.isEmpty()) {
            auto *empty = new QListWidgetItem(
                symbolIcon(QStringLiteral("mappin.slash"),
                           journalColor(JournalColor::secondaryText)),
                tr("Aucun lieu pour l’instant") + QLatin1Char('\n') +
                    tr("Les lieux de vos entrées et de vos souvenirs vocaux apparaîtront ici."),
                m_list);
            empty->setFlags(Qt::ItemIsEnabled);
        }
        for (const JournalSummary &entry : entries) {
            auto *row = new QListWidgetItem(
                symbolIcon(QStringLiteral("doc.text"), journalColor(JournalColor::accent)),
                summaryTitle(entry) + QStringLiteral(" — ") + entry.place->name, m_list);
            row->setData(Qt::UserRole, entry.file.filename);
        }
        for (const Memo &memo : memos) {
            auto *row = new QListWidgetItem(symbolIcon(QStringLiteral("mappin.and.ellipse"),
                                                       journalColor(JournalColor::accent)),
                                            memo.metadata.title, m_list);
            row->setData(Qt::UserRole, memo.metadata.id.rawValue());
        }
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.places.close"));
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, [this, &window] {
        window.change([](LibraryWindowState &s, LibraryModel *) { s.showPlaces = false; });
        reject();
    });
}

} // namespace brivalen
