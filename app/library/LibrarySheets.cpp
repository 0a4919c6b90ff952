/*
 * Builds three window-modal dialogs of the library: local drafts, tags and collections, and
 * places. The drafts and places sheets read the window model and write the user's choice back into
 * its state through change(); the manager of tags and collections works on the lists it is given
 * and hands a confirmed change to a callback. Each dialog rebuilds its rows whole from the current
 * data instead of patching them, so no row may be held on to across a rebuild. The drafts sheet
 * refuses to be dismissed while a deletion runs, and the manager while a change runs.
 */
#include "app/library/LibrarySheets.h"

#include "app/journal/JournalBrowsing.h"
#include "app/journal/JournalEntryList.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/library/JournalDraftRow.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

// --- Drafts

LibraryDraftsSheet::LibraryDraftsSheet(LibraryWindowModel &window, QWidget *parent)
    : QDialog(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("journal.drafts"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(660, 440);
    resize(760, 560);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Stays in the column for the life of the sheet; refresh() shows it while the drafts report a
    // deletion error and hides it otherwise.
    m_error = new WarningRow(QString(), {}, this);
    m_error->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_error);

    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("journal.drafts.list"));
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(16, 5, 16, 5);
    m_rows->setSpacing(10);
    scroll->setWidget(m_list);
    // The scroll area and the empty state below both have a stretch of 1. refresh() shows exactly
    // one of them, and that one fills the height above the buttons.
    column->addWidget(scroll, 1);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("journal.drafts.empty"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setSpacing(10);
    emptyColumn->addStretch(1);
    auto *emptySymbol = new QLabel(m_empty);
    showSymbol(emptySymbol, QStringLiteral("doc.text"), 40, JournalColor::secondaryText);
    emptySymbol->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptySymbol);
    auto *emptyTitle = new QLabel(m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    applyJournalFont(emptyTitle, AppTextStyle::title3, QFont::DemiBold);
    emptyColumn->addWidget(emptyTitle);
    emptyColumn->addStretch(1);
    column->addWidget(m_empty, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.drafts.close"));
    // Kept as a member so that refresh() can disable the button while a deletion runs.
    m_close = close;
    buttons->setContentsMargins(16, 8, 16, 16);
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &LibraryDraftsSheet::reject);

    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibraryDraftsSheet::refresh);
    // The title, the empty list's text and the rows' dates in the language in force.
    followLanguage(this, [this, emptyTitle, close] {
        setWindowTitle(tr("Brouillons"));
        emptyTitle->setText(tr("Aucun brouillon"));
        close->setText(tr("Fermer"));
        // The rows hold translated kinds and formatted dates as finished values, so a new language
        // needs them built again, not just the fixed texts above.
        refresh();
    });
}

void LibraryDraftsSheet::reject()
{
    // Escape and the window's own close control come through here as well as the button, so
    // disabling the button alone would not keep the sheet open during a deletion.
    if (m_window.drafts().deletingDraftID())
        return;
    QDialog::reject();
}

void LibraryDraftsSheet::confirmDeletion(bool confirmed)
{
    // Copied before the reset on the next line, which empties the field it is read from.
    const auto reference = m_window.state().draftToDelete;
    // The request is cleared whatever the answer, so a cancelled question leaves no draft marked
    // for deletion. A confirmation without a marked draft deletes nothing.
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

    // Taking item 0 until none is left also removes the stretch added at the end of the last
    // refresh, which has no widget. A taken item belongs to the caller and is deleted here. The
    // widget goes later, because the handler of that very row may still be on the call stack.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QList<JournalDraftReference> references = drafts.references();
    // setWidget() made m_list a child of the scroll area's viewport, so two parents up is the
    // scroll area itself. Hiding m_list alone would leave the area taking its share of the height
    // beside the empty state.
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
        // Read once for the whole list: a deletion under way disables every row, not just the one
        // being deleted.
        fields.disabled = deleting;
        // The handlers copy the reference because the row outlives this loop, while the list the
        // reference comes from ends with refresh().
        fields.onOpen = [this, reference] {
            // The window resumes the chosen draft once the sheet has closed.
            m_window.change([&](LibraryWindowState &state, LibraryModel *) {
                state.selectedDraft = reference;
            });
            accept();
        };
        fields.onDelete = [this, reference] {
            // Drops the message of an earlier failed deletion before a new question is asked.
            m_window.drafts().clearDeletionError();
            // The draft is marked in the window's state, not in the box: confirmDeletion() reads
            // it back from there once the question is answered.
            m_window.change([&](LibraryWindowState &state, LibraryModel *) {
                state.draftToDelete = reference;
            });
            // Asked without a nested event loop: the window may close the sheet meanwhile, and
            // the question goes with it.
            auto *box = new QMessageBox(QMessageBox::Warning, tr("Supprimer ce brouillon ?"),
                                        tr("Seul ce brouillon local sera supprimé. Les entrées "
                                           "enregistrées et Nextcloud restent inchangés."),
                                        QMessageBox::NoButton, this);
            box->setObjectName(QStringLiteral("journal.drafts.confirm"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            QPushButton *remove = box->addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
            box->addButton(tr("Annuler"), QMessageBox::RejectRole);
            // finished comes for every way of closing the box. Cancel and Escape give a clicked
            // button other than "remove", so confirmDeletion() gets false and just clears the
            // request. The box is a child of the sheet, not of the row, so a refresh that replaces
            // the rows leaves the question open.
            connect(box, &QDialog::finished, this,
                    [this, box, remove] { confirmDeletion(box->clickedButton() == remove); });
            box->open();
        };
        auto *row = new JournalDraftRow(fields, m_list);
        row->setObjectName(values.objectName);
        m_rows->addWidget(row);
    }
    // Keeps a short list at the top; without it the rows would spread over the height of the area.
    m_rows->addStretch();
}

// --- Tags and collections

JournalOrganizationManager::JournalOrganizationManager(const QStringList &tags,
                                                       const QStringList &collections,
                                                       bool editable, Change change,
                                                       QWidget *parent)
    : QDialog(parent)
    , m_tags(tags)
    , m_collections(collections)
    , m_change(std::move(change))
    , m_editable(editable)
{
    setObjectName(QStringLiteral("journal.organization"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);
    auto *column = new QVBoxLayout(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("journal.organization.list"));
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    // Column 0 holds the name with its group's symbol, column 1 the "ellipsis" symbol that hints
    // at the row's menu.
    m_list->setColumnCount(2);
    m_list->header()->setStretchLastSection(false);
    // The names take the width the symbol of the menu leaves them, set here as the list's width
    // changes: a hidden header stretches its sections to the width it had when last shown.
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->header()->resizeSection(1, 32);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is watched rather than the list, because its width already leaves out the frame
    // and a visible vertical scroll bar.
    m_list->viewport()->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A row opens its menu; nothing stays chosen in the list.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(m_list, 1);
    const auto openMenu = [this](QTreeWidgetItem *item, const QPoint &at) {
        // Rows without a name in this role are section titles, placeholders and notes, and they
        // open no menu. A null item is a request over the empty part of the list.
        if (!item || !item->data(0, Qt::UserRole + 1).isValid())
            return;
        // Group and name are read out of the item before the menu opens: its nested event loop can
        // run populate(), which deletes the item.
        showRowMenu(JournalOrganization::Group(item->data(0, Qt::UserRole).toInt()),
                    item->data(0, Qt::UserRole + 1).toString(), at);
    };
    // A click reports the item but no position, so the menu opens at the cursor. A context menu
    // request gives a point in the viewport's coordinates, which suits itemAt() as it is and is
    // mapped to the screen for the menu.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this, openMenu](QTreeWidgetItem *item) { openMenu(item, QCursor::pos()); });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this,
            [this, openMenu](const QPoint &point) {
                openMenu(m_list->itemAt(point), m_list->viewport()->mapToGlobal(point));
            });

    auto *progress = new QProgressBar(this);
    // An equal minimum and maximum make the bar a busy indicator, as the length of a change is not
    // known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setObjectName(QStringLiteral("journal.organization.progress"));
    m_progress = progress;
    column->addWidget(progress);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.organization.close"));
    m_close = close;
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &JournalOrganizationManager::reject);
    close->setFocus();
    // The title, the sections and the button in the language in force.
    followLanguage(this, [this, close] {
        setWindowTitle(tr("Tags et collections"));
        close->setText(tr("Fermer"));
        populate();
    });
    // The rows' colours and symbols in the appearance in force, the sections' titles at the text
    // size in force.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &JournalOrganizationManager::populate);
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &JournalOrganizationManager::populate);
    // Hides the progress bar from the start when no change is under way.
    refreshWorking();
}

bool JournalOrganizationManager::eventFilter(QObject *watched, QEvent *event)
{
    // A viewport 400 wide gives the names 368 and leaves 32 for the symbol column. The lower bound
    // of 0 keeps a viewport narrower than 32 from asking for a negative size.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_list->header()->resizeSection(0, std::max(0, m_list->viewport()->width() - 32));
    // The resize is observed, not consumed: the viewport still has to handle it.
    return QDialog::eventFilter(watched, event);
}

void JournalOrganizationManager::populate()
{
    // Deletes the items, so code that runs across a rebuild must hold names and groups, not items.
    m_list->clear();
    const QColor secondary = journalColor(JournalColor::secondaryText);
    const auto section = [&](const QString &title, const QStringList &labels,
                             JournalOrganization::Group group, const QString &empty) {
        // An item built with the list as its parent is appended at once, so the order of
        // construction is the order of the rows.
        auto *header = new QTreeWidgetItem(m_list, {title});
        // Enabled without being selectable: the title keeps its normal colour and still cannot be
        // chosen.
        header->setFlags(Qt::ItemIsEnabled);
        QFont font = m_list->font();
        font.setBold(true);
        header->setFont(0, font);
        if (labels.isEmpty()) {
            auto *row = new QTreeWidgetItem(m_list, {empty});
            row->setForeground(0, secondary);
            row->setFlags(Qt::ItemIsEnabled);
        }
        for (const QString &label : labels) {
            auto *row = new QTreeWidgetItem(m_list, {label});
            row->setIcon(0, symbolIcon(organizationGroupSymbol(group), JournalColor::accent));
            row->setIcon(1, symbolIcon(QStringLiteral("ellipsis"), secondary));
            // The group is stored as an int and cast back in openMenu. The name in the next role
            // is also the mark that tells a label's row from the other rows.
            row->setData(0, Qt::UserRole, int(group));
            row->setData(0, Qt::UserRole + 1, label);
            row->setData(0, Qt::AccessibleDescriptionRole,
                         group == JournalOrganization::Group::tag
                             ? QStringLiteral("journal.organization.tag")
                             : QStringLiteral("journal.organization.collection"));
            row->setSizeHint(0, QSize(0, 44));
            // Disables the row and greys it. A context menu request still reaches a disabled row,
            // which is why showRowMenu() checks m_editable itself.
            if (!m_editable)
                row->setFlags(Qt::NoItemFlags);
        }
    };
    section(tr("Tags"), m_tags, JournalOrganization::Group::tag, tr("Aucun tag"));
    section(tr("Collections"), m_collections, JournalOrganization::Group::collection,
            tr("Aucune collection"));
    auto *kept = new QTreeWidgetItem(m_list, {tr("Les pages sont conservées.")});
    kept->setForeground(0, secondary);
    kept->setFlags(Qt::ItemIsEnabled);
    if (!m_editable) {
        auto *locked = new QTreeWidgetItem(m_list, {tr("Coffre verrouillé")});
        locked->setIcon(0, symbolIcon(QStringLiteral("lock"), secondary));
        locked->setFlags(Qt::ItemIsEnabled);
    }
}

void JournalOrganizationManager::setLabels(const QStringList &tags, const QStringList &collections)
{
    // Labels that arrive during a change are not stored, so the rows stay as they are until a
    // later call. Lists equal to the present ones skip the rebuild.
    if (m_state.isWorking() || (tags == m_tags && collections == m_collections))
        return;
    m_tags = tags;
    m_collections = collections;
    populate();
}

void JournalOrganizationManager::reject()
{
    // Keeps the dialog open until the change has been answered, also against Escape, which does
    // not pass through the disabled button.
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
    QAction *rename =
        menu.addAction(symbolIcon(QStringLiteral("pencil"), QPalette::Text), tr("Renommer"));
    QAction *remove =
        menu.addAction(symbolIcon(QStringLiteral("trash"), JournalColor::danger), tr("Supprimer"));
    // Null when the menu is dismissed, which matches neither action and changes nothing.
    QAction *chosen = menu.exec(at);
    if (chosen == rename)
        beginRename(group, name);
    else if (chosen == remove)
        beginDelete(group, name);
}

void JournalOrganizationManager::beginRename(JournalOrganization::Group group, const QString &name)
{
    // Asked again although showRowMenu() has just checked: other events can run in the menu's
    // nested loop before the choice comes back.
    if (!m_editable || m_state.isWorking())
        return;
    // Has to come before the field is built, since the field takes its first text from
    // m_state.name() and the save button its state from canSaveRename().
    m_state.beginRename(group, name);
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("journal.organization.rename"));
    dialog->setWindowTitle(tr("Renommer"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    auto *message = new QLabel(name, dialog);
    // A name is the user's text: markup in it is shown as typed, not rendered.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto *field = new QLineEdit(m_state.name(), dialog);
    field->setObjectName(QStringLiteral("journal.organization.name"));
    field->setPlaceholderText(tr("Nom"));
    field->setAccessibleName(tr("Nom"));
    field->setMinimumWidth(320);
    layout->addWidget(field);
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    QPushButton *save = buttons->addButton(tr("Enregistrer"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("journal.organization.name.save"));
    save->setDefault(true);
    layout->addWidget(buttons);
    const auto refreshSave = [this, save] { save->setEnabled(m_state.canSaveRename()); };
    refreshSave();
    // textEdited comes from the user's typing and not from setText(). The state is updated before
    // the button, because canSaveRename() judges the name held there.
    connect(field, &QLineEdit::textEdited, dialog, [this, refreshSave](const QString &text) {
        m_state.setName(text);
        refreshSave();
    });
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog] {
        if (!m_state.canSaveRename())
            return;
        // The change is taken while the rename is still pending in m_state. Closing through
        // accept() does not emit rejected, so the cancel() connected below does not touch the
        // confirmed change, and the dialog is closed before run() can put up a failure alert.
        const std::optional<JournalOrganizationManagerState::Change> change =
            m_state.confirmRename();
        dialog->accept();
        run(change);
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Covers the cancel button, Escape and the window's close control, so an abandoned rename
    // never stays pending in the state.
    connect(dialog, &QDialog::rejected, this, [this] { m_state.cancel(); });
    dialog->open();
}

void JournalOrganizationManager::beginDelete(JournalOrganization::Group group, const QString &name)
{
    if (!m_editable || m_state.isWorking())
        return;
    // The state holds the target while the question is open; confirmDelete() later turns it into
    // the change that run() carries out.
    m_state.beginDelete(group, name);
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Supprimer"),
                                name + QLatin1Char('\n') + tr("Les pages sont conservées."),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("journal.organization.delete"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *confirm = box->addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("journal.organization.delete.confirm"));
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    // Any end other than the confirm button cancels, including Escape. The box is still alive
    // here, as deletion on close happens after finished has been emitted.
    connect(box, &QDialog::finished, this, [this, box, confirm] {
        if (box->clickedButton() == confirm)
            run(m_state.confirmDelete());
        else
            m_state.cancel();
    });
    box->open();
}

void JournalOrganizationManager::run(
    const std::optional<JournalOrganizationManagerState::Change> &change)
{
    // No change means that there is nothing to carry out: the callback is not called and the
    // widgets stay as they are.
    if (!change)
        return;
    // The caller's confirmRename() or confirmDelete() has already updated m_state, so the widgets
    // show the change as under way before the callback starts on it.
    refreshWorking();
    // The answer may come after the dialog is gone. The callback holds this guarded pointer
    // instead of the object, and it turns null when the dialog is deleted.
    QPointer<JournalOrganizationManager> self(this);
    m_change(change->target.group, change->target.name, change->newName,
             [self](const std::optional<QString> &failure) {
                 if (!self)
                     return;
                 // No value means success; a value, even an empty text, means failure. So nullopt
                 // gives true here, and an empty text gives false and the general message below.
                 self->m_state.changeFinished(!failure);
                 self->refreshWorking();
                 if (failure) {
                     const QString text =
                         !failure->isEmpty()
                             ? *failure
                             : tr("Le changement n'a pas pu être enregistré. Le souvenir "
                                  "et ses versions sont conservés ; réessayez.");
                     auto *alert = new QMessageBox(QMessageBox::Warning, tr("Opération impossible"),
                                                   text, QMessageBox::NoButton, self);
                     alert->setObjectName(QStringLiteral("journal.organization.failure"));
                     alert->setAttribute(Qt::WA_DeleteOnClose);
                     alert->addButton(tr("Fermer"), QMessageBox::AcceptRole);
                     // The failure stays in m_state until the alert is closed, however that
                     // happens. With the dialog as context, the connection ends if the dialog goes
                     // first.
                     connect(alert, &QDialog::finished, self,
                             [self] { self->m_state.dismissFailure(); });
                     alert->open();
                 }
             });
}

void JournalOrganizationManager::refreshWorking()
{
    // Ties the widgets to m_state and has to be called after a step that can change isWorking().
    // It does not replace the checks in reject(), setLabels() and the menu methods, which are
    // reached without these widgets too.
    const bool working = m_state.isWorking();
    m_list->setEnabled(!working);
    m_close->setEnabled(!working);
    m_progress->setVisible(working);
}

// --- Places

namespace {

// A row of the places list: an entry as the journal lists' card; a memo (or the empty state) as
// the symbol, the title, and the text below it in the secondary colour.
class PlacesRowDelegate : public QStyledItemDelegate {
public:
    // Entries and thumbnails are held by reference and belong to the sheet. Row n of the list is
    // entry n, so the list's rows and m_entries must stay in step.
    PlacesRowDelegate(const QList<JournalSummary> &entries, JournalRowThumbnails &thumbnails,
                      const SyncControl *sync, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_entries(entries)
        , m_thumbnails(thumbnails)
        , m_sync(sync)
    {
    }

    // The card of an entry row at a width, with its photo when one is at hand.
    JournalEntryLinkDelegate::Layout card(int row, int width, QImage *photo = nullptr) const
    {
        // The row must be below m_entries.size(); callers check this first.
        const JournalSummary &entry = m_entries.at(row);
        // An unreadable entry gets no image and is not looked up among the thumbnails, neither
        // here nor in the test below.
        const QImage image = entry.unreadable ? QImage() : m_thumbnails.image(entry, false);
        if (photo)
            *photo = image;
        // Without sync there is no backup status to show. A width below 200 is raised to it, so a
        // list that has no size yet still yields a card: 0 becomes 200, 520 stays 520.
        return JournalEntryLinkDelegate::layout(
            entry, image,
            entry.thumbnail.has_value() ||
                (!entry.unreadable && m_thumbnails.thumbnail(entry, false).has_value()),
            m_sync ? m_sync->journalBackupStatus(entry.file) : std::nullopt, std::max(200, width),
            QDateTime::currentDateTimeUtc());
    }

    static int rowWidth(const QStyleOptionViewItem &option)
    {
        // While a row is being measured, the option's rectangle need not be the row's yet, so the
        // viewport's width is used. The rectangle serves when no view is given.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            return view->viewport()->width();
        return option.rect.width();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Entries come first, then memos: with 3 entries and 2 memos, rows 0 to 2 are cards and
        // rows 3 and 4 are drawn below. The empty state is row 0 with no entries and so is drawn
        // below too.
        if (index.row() < m_entries.size()) {
            // The result is not used. card() looks the photo up itself, passing false as the
            // second argument, as it also does when a row is merely measured.
            m_thumbnails.thumbnail(m_entries.at(index.row()));
            QImage photo;
            const JournalEntryLinkDelegate::Layout made =
                card(index.row(), option.rect.width(), &photo);
            JournalEntryLinkDelegate::paintCard(painter, option.rect, made, photo,
                                                option.state & QStyle::State_Selected);
            return;
        }
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        // The option's text has its line breaks turned into separators: read the row's own.
        const QStringList lines = index.data().toString().split(QLatin1Char('\n'));
        // The icon is set aside, then text and icon are cleared, so the style draws just the row's
        // background and state; the contents are painted by hand over it.
        const QIcon icon = base.icon;
        base.text.clear();
        base.icon = QIcon();
        QStyle *style = base.widget ? base.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);

        painter->save();
        painter->setClipRect(option.rect);
        // For a row 400 wide starting at 0, the symbol starts at 10 and the texts at 40, with 350
        // left for them.
        const QRect content = option.rect.adjusted(10, 6, -10, -6);
        const int symbol = 20;
        icon.paint(painter, QRect(content.x(), content.center().y() - symbol / 2, symbol, symbol));
        const QRect texts = content.adjusted(symbol + 10, 0, 0, 0);
        painter->setFont(AppDisplay::shared().font(AppTextStyle::body));
        const QFontMetrics title = painter->fontMetrics();
        painter->setFont(AppDisplay::shared().font(AppTextStyle::caption));
        const QFontMetrics detail = painter->fontMetrics();
        // The two lines are centred as one block. With a title 17 high and a detail 14 high,
        // detailHeight is 16 and the block 33; around a centre of 50 the title starts at 34 and
        // the detail at 53. A lone title has a detailHeight of 0 and is centred by itself.
        const int detailHeight = lines.size() > 1 ? detail.height() + 2 : 0;
        int y = texts.center().y() - (title.height() + detailHeight) / 2;
        painter->setFont(AppDisplay::shared().font(AppTextStyle::body));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRect(texts.x(), y, texts.width(), title.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                          title.elidedText(lines.value(0), Qt::ElideRight, texts.width()));
        if (lines.size() > 1) {
            y += title.height() + 2;
            painter->setFont(AppDisplay::shared().font(AppTextStyle::caption));
            painter->setPen(journalColor(JournalColor::secondaryText));
            // Whatever follows the first line break is joined into one line, because sizeHint()
            // leaves room for a single detail line.
            painter->drawText(QRect(texts.x(), y, texts.width(), detail.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                              detail.elidedText(lines.mid(1).join(QLatin1Char(' ')), Qt::ElideRight,
                                                texts.width()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() < m_entries.size()) {
            // The card's height is worked out for this width, so it fits in paint() as long as the
            // row is drawn as wide as the viewport.
            const int width = rowWidth(option);
            return {width, card(index.row(), width).height};
        }
        const bool twoLines = index.data().toString().contains(QLatin1Char('\n'));
        // Follows the measures of paint(): the same fonts and the gap of 2, plus 16 for the insets
        // of 6 above and below and 4 to spare. Heights of 17 and 14 give 49 for two lines; a lone
        // title gives 33 and is raised to 44.
        const int height =
            QFontMetrics(AppDisplay::shared().font(AppTextStyle::body)).height() +
            (twoLines ? QFontMetrics(AppDisplay::shared().font(AppTextStyle::caption)).height() + 2
                      : 0) +
            16;
        // Its texts are elided to the row: it is never wider than the list.
        return {rowWidth(option), std::max(height, 44)};
    }

private:
    const QList<JournalSummary> &m_entries;
    JournalRowThumbnails &m_thumbnails;
    const SyncControl *m_sync;
};

} // namespace

LibraryPlacesSheet::LibraryPlacesSheet(LibraryWindowModel &window, Destinations destinations,
                                       QWidget *parent)
    : QDialog(parent)
    , m_window(window)
    , m_destinations(std::move(destinations))
{
    setObjectName(QStringLiteral("journal.places"));
    setWindowModality(Qt::WindowModal);
    resize(560, 520);
    auto *column = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages, 1);
    m_list = new QListWidget(m_pages);
    m_list->setObjectName(QStringLiteral("journal.places.list"));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lays the rows out again when the list is resized, so that the cards are measured for the new
    // width.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(0);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An entry's photo arrives off the main thread; the list takes its height once it is there.
    m_thumbnails = new JournalRowThumbnails(
        window.environment(),
        [this](const QString &filename, const std::optional<QByteArray> &thumbnail) {
            // A photo for a file that is not among the placed entries is dropped. Otherwise the
            // new layout asks sizeHint() again, since the card was measured without the photo.
            for (const JournalSummary &entry : std::as_const(m_entries)) {
                if (entry.file.filename == filename) {
                    m_thumbnails->store(filename, thumbnail);
                    m_list->doItemsLayout();
                    return;
                }
            }
        },
        this);
    // m_entries is still empty here. The delegate keeps a reference to it, so it sees the entries
    // taken further down, before fillList() makes the rows.
    m_list->setItemDelegate(new PlacesRowDelegate(m_entries, *m_thumbnails, window.sync(), m_list));
    m_pages->addWidget(m_list);
    m_detailPage = new QWidget(m_pages);
    auto *detailColumn = new QVBoxLayout(m_detailPage);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    auto *back = new QToolButton(m_detailPage);
    back->setObjectName(QStringLiteral("journal.places.back"));
    back->setIcon(symbolIcon(QStringLiteral("chevron.left"), JournalColor::accent));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setAutoRaise(true);
    detailColumn->addWidget(back, 0, Qt::AlignLeft);
    m_pages->addWidget(m_detailPage);
    connect(back, &QToolButton::clicked, this, &LibraryPlacesSheet::showList);

    const LibraryWindowState &state = window.state();
    // Taken once, when the sheet is built. Later calls of fillList() use the same two lists, so a
    // change of language does not alter which row stands for what. Without a model both stay
    // empty.
    if (LibraryModel *model = window.model()) {
        m_entries = state.placedEntries();
        m_memos = state.locatedMemos(model->memos());
    }
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { openRow(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { openRow(m_list->row(item)); });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    // The title, the rows and the buttons in the language in force.
    followLanguage(this, [this, back, close] {
        setWindowTitle(tr("Lieux"));
        back->setText(tr("Lieux"));
        close->setText(tr("Fermer"));
        fillList();
    });
    close->setObjectName(QStringLiteral("journal.places.close"));
    // "Fermer" is drawn white in the dark appearance and black in the light one.
    const auto paintClose = [close] {
        const bool dark = AppDisplay::shared().traits().userInterfaceStyle ==
                          MacColorTraits::UserInterfaceStyle::dark;
        QPalette palette = close->palette();
        palette.setColor(QPalette::ButtonText, dark ? QColor(Qt::white) : QColor(Qt::black));
        close->setPalette(palette);
    };
    // The colour is fixed in the button's palette when this runs, so it is set once now and again
    // at each change of appearance. The button is the connection's context, which ends it with the
    // button.
    paintClose();
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, close, paintClose);
    column->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, [this] {
        // The window's state is told first that the sheet is no longer wanted, then the dialog
        // closes.
        m_window.change([](LibraryWindowState &s, LibraryModel *) { s.showPlaces = false; });
        reject();
    });
    // The list starts without a current row: nothing looks chosen before the user picks.
    close->setFocus();
}

void LibraryPlacesSheet::fillList()
{
    m_list->clear();
    // Without a model the list stays blank: the empty state speaks of a library that has no
    // places, not of one that is absent.
    if (!m_window.model())
        return;
    const QColor accent = journalColor(JournalColor::accent);
    if (m_entries.isEmpty() && m_memos.isEmpty()) {
        auto *empty = new QListWidgetItem(
            symbolIcon(QStringLiteral("mappin.slash"), JournalColor::secondaryText),
            tr("Aucun lieu pour l’instant") + QLatin1Char('\n') +
                tr("Les lieux de vos entrées et de vos souvenirs vocaux apparaîtront ici."),
            m_list);
        // Enabled so that it is drawn normally, but not selectable; openRow() ignores a click on
        // it.
        empty->setFlags(Qt::ItemIsEnabled);
    }
    // Entries before memos is the order that openRow() and the delegate count on to turn a row
    // number into an entry or a memo.
    for (const JournalSummary &entry : std::as_const(m_entries)) {
        // Read without a check: the entries from placedEntries() must have a place.
        QString detail = entry.place->name;
        if (entry.createdAt)
            detail += QStringLiteral(" · ") + journalAbbreviatedDate(*entry.createdAt, false);
        // The delegate draws an entry's row from m_entries, not from this text. The accessible
        // text set below gives the same words with a comma in place of the line break.
        auto *row = new QListWidgetItem(symbolIcon(QStringLiteral("doc.text"), accent),
                                        summaryTitle(entry) + QLatin1Char('\n') + detail, m_list);
        row->setData(Qt::AccessibleTextRole, summaryTitle(entry) + QStringLiteral(", ") + detail);
    }
    for (const Memo &memo : std::as_const(m_memos))
        new QListWidgetItem(symbolIcon(QStringLiteral("mappin.and.ellipse"), accent),
                            memo.metadata.title, m_list);
}

void LibraryPlacesSheet::openRow(int row)
{
    const bool emptyState = m_entries.isEmpty() && m_memos.isEmpty();
    // One click can arrive twice, as itemClicked and as itemActivated. The first opens the page,
    // and the second finds it current and stops here, so the screen is not built twice. Row 0 of
    // the empty state stands for nothing.
    if (row < 0 || emptyState || m_pages->currentWidget() == m_detailPage)
        return;
    QWidget *screen = nullptr;
    // With 3 entries and 2 memos, row 4 is memo 1. A destination that is not set, or that returns
    // null, leaves the list in view.
    if (row < m_entries.size()) {
        if (m_destinations.entry)
            screen = m_destinations.entry(m_entries.at(row).file, m_detailPage);
    } else if (row - m_entries.size() < m_memos.size()) {
        if (m_destinations.memo)
            screen = m_destinations.memo(m_memos.at(row - m_entries.size()), m_detailPage);
    }
    if (!screen)
        return;
    // An earlier screen is removed once its replacement exists, so a destination that yields
    // nothing does not disturb what is there.
    if (m_destination)
        m_destination->deleteLater();
    m_destination = screen;
    m_detailPage->layout()->addWidget(screen);
    m_pages->setCurrentWidget(m_detailPage);
}

std::optional<JournalEntryLinkDelegate::Layout> LibraryPlacesSheet::entryCard(int row) const
{
    // The cast holds because the constructor gives the list this delegate. The answer is the card
    // as sizeHint() measures it; memo rows and rows out of range have none.
    const auto *delegate = static_cast<const PlacesRowDelegate *>(m_list->itemDelegate());
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return delegate->card(row, m_list->viewport()->width());
}

void LibraryPlacesSheet::showList()
{
    if (m_destination) {
        m_destination->deleteLater();
        // Cleared so that the next openRow() does not reach for a screen already due to be
        // deleted.
        m_destination = nullptr;
    }
    m_pages->setCurrentWidget(m_list);
}

} // namespace brivalen
