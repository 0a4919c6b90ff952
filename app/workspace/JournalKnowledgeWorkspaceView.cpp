/*
 * Shows the knowledge workspace as a dialog: filters on top, a stacked area with the notes and
 * memos as list, table or status columns, and a preview beside it. Widgets pass input to m_model,
 * whose signals come back to the update methods. A listing, computed at once by updateNotes() or
 * on the pool by searchNotes(), ends in showNotes(), which replaces m_workspace, m_notes and
 * m_memos together. Rows hold indexes into those lists rather than the notes themselves, so rows
 * and lists have to change in the same call. m_listingGeneration decides which pending search may
 * still be shown.
 */
#include "app/workspace/JournalKnowledgeWorkspaceView.h"

#include "app/editor/JournalMarkdownView.h"
#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeRowsModel.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "app/workspace/JournalResearchView.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "app/workspace/JournalSourcePreview.h"
#include "core/foundation/ChunkedWork.h"
#include "core/foundation/WorkPool.h"
#include "core/knowledge/JournalKnowledgeForms.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "markdown/JournalMarkdown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/qtconcurrenttask.h>
#include <stdexcept>

namespace brivalen {

namespace {

using Status = JournalKnowledge::Status;
using Layout = JournalKnowledgeWorkspaceModel::Layout;
using SectionKind = JournalKnowledgeWorkspaceModel::SectionKind;
using Row = JournalKnowledgeRowsModel::Row;

// These ids travel from the row builders through the delegate's buttonClicked signal to
// rowButton(), which picks the action by comparing them. An id that rowButton() does not test does
// nothing.
const QString workspacePreviewButton = QStringLiteral("preview");
const QString workspaceSourceButton = QStringLiteral("source");
const QString workspaceEditButton = QStringLiteral("edit");
const QString workspaceStatusButton = QStringLiteral("status");

// Shared by cardDetails() and noteLineCount(), so that the lines written and the lines counted
// stop at the same limit.
constexpr int workspaceOpenActionsOnCard = 5;
// Both roles are set on the item of column 0 and hold an index into m_notes or m_memos. The
// table's click handler tells a note from a memo by which of the two is valid.
constexpr int workspaceNoteRole = Qt::UserRole + 30;
constexpr int workspaceMemoRole = Qt::UserRole + 31;

// A note without knowledge and a note whose knowledge has no status give the same empty result.
// fillKanban() relies on this to treat both as inbox notes.
std::optional<Status> workspaceStatusOf(const JournalSummary &note)
{
    return note.knowledge ? note.knowledge->status : std::nullopt;
}

// A free function has no tr() of its own, so the translation context is named by hand; it has to
// stay the class name for the text to be found beside the class's other texts.
QString workspaceStatusText(const std::optional<Status> &status)
{
    return status ? JournalKnowledgeForms::statusLabel(*status)
                  : QCoreApplication::translate("JournalKnowledgeWorkspaceView", "Aucun");
}

// An empty string means that there is no due date: cardDetails() then adds no line and fillTable()
// shows a dash.
QString workspaceDueText(const JournalSummary &note)
{
    if (!note.knowledge || !note.knowledge->dueAt)
        return {};
    return JournalKnowledgeForms::abbreviatedDate(*note.knowledge->dueAt, appLocale());
}

// Only a passage tied to an attachment or to a time can be opened at its source. fillList() asks
// this before offering the source button, and openSourcePassage() before building the link.
bool workspaceHasPosition(const JournalSourcePassage &passage)
{
    return passage.attachment.has_value() || passage.seconds.has_value();
}

QFrame *workspaceDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Builds every part with empty texts, then connects the model, then lets retranslate() write the
// texts. The model is a child of the dialog and lives as long as it does.
JournalKnowledgeWorkspaceView::JournalKnowledgeWorkspaceView(
    AppEnvironment &environment, std::shared_ptr<const SentenceEmbedding> embedding,
    JournalKnowledgeWorkspaceModel::Actions actions, std::function<bool()> calendarsHaveReadPaths,
    QString language, JournalSourcePreview::Services services, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_services(std::move(services))
    , m_model(new JournalKnowledgeWorkspaceModel(
          environment, std::move(embedding), std::move(actions), std::move(calendarsHaveReadPaths),
          std::move(language), this))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.knowledge.workspace"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *header = new QWidget(this);
    buildHeader(header);
    layout->addWidget(header);
    layout->addWidget(workspaceDivider(this));
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    // These two calls create m_area and m_preview, so they must come before the lines that add
    // both to the body.
    buildNotesArea();
    buildPreview();
    body->addWidget(m_area, 1);
    body->addWidget(m_preview);
    layout->addLayout(body, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setContentsMargins(12, 8, 12, 12);
    m_close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("journal.knowledge.workspace.close"));
    // In a QDialog an auto-default button is pressed by Return, so typing Return in the search
    // field could close the sheet or start a saved view.
    m_close->setAutoDefault(false);
    m_saveViewButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_saveViewButton->setObjectName(QStringLiteral("journal.knowledge.workspace.saveView"));
    m_saveViewButton->setIcon(symbolIcon(QStringLiteral("plus"), JournalColor::accent));
    m_saveViewButton->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveViewButton, &QPushButton::clicked, m_model,
            [this] { m_model->setShowingSaveView(true); });
    layout->addWidget(buttons);

    // The full refresh, and the only place that calls updateSheets(): a model change meant to open
    // a sheet or the failure alert has to emit changed(), not one of the narrower signals.
    connect(m_model, &JournalKnowledgeWorkspaceModel::changed, this, [this] {
        updateHeader();
        updateNotes();
        updateSheets();
    });
    // Showing another note beside the list leaves the list as it is.
    connect(m_model, &JournalKnowledgeWorkspaceModel::previewChanged, this,
            &JournalKnowledgeWorkspaceView::updatePreview);
    // Building progress and availability show only in the header, so the rows are not listed
    // again.
    connect(m_model, &JournalKnowledgeWorkspaceModel::semanticStateChanged, this,
            &JournalKnowledgeWorkspaceView::updateHeader);
    // The typing never waits for the list: the search runs on the pool.
    connect(m_model, &JournalKnowledgeWorkspaceModel::queryChanged, this,
            &JournalKnowledgeWorkspaceView::searchNotes);
    // New matches change what the search finds just as a new query does, so they take the same
    // route through the pool.
    connect(m_model, &JournalKnowledgeWorkspaceModel::semanticMatchesChanged, this,
            &JournalKnowledgeWorkspaceView::searchNotes);
    connect(m_model, &JournalKnowledgeWorkspaceModel::dismissRequested, this, &QDialog::accept);
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalKnowledgeWorkspaceView::updateNotes);
    connect(&m_environment, &AppEnvironment::recentlyOpenedNotesChanged, this,
            &JournalKnowledgeWorkspaceView::updateNotes);
    // Comes last because retranslate() writes to widgets from all the build methods and refreshes
    // the header and the notes.
    followLanguage(this, [this] { retranslate(); });
}

// Writes the fixed texts, then rebuilds whatever takes its text from the model. A widget created
// with an empty string elsewhere needs its line here, or it stays blank.
void JournalKnowledgeWorkspaceView::retranslate()
{
    setWindowTitle(tr("Espace de travail"));
    m_sectionLabel->setText(tr("Vue"));
    m_search->setPlaceholderText(tr("Rechercher dans les notes"));
    m_semantic->setText(tr("Recherche par le sens"));
    setSymbolButtonTitle(m_research, tr("Assistance locale"));
    m_buildingLabel->setText(tr("Préparation de la recherche locale…"));
    m_unavailable->setText(
        tr("Le modèle de recherche par le sens est indisponible pour cette langue."));
    m_allViews->setText(tr("Toutes les vues"));
    m_layoutLabel->setText(tr("Présentation"));
    for (Layout kind : JournalKnowledgeWorkspace::allLayouts())
        if (QAbstractButton *button = m_layouts->button(int(kind)))
            button->setText(JournalKnowledgeWorkspace::title(kind));
    m_emptyTitle->setText(tr("Aucune note"));
    // m_kanbanTitles was filled in the order of allStatuses(), so one position names the same
    // status in both lists.
    const QList<Status> statuses = JournalKnowledge::allStatuses();
    for (qsizetype position = 0; position < m_kanbanTitles.size(); ++position)
        m_kanbanTitles[position]->setText(JournalKnowledgeForms::statusLabel(statuses[position]));
    m_tasksPlaceholder->setText(tr("Les tâches du serveur s’affichent dans le calendrier."));
    setSymbolButtonTitle(m_previewClose, tr("Fermer"));
    m_previewOpen->setText(tr("Ouvrir une note"));
    m_close->setText(tr("Fermer"));
    m_saveViewButton->setText(tr("Enregistrer une vue"));
    // The sections' names are written again, and so are the rows, headers and cards.
    m_section->clear();
    // updateHeader() refills the section box only when its count differs from the available
    // sections. Emptying the box just before is what makes the translated names appear, as the
    // number of sections need not change with the language.
    updateHeader();
    updateNotes();
}

// Creates the header's controls and sends their input to the model. Visibility, checked states and
// the section entries are left to updateHeader(), so nothing here reads the model's state.
void JournalKnowledgeWorkspaceView::buildHeader(QWidget *header)
{
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *sectionRow = new QHBoxLayout;
    m_section = new QComboBox(header);
    m_section->setObjectName(QStringLiteral("journal.knowledge.workspace.section"));
    m_sectionLabel = new QLabel(header);
    m_sectionLabel->setBuddy(m_section);
    sectionRow->addWidget(m_sectionLabel);
    sectionRow->addWidget(m_section);
    sectionRow->addStretch(1);
    column->addLayout(sectionRow);
    // activated is emitted for a choice by the user only, so setCurrentIndex() in updateHeader()
    // does not come back here as a new section. The item's data holds the section as an int,
    // written by updateHeader().
    connect(m_section, &QComboBox::activated, this, [this](int index) {
        m_model->setSection(SectionKind(m_section->itemData(index).toInt()));
    });

    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("journal.knowledge.workspace.search"));
    m_search->setClearButtonEnabled(true);
    column->addWidget(m_search);
    // textChanged also fires when the text is set by code; updateHeader() therefore sets it only
    // when it differs from the model's query.
    connect(m_search, &QLineEdit::textChanged, m_model, &JournalKnowledgeWorkspaceModel::setQuery);

    auto *semanticRow = new QHBoxLayout;
    m_semantic = new QCheckBox(header);
    m_semantic->setObjectName(QStringLiteral("journal.knowledge.workspace.semantic"));
    m_research = symbolButton(QString(), QStringLiteral("text.magnifyingglass"),
                              QStringLiteral("journal.research.open"), JournalColor::accent);
    m_research->setParent(header);
    semanticRow->addWidget(m_semantic);
    semanticRow->addWidget(m_research);
    semanticRow->addStretch(1);
    column->addLayout(semanticRow);
    connect(m_semantic, &QCheckBox::toggled, m_model,
            &JournalKnowledgeWorkspaceModel::setSemanticEnabled);
    connect(m_research, &QToolButton::clicked, m_model,
            [this] { m_model->setShowingResearch(true); });

    m_building = new QWidget(header);
    m_building->setObjectName(QStringLiteral("journal.knowledge.workspace.building"));
    auto *buildingRow = new QHBoxLayout(m_building);
    buildingRow->setContentsMargins(0, 0, 0, 0);
    auto *busy = new QProgressBar(m_building);
    // An equal minimum and maximum of zero turns the bar into a busy indicator without a
    // percentage.
    busy->setRange(0, 0);
    busy->setMaximumWidth(60);
    busy->setMaximumHeight(10);
    busy->setTextVisible(false);
    buildingRow->addWidget(busy);
    m_buildingLabel = secondaryLabel(QString(), m_building, AppTextStyle::caption);
    buildingRow->addWidget(m_buildingLabel);
    buildingRow->addStretch(1);
    column->addWidget(m_building);

    m_unavailable = secondaryLabel(QString(), header, AppTextStyle::caption);
    m_unavailable->setObjectName(QStringLiteral("journal.knowledge.workspace.unavailable"));
    column->addWidget(m_unavailable);

    m_allViews =
        new QPushButton(symbolIcon(QStringLiteral("arrow.uturn.backward"), JournalColor::accent),
                        QString(), header);
    m_allViews->setObjectName(QStringLiteral("journal.knowledge.workspace.allViews"));
    m_allViews->setAutoDefault(false);
    connect(m_allViews, &QPushButton::clicked, m_model,
            &JournalKnowledgeWorkspaceModel::clearSelectedView);
    auto *allViewsRow = new QHBoxLayout;
    allViewsRow->addWidget(m_allViews);
    allViewsRow->addStretch(1);
    column->addLayout(allViewsRow);

    m_layoutRow = new QWidget(header);
    m_layoutRow->setObjectName(QStringLiteral("journal.knowledge.workspace.layout"));
    auto *layoutRow = new QHBoxLayout(m_layoutRow);
    layoutRow->setContentsMargins(0, 0, 0, 0);
    layoutRow->setSpacing(0);
    m_layoutLabel = new QLabel(m_layoutRow);
    layoutRow->addWidget(m_layoutLabel);
    layoutRow->addSpacing(8);
    m_layouts = new QButtonGroup(m_layoutRow);
    m_layouts->setExclusive(true);
    // The button id is the layout's integer value. idClicked, updateHeader() and retranslate() all
    // convert through it, so ids must not be given by position.
    for (Layout kind : JournalKnowledgeWorkspace::allLayouts()) {
        auto *button = new QToolButton(m_layoutRow);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("journal.knowledge.workspace.layout.") +
                              QString::number(int(kind)));
        m_layouts->addButton(button, int(kind));
        layoutRow->addWidget(button);
    }
    layoutRow->addStretch(1);
    column->addWidget(m_layoutRow);
    // idClicked follows a click and not setChecked(), so showing the model's layout in
    // updateHeader() does not set it again.
    connect(m_layouts, &QButtonGroup::idClicked, m_model,
            [this](int id) { m_model->setLayout(Layout(id)); });
}

// Creates one page for each way to show results: empty, list, table, kanban and the tasks
// placeholder. showNotes() chooses the page by its widget pointer, so the order in which they are
// added does not matter. The server tasks' own page is added later, on first use.
void JournalKnowledgeWorkspaceView::buildNotesArea()
{
    m_area = new QStackedWidget(this);

    m_empty = new QWidget(m_area);
    m_empty->setObjectName(QStringLiteral("journal.knowledge.workspace.empty"));
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    auto *emptyIcon = new QLabel(m_empty);
    showSymbol(emptyIcon, QStringLiteral("doc.text.magnifyingglass"), 40,
               JournalColor::secondaryText);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIcon);
    m_emptyTitle = textLabel(QString(), AppTextStyle::title3, QFont::Bold, m_empty);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_emptyTitle);
    emptyLayout->addStretch(1);
    m_area->addWidget(m_empty);

    m_list = new QListView(m_area);
    m_list->setObjectName(QStringLiteral("journal.knowledge.workspace.list"));
    m_listModel = new JournalKnowledgeRowsModel(m_list);
    m_list->setModel(m_listModel);
    auto *listDelegate = new JournalKnowledgeRowDelegate(m_list);
    m_list->setItemDelegate(listDelegate);
    // Batched layout places 200 rows at a time and lets events through in between, so a long list
    // does not hold up the window.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(200);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_area->addWidget(m_list);
    connect(listDelegate, &JournalKnowledgeRowDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &id, const QRect &rect) {
                // Marks the click as used by a button. The clicked handler below reads and resets
                // the flag, so that pressing a row's button does not open the note as well.
                m_buttonHandled = true;
                const std::optional<int> row = m_listRows.value(index.row());
                // Memo rows (negative) and the header (empty) carry no buttons, so only entries
                // from zero up go on to rowButton().
                if (row && *row >= 0)
                    rowButton(m_notes, *row, id, rect, m_list->viewport());
            });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (std::exchange(m_buttonHandled, false))
            return;
        // An empty entry is the heading above the memos, or a position outside the rows; neither
        // opens anything. From zero up the entry is a note's index, below zero a memo's: -1 is
        // memo 0 and -3 is memo 2.
        const std::optional<int> row = m_listRows.value(index.row());
        if (!row)
            return;
        if (*row >= 0)
            m_model->open(m_notes[*row]);
        else
            m_model->openMemo(m_memos[-1 - *row]);
    });

    m_table = new QTableView(m_area);
    m_table->setObjectName(QStringLiteral("journal.knowledge.workspace.table"));
    m_tableModel = new QStandardItemModel(m_table);
    m_table->setModel(m_tableModel);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setWordWrap(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_area->addWidget(m_table);
    // A memo opens from any column. A note opens from the title column, shows the status menu from
    // the status column and does nothing from the date column.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The roles are set on the title item only, so the row is always identified through column
        // 0, whichever cell was clicked.
        const QModelIndex first = index.siblingAtColumn(0);
        const QVariant note = first.data(workspaceNoteRole);
        const QVariant memo = first.data(workspaceMemoRole);
        if (memo.isValid()) {
            m_model->openMemo(m_memos[memo.toInt()]);
            return;
        }
        if (!note.isValid())
            return;
        // Reading through as_const keeps the list from detaching, which would copy every summary
        // if its data were shared.
        const JournalSummary &summary = std::as_const(m_notes)[note.toInt()];
        if (index.column() == 1) {
            // fillTable() disables this cell while a status change runs or when the note has a
            // conflict; the flag is read here so that no menu appears then.
            if (!(m_tableModel->itemFromIndex(index)->flags() & Qt::ItemIsEnabled))
                return;
            QMenu *menu = statusMenu(summary);
            menu->popup(m_table->viewport()->mapToGlobal(m_table->visualRect(index).bottomLeft()));
        } else if (index.column() == 0) {
            m_model->open(summary);
        }
    });

    auto *kanbanScroll = new ContentScrollArea(m_area);
    kanbanScroll->setObjectName(QStringLiteral("journal.knowledge.workspace.kanban"));
    kanbanScroll->setWidgetResizable(true);
    // Each column scrolls its own cards, so the page itself scrolls sideways only.
    kanbanScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kanbanPage = kanbanScroll;
    auto *columns = new QWidget(kanbanScroll);
    auto *columnsLayout = new QHBoxLayout(columns);
    columnsLayout->setContentsMargins(12, 12, 12, 12);
    columnsLayout->setSpacing(12);
    // For each status, one title, view, model and row list are appended in step. The position in
    // allStatuses() is thus the key to m_kanbanTitles, m_kanban, m_kanbanModels and m_kanbanRows
    // alike, and fillKanban() counts on it.
    const QList<Status> statuses = JournalKnowledge::allStatuses();
    for (qsizetype position = 0; position < statuses.size(); ++position) {
        auto *column = new QWidget(columns);
        column->setFixedWidth(kanbanColumnWidth);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(8);
        QLabel *title = textLabel(QString(), AppTextStyle::headline, std::nullopt, column);
        title->setContentsMargins(8, 0, 8, 0);
        m_kanbanTitles.append(title);
        columnLayout->addWidget(title);
        auto *list = new QListView(column);
        list->setObjectName(QStringLiteral("journal.knowledge.workspace.kanban.") +
                            JournalKnowledge::rawText(statuses[position]));
        list->setFrameShape(QFrame::NoFrame);
        list->setSpacing(0);
        // A bar that is always there keeps the width left for the cards the same, whether or not
        // the column overflows.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        auto *model = new JournalKnowledgeRowsModel(list);
        model->setCardRows(true);
        list->setModel(model);
        auto *delegate = new JournalKnowledgeRowDelegate(list);
        list->setItemDelegate(delegate);
        columnLayout->addWidget(list, 1);
        columnsLayout->addWidget(column);
        m_kanban.append(list);
        m_kanbanModels.append(model);
        m_kanbanRows.append(QList<int>());
        connect(
            delegate, &JournalKnowledgeRowDelegate::buttonClicked, this,
            [this, position, list](const QModelIndex &index, const QString &id, const QRect &rect) {
                m_buttonHandled = true;
                const int row = m_kanbanRows[position].value(index.row(), -1);
                if (row >= 0)
                    rowButton(m_notes, row, id, rect, list->viewport());
            });
        connect(list, &QListView::clicked, this, [this, position](const QModelIndex &index) {
            if (std::exchange(m_buttonHandled, false))
                return;
            const int row = m_kanbanRows[position].value(index.row(), -1);
            if (row >= 0)
                m_model->open(m_notes[row]);
            else if (-1 - row < m_memos.size())
                m_model->openMemo(m_memos[-1 - row]);
        });
    }
    // Takes the spare width at the right, so that the fixed-width columns stay together at the
    // left.
    columnsLayout->addStretch(1);
    kanbanScroll->setWidget(columns);
    m_area->addWidget(kanbanScroll);

    // Stands in for the tasks page while no factory was given by setServerTasks(), or when the
    // factory returned null.
    m_tasksPlaceholder = secondaryLabel(QString(), m_area, AppTextStyle::body);
    m_tasksPlaceholder->setAlignment(Qt::AlignCenter);
    m_area->addWidget(m_tasksPlaceholder);
}

// Keeps the factory without calling it; showNotes() builds the widget when the tasks section is
// first shown. If that section is already open, the refresh here replaces the placeholder. Once a
// widget exists, a later factory is kept but not called.
void JournalKnowledgeWorkspaceView::setServerTasks(
    std::function<QWidget *(QWidget *parent)> serverTasks)
{
    m_serverTasks = std::move(serverTasks);
    if (m_model->section() == SectionKind::calendarTasks)
        updateNotes();
}

// Builds the side panel and leaves it hidden; updatePreview() alone shows it, once the previewed
// note is found among those listed.
void JournalKnowledgeWorkspaceView::buildPreview()
{
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("journal.knowledge.workspace.preview"));
    m_preview->setFixedWidth(previewWidth);
    auto *layout = new QVBoxLayout(m_preview);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *top = new QHBoxLayout;
    m_previewTitle = textLabel(QString(), AppTextStyle::headline, std::nullopt, m_preview);
    top->addWidget(m_previewTitle, 1);
    m_previewClose = symbolButton(QString(), QStringLiteral("xmark"),
                                  QStringLiteral("journal.knowledge.workspace.preview.close"));
    m_previewClose->setParent(m_preview);
    top->addWidget(m_previewClose, 0, Qt::AlignTop);
    layout->addLayout(top);
    m_previewText = new JournalMarkdownView(m_preview);
    m_previewText->setFitHeight(false);
    layout->addWidget(m_previewText, 1);
    // The title is written when the page has loaded, from the value updatePreview() stored last.
    // Title and body therefore change together.
    connect(m_previewText->webContent(), &QWebEngineView::loadFinished, this,
            [this] { m_previewTitle->setText(m_loadingPreviewTitle); });
    // Links of the previewed note open what they name, as the rows do.
    connect(m_previewText, &JournalMarkdownView::openKnowledgeNote, m_model,
            [this](const QUuid &note) {
                m_model->openLinkedContent(JournalLinkedContent::forNote(note));
            });
    connect(m_previewText, &JournalMarkdownView::openKnowledgeMemo, m_model,
            [this](const MemoID &memo) {
                m_model->openLinkedContent(JournalLinkedContent::forMemo(memo));
            });
    connect(m_previewText, &JournalMarkdownView::openKnowledgeSource, m_model,
            &JournalKnowledgeWorkspaceModel::openSourceLink);
    m_previewOpen = new QPushButton(m_preview);
    m_previewOpen->setObjectName(QStringLiteral("journal.knowledge.workspace.preview.open"));
    m_previewOpen->setAutoDefault(false);
    layout->addWidget(m_previewOpen, 0, Qt::AlignLeft);
    connect(m_previewClose, &QToolButton::clicked, m_model,
            [this] { m_model->setPreview(std::nullopt); });
    // The note is looked up again at the click, so a note that is no longer among the visible ones
    // does not open.
    connect(m_previewOpen, &QPushButton::clicked, m_model, [this] {
        if (const std::optional<JournalSummary> note = m_model->previewedNote())
            m_model->open(*note);
    });
    m_preview->hide();
}

// Copies the model's state into the header's controls. It can run at any time and as often as
// needed, since controls that already agree with the model are left as they are.
void JournalKnowledgeWorkspaceView::updateHeader()
{
    m_updating = true;
    const QList<SectionKind> sections = m_model->availableSections();
    if (m_section->count() != sections.size()) {
        m_section->clear();
        for (SectionKind section : sections)
            m_section->addItem(JournalKnowledgeWorkspace::title(section), int(section));
    }
    // The entry is found by its data, not its position, because the available sections can differ;
    // an absent section gives -1, which leaves the box without a selection.
    m_section->setCurrentIndex(m_section->findData(int(m_model->section())));
    // Setting a text moves the cursor to its end. Comparing first leaves the cursor alone while
    // the user types in the middle of the query.
    if (m_search->text() != m_model->query())
        m_search->setText(m_model->query());
    m_semantic->setChecked(m_model->isSemanticEnabled());
    m_building->setVisible(m_model->isSemanticBuilding());
    m_unavailable->setVisible(m_model->isSemanticUnavailable());
    m_allViews->setVisible(m_model->selectedView().has_value());
    const SectionKind section = m_model->section();
    // A layout can be chosen for projects and for an opened saved view. The plain list of saved
    // views, with none selected, hides the row.
    m_layoutRow->setVisible(section == SectionKind::projects ||
                            (section == SectionKind::views && m_model->selectedView()));
    if (QAbstractButton *button = m_layouts->button(int(m_model->layout())))
        button->setChecked(true);
    m_updating = false;
}

JournalKnowledgeWorkspaceView::Listing
JournalKnowledgeWorkspaceView::listing(JournalKnowledgeWorkspace workspace)
{
    // Both results are computed before the workspace is moved into the return value; in the other
    // order they would be read from a moved-from object.
    QList<JournalSummary> notes = workspace.visibleNotes();
    QList<JournalVoiceSummary> memos = workspace.visibleMemos();
    return {std::move(workspace), std::move(notes), std::move(memos)};
}

// Lists on the calling thread, so the new rows are in place when this returns. Raising the
// generation first makes any search still on the pool outdated, and its older result cannot
// replace this one.
void JournalKnowledgeWorkspaceView::updateNotes()
{
    ++m_listingGeneration;
    showNotes(listing(m_model->workspace()));
}

// Lists on the pool and shows the result back on this object's thread, if it is still the newest.
// With two quick keystrokes numbered 8 and 9, result 8 is dropped because the counter already says
// 9, even if it arrives last.
void JournalKnowledgeWorkspaceView::searchNotes()
{
    const quint64 generation = ++m_listingGeneration;
    // The task works on its own copy of the workspace and does not capture this, so it touches
    // neither the model nor a widget from the pool's thread.
    QtConcurrent::task([workspace = m_model->workspace()] { return listing(workspace); })
        .onThreadPool(workPool())
        .withPriority(PooledPriority::awaited)
        .spawn()
        .then(this, [this, generation](QFuture<Listing> done) {
            // A cancelled or failed task has no result, and taking one would not be valid; the
            // rows shown before then stay.
            if (done.resultCount() == 0)
                return;
            // Taken out of the future, so that no copy is left for this thread to free.
            Listing found = done.takeResult();
            if (generation == m_listingGeneration)
                showNotes(std::move(found));
            else
                // A large listing takes a while to free.
                workPool().start([dropped = std::move(found)] {});
        });
}

// The one place that replaces the listed results, whether they come from updateNotes() or
// searchNotes(). It picks the page, empties the views not shown, swaps the lists, fills the chosen
// view and ends with the preview, in that order.
void JournalKnowledgeWorkspaceView::showNotes(Listing listing)
{
    enum class Shown { tasks, empty, list, table, kanban };
    // The tasks section wins over the results, even empty ones, and an empty result wins over the
    // layout. The layout is taken from the listing's own workspace, so it belongs to the notes it
    // came with.
    Shown shown = Shown::list;
    if (m_model->section() == SectionKind::calendarTasks)
        shown = Shown::tasks;
    else if (listing.notes.isEmpty() && listing.memos.isEmpty())
        shown = Shown::empty;
    else if (const Layout layout = listing.workspace.effectiveLayout(); layout == Layout::table)
        shown = Shown::table;
    else if (layout == Layout::kanban)
        shown = Shown::kanban;
    // The list, table and kanban read their rows from the notes and memos held here: each is
    // updated once, those not shown emptied before the lists are replaced, the one shown filled
    // again after, so that none keeps rows that point past the new results.
    if (shown != Shown::list) {
        // The model lets go of its rows before the index list behind them is emptied.
        m_listModel->clear();
        m_listRows.clear();
    }
    // removeRows() leaves the column headers in place, unlike clear(), which fillTable() uses
    // before writing them again.
    if (shown != Shown::table && m_tableModel->rowCount() > 0)
        m_tableModel->removeRows(0, m_tableModel->rowCount());
    if (shown != Shown::kanban)
        for (qsizetype position = 0; position < m_kanbanModels.size(); ++position) {
            m_kanbanModels[position]->clear();
            m_kanbanRows[position].clear();
        }
    // The lists replaced go to the pool to be freed, once no row points into them.
    if (m_workspace)
        workPool().start(
            [replaced = Listing{*std::exchange(m_workspace, std::nullopt),
                                std::exchange(m_notes, {}), std::exchange(m_memos, {})}] {});
    // The three members are replaced together: matchingPassage() is asked of m_workspace about
    // notes taken from m_notes, so both have to come from the same listing.
    m_workspace.emplace(std::move(listing.workspace));
    m_notes = std::move(listing.notes);
    m_memos = std::move(listing.memos);
    switch (shown) {
    case Shown::tasks:
        // The tasks widget is built once and kept as a page of m_area. A factory that returns null
        // leaves the placeholder up and is asked again at the next refresh.
        if (!m_tasksList && m_serverTasks) {
            m_tasksList = m_serverTasks(m_area);
            if (m_tasksList)
                m_area->addWidget(m_tasksList);
        }
        m_area->setCurrentWidget(m_tasksList ? m_tasksList : m_tasksPlaceholder);
        break;
    case Shown::empty:
        m_area->setCurrentWidget(m_empty);
        break;
    case Shown::list:
        fillList();
        m_area->setCurrentWidget(m_list);
        break;
    case Shown::table:
        fillTable();
        m_area->setCurrentWidget(m_table);
        break;
    case Shown::kanban:
        fillKanban();
        m_area->setCurrentWidget(m_kanbanPage);
        break;
    }
    // Has to follow the swap, because the previewed note is looked for in the new m_notes.
    updatePreview();
}

// Gives the lines under a note's title in display order: status, due date, search excerpt, open
// actions. A line added or removed here needs the same change in noteLineCount(). It needs
// m_workspace, so it may run only after a first listing.
QStringList JournalKnowledgeWorkspaceView::cardDetails(const JournalSummary &note) const
{
    QStringList details;
    if (const std::optional<Status> status = workspaceStatusOf(note))
        details.append(JournalKnowledgeForms::statusLabel(*status));
    if (const QString due = workspaceDueText(note); !due.isEmpty())
        details.append(due);
    const QString &query = m_model->query();
    // A matching passage is preferred to the note's own text, and its label tells where the words
    // were found. simplified() folds line breaks and runs of spaces, so the excerpt stays one
    // line.
    if (const std::optional<JournalSourcePassage> passage = m_workspace->matchingPassage(note))
        details.append(passage->label + QStringLiteral(" · ") +
                       searchExcerpt(passage->text, query).simplified());
    else if (!query.isEmpty())
        // The text as the reader sees it: a link by its title, no Markdown marks.
        details.append(searchExcerpt(JournalMarkdown::readableText(note.text), query).simplified());
    // With seven open actions the card lists the first five and leaves out the other two.
    if (m_model->section() == SectionKind::actions)
        for (const QString &action : note.openActions.mid(0, workspaceOpenActionsOnCard))
            details.append(QStringLiteral("☐ ") + action);
    return details;
}

// Counts a note's detail lines from its fields, without cutting excerpts or formatting dates. In
// the actions section, a note with a status, a due date, text matched by a query and seven open
// actions counts 1 + 1 + 1 + 5 = 8.
int JournalKnowledgeWorkspaceView::noteLineCount(const JournalSummary &note) const
{
    int lines = 0;
    if (workspaceStatusOf(note))
        ++lines;
    if (note.knowledge && note.knowledge->dueAt)
        ++lines;
    if (!m_model->query().isEmpty() && (!note.text.isEmpty() || m_workspace->matchingPassage(note)))
        ++lines;
    if (m_model->section() == SectionKind::actions)
        lines += int(std::min<qsizetype>(note.openActions.size(), workspaceOpenActionsOnCard));
    return lines;
}

// One line when there is both a query and a note on the memo, otherwise none: the same condition
// under which memoDetails() returns its excerpt.
int JournalKnowledgeWorkspaceView::memoLineCount(const JournalVoiceSummary &memo) const
{
    return !m_model->query().isEmpty() && !memo.memo.metadata.note.isEmpty() ? 1 : 0;
}

// Returns the entry only if it still points into m_notes or m_memos. With two memos, -2 is memo 1
// and passes, while -3 would be memo 2 and gives an empty result. The row functions go through
// this check before they index a list.
std::optional<int> JournalKnowledgeWorkspaceView::heldEntry(std::optional<int> entry) const
{
    if (!entry || (*entry < 0 ? -1 - *entry >= m_memos.size() : *entry >= m_notes.size()))
        return std::nullopt;
    return entry;
}

// An empty result covers both the memo heading and a position outside the rows, since value()
// gives an empty optional there; fillList() tells the two apart itself.
std::optional<int> JournalKnowledgeWorkspaceView::listEntry(int position) const
{
    return heldEntry(m_listRows.value(position));
}

// The column position must be valid; only the row within the column is checked here.
std::optional<int> JournalKnowledgeWorkspaceView::kanbanEntry(qsizetype position, int at) const
{
    const QList<int> &rows = m_kanbanRows[position];
    return at >= 0 && at < rows.size() ? heldEntry(rows[at]) : std::nullopt;
}

// Expects an entry that has passed heldEntry(), as listEntry() and kanbanEntry() return it: the
// indexes are used without another check.
QStringList JournalKnowledgeWorkspaceView::entryDetails(std::optional<int> entry) const
{
    if (!entry)
        return {};
    return *entry < 0 ? memoDetails(m_memos[-1 - *entry]) : cardDetails(m_notes[*entry]);
}

// The counting partner of entryDetails(), with the same handling of an empty entry and of the
// sign.
int JournalKnowledgeWorkspaceView::entryLineCount(std::optional<int> entry) const
{
    if (!entry)
        return 0;
    return *entry < 0 ? memoLineCount(m_memos[-1 - *entry]) : noteLineCount(m_notes[*entry]);
}

// A memo shows an excerpt of its note during a search only; without a query its row is just the
// title.
QStringList JournalKnowledgeWorkspaceView::memoDetails(const JournalVoiceSummary &memo) const
{
    const QString &query = m_model->query();
    const QString &note = memo.memo.metadata.note;
    if (query.isEmpty() || note.isEmpty())
        return {};
    return {searchExcerpt(note, query).simplified()};
}

QString JournalKnowledgeWorkspaceView::memoIdentifier(const JournalVoiceSummary &memo) const
{
    return QStringLiteral("journal.knowledge.memo.") + memo.id().rawValue();
}

// Lays out the rows as notes, then a heading, then memos, and gives the model functions that build
// each row on request. With three notes and two memos the entries are 0, 1, 2, empty, -1, -2.
void JournalKnowledgeWorkspaceView::fillList()
{
    m_listRows.clear();
    m_listRows.reserve(m_notes.size() + m_memos.size() + 1);
    for (qsizetype index = 0; index < m_notes.size(); ++index)
        m_listRows.append(std::optional<int>(int(index)));
    if (!m_memos.isEmpty()) {
        // The heading is written only when there are memos to follow it, and is the one empty
        // entry in the list.
        m_listRows.append(std::optional<int>());
        for (qsizetype index = 0; index < m_memos.size(); ++index)
            m_listRows.append(std::optional<int>(int(-1 - index)));
    }
    // True for the plain list of saved views. It is captured by value below, so the rows keep this
    // answer until the next fill.
    const bool views =
        m_model->section() == SectionKind::views && !m_model->selectedView().has_value();
    // The model receives the row count, then functions for a row, its detail lines and its line
    // count, and last the positions of headings. The functions capture this and look entries up
    // when called, so they read the lists as they are then.
    m_listModel->reset(
        int(m_listRows.size()),
        [this, views](int position) {
            Row row;
            const std::optional<int> entry = listEntry(position);
            if (!entry) {
                // An empty entry that lies within the rows is the heading; any other position
                // without a held entry gets a blank row.
                if (position < m_listRows.size() && !m_listRows[position]) {
                    row.title = tr("Souvenirs vocaux");
                    row.header = true;
                }
                return row;
            }
            if (*entry < 0) {
                const JournalVoiceSummary &memo = std::as_const(m_memos)[-1 - *entry];
                row.title = memo.title();
                row.icon = symbolIcon(QStringLiteral("waveform"), JournalColor::accent);
                row.identifier = memoIdentifier(memo);
                return row;
            }
            const JournalSummary &note = std::as_const(m_notes)[*entry];
            row.title = summaryTitle(note);
            row.identifier = note.file.filename;
            // The source button appears only when the search matched a passage that has a position
            // to open, the same test openSourcePassage() makes on the click.
            if (const std::optional<JournalSourcePassage> passage =
                    m_workspace->matchingPassage(note);
                passage && workspaceHasPosition(*passage))
                row.buttons.append(JournalKnowledgeRowDelegate::button(
                    workspaceSourceButton, QStringLiteral("quote.bubble"),
                    tr("Ouvrir le passage source")));
            // A click on a saved view selects it in place, so its row needs a button of its own to
            // reach the editor.
            if (views)
                row.buttons.append(JournalKnowledgeRowDelegate::button(
                    workspaceEditButton, QStringLiteral("pencil"), tr("Modifier")));
            // Saved-view notes get no preview button, since a click on them shows the notes they
            // select.
            if (!note.knowledge || !note.knowledge->savedView)
                row.buttons.append(JournalKnowledgeRowDelegate::button(
                    workspacePreviewButton, QStringLiteral("sidebar.right"), QString(),
                    tr("Aperçu")));
            return row;
        },
        [this](int position) { return entryDetails(listEntry(position)); },
        [this](int position) { return entryLineCount(listEntry(position)); },
        m_memos.isEmpty() ? QList<int>{} : QList<int>{int(m_notes.size())});
}

// Builds all items at once, unlike the list and kanban. Each title item carries the index that the
// click handler uses, so the table must be filled again whenever m_notes or m_memos is replaced.
void JournalKnowledgeWorkspaceView::fillTable()
{
    // clear() removes the header labels along with the rows, so they are set again right after.
    m_tableModel->clear();
    m_tableModel->setHorizontalHeaderLabels({tr("Titre"), tr("Statut"), tr("Échéance")});
    const bool changing = m_model->isChangingStatus();
    for (qsizetype index = 0; index < m_notes.size(); ++index) {
        const JournalSummary &note = std::as_const(m_notes)[index];
        auto *title = new QStandardItem(summaryTitle(note));
        title->setData(int(index), workspaceNoteRole);
        auto *status =
            new QStandardItem(workspaceStatusText(workspaceStatusOf(note)) + QStringLiteral(" ▾"));
        // The disabled flag is what the click handler checks before it opens the status menu; it
        // reflects the state at the time of this fill.
        if (changing || note.hasConflict)
            status->setFlags(status->flags() & ~Qt::ItemIsEnabled);
        const QString due = workspaceDueText(note);
        auto *date = new QStandardItem(due.isEmpty() ? QStringLiteral("—") : due);
        m_tableModel->appendRow({title, status, date});
    }
    for (qsizetype index = 0; index < m_memos.size(); ++index) {
        const JournalVoiceSummary &memo = std::as_const(m_memos)[index];
        auto *title = new QStandardItem(
            symbolIcon(QStringLiteral("waveform"), JournalColor::accent), memo.title());
        // The memo role and not the note role, so that index 0 here is read as the first memo
        // rather than the first note.
        title->setData(int(index), workspaceMemoRole);
        title->setData(memoIdentifier(memo), JournalKnowledgeRowsModel::identifierRole);
        m_tableModel->appendRow({title, new QStandardItem(QStringLiteral("—")),
                                 new QStandardItem(QStringLiteral("—"))});
    }
    m_table->resizeColumnsToContents();
    // Rows are measured after the columns, because wrapped text takes a height that depends on the
    // column's width.
    m_table->resizeRowsToContents();
}

// Sorts the listed notes and memos into the status columns, with the same signed entries as the
// list. Each column stores its own order in m_kanbanRows, and its row functions look there.
void JournalKnowledgeWorkspaceView::fillKanban()
{
    const QList<Status> statuses = JournalKnowledge::allStatuses();
    const bool changing = m_model->isChangingStatus();
    for (qsizetype position = 0; position < statuses.size(); ++position) {
        QList<int> &rows = m_kanbanRows[position];
        rows.clear();
        // Memos have no status, so they go to the inbox column, ahead of its notes. With two memos
        // and an unsorted note 0, that column holds -1, -2, 0.
        if (statuses[position] == Status::inbox)
            for (qsizetype index = 0; index < m_memos.size(); ++index)
                rows.append(int(-1 - index));
        for (qsizetype index = 0; index < m_notes.size(); ++index)
            if (workspaceStatusOf(m_notes[index]).value_or(Status::inbox) == statuses[position])
                rows.append(int(index));
        m_kanbanModels[position]->reset(
            int(rows.size()),
            [this, position, changing](int at) {
                // The row is marked as a card before the entry is checked, so even a blank row is
                // drawn in the column's style.
                Row row;
                row.card = true;
                const std::optional<int> entry = kanbanEntry(position, at);
                if (!entry)
                    return row;
                if (*entry < 0) {
                    const JournalVoiceSummary &memo = std::as_const(m_memos)[-1 - *entry];
                    row.title = memo.title();
                    row.icon = symbolIcon(QStringLiteral("waveform"), JournalColor::accent);
                    row.identifier = memoIdentifier(memo);
                    return row;
                }
                const JournalSummary &note = std::as_const(m_notes)[*entry];
                row.title = summaryTitle(note);
                row.identifier = note.file.filename;
                row.buttons.append(JournalKnowledgeRowDelegate::button(
                    workspaceStatusButton, QStringLiteral("chevron.down"),
                    workspaceStatusText(workspaceStatusOf(note))));
                // The running change was read when the board was filled, while the conflict is
                // read with the row. rowButton() asks the model again before it opens a menu.
                row.buttonsDisabled = changing || note.hasConflict;
                return row;
            },
            [this, position](int at) { return entryDetails(kanbanEntry(position, at)); },
            [this, position](int at) { return entryLineCount(kanbanEntry(position, at)); });
    }
}

// Carries out a button of a list row or a card. The viewport is the one the rectangle belongs to,
// since each kanban column has its own, and it is needed to place the status menu on the screen.
void JournalKnowledgeWorkspaceView::rowButton(const QList<JournalSummary> &notes, int row,
                                              const QString &id, const QRect &rect,
                                              QWidget *viewport)
{
    if (row < 0 || row >= notes.size())
        return;
    // A copy, because the actions below can lead to a new listing that replaces the list this note
    // came from.
    const JournalSummary note = notes[row];
    if (id == workspacePreviewButton) {
        m_model->setPreview(note.file);
    } else if (id == workspaceSourceButton) {
        openSourcePassage(note);
    } else if (id == workspaceEditButton) {
        // Calls the presenter's action directly: m_model->open() would select a saved view in
        // place instead of opening its note. The dialog then closes itself, which the model would
        // otherwise ask for.
        if (m_model->actions().onOpen)
            m_model->actions().onOpen(note);
        accept();
    } else if (id == workspaceStatusButton) {
        // Asked again at the click, as the button may have been drawn before the status change
        // began.
        if (m_model->isChangingStatus() || note.hasConflict)
            return;
        statusMenu(note)->popup(viewport->mapToGlobal(rect.bottomLeft()));
    }
}

// Finds the matching passage again from the note, since the button carries only its id, and turns
// it into a link for the source preview. Without a match or a position it does nothing.
void JournalKnowledgeWorkspaceView::openSourcePassage(const JournalSummary &note)
{
    const std::optional<JournalSourcePassage> passage = m_workspace->matchingPassage(note);
    if (!passage || !workspaceHasPosition(*passage))
        return;
    JournalSourceLink link;
    link.revision = note.file;
    // An attachment takes precedence when the passage has both. In the other branch seconds must
    // be set, because workspaceHasPosition() has ruled out a passage with neither.
    if (passage->attachment)
        link.position = JournalSourceLink::Attachment{*passage->attachment, passage->page};
    else
        link.position = JournalSourceLink::Audio{*passage->seconds};
    m_model->openSource(link, *passage);
}

// Returns a new menu with one action for each status. The caller shows it with popup() and keeps
// no pointer, as the menu deletes itself on closing.
QMenu *JournalKnowledgeWorkspaceView::statusMenu(const JournalSummary &note)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("journal.knowledge.workspace.statusMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setTitle(workspaceStatusText(workspaceStatusOf(note)));
    menu->setEnabled(!m_model->isChangingStatus() && !note.hasConflict);
    for (Status status : JournalKnowledge::allStatuses()) {
        QAction *action = menu->addAction(JournalKnowledgeForms::statusLabel(status));
        // The note is captured by value: popup() returns at once, and the lists may have been
        // replaced by the time an action is chosen.
        connect(action, &QAction::triggered, m_model,
                [this, status, note] { m_model->setStatus(status, note); });
    }
    return menu;
}

// Matches the preview panel to the model's previewed note and the rows now listed. A note filtered
// out by the search hides the panel but stays the model's preview, so a later listing that holds
// it shows it again.
void JournalKnowledgeWorkspaceView::updatePreview()
{
    // The previewed note among the notes just listed, rather than a second search; a copy, so
    // that nothing here points into a list that a later update replaces.
    std::optional<JournalSummary> note;
    if (const std::optional<JournalEntryFile> previewed = m_model->preview();
        previewed && m_model->section() != SectionKind::calendarTasks)
        for (const JournalSummary &candidate : std::as_const(m_notes))
            if (candidate.file == *previewed) {
                note = candidate;
                break;
            }
    if (!note) {
        m_preview->hide();
        return;
    }
    // Another note's title waits for its page: never over the body of the note before.
    m_loadingPreviewTitle = note->title();
    // Setting the same text again would reload the page for nothing. Without a load there is no
    // loadFinished to write the title, so it is written here; a note renamed with the same text
    // still gets its new title.
    if (m_previewText->source() != note->text)
        m_previewText->setSource(note->text);
    else
        m_previewTitle->setText(note->title());
    m_preview->show();
}

// Opens the sheets the model asks for. changed() can come many times while a sheet is open, so
// each one opens only if its pointer is empty. Closing a sheet resets the model's state; otherwise
// the next changed() would open it again.
void JournalKnowledgeWorkspaceView::updateSheets()
{
    if (m_model->hasStatusFailed() && !m_statusAlert)
        showStatusFailure();
    if (m_model->isShowingSaveView() && !m_saveView) {
        // The editor's save function can outlive the model, so it holds a guarded pointer and
        // answers with a failed future once the model is gone.
        QPointer<JournalKnowledgeWorkspaceModel> model(m_model);
        auto *editor = new JournalSavedViewEditor(
            QString(), m_model->newViewRule(),
            [model](const QString &title, const JournalSavedView &rule) {
                return model ? model->saveView(title, rule)
                             : QtFuture::makeExceptionalFuture<void>(
                                   std::make_exception_ptr(std::runtime_error("closed")));
            },
            m_environment.knownCollections(), this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        // finished is emitted for accepting and for rejecting alike, so the flag is reset
        // whichever way the editor closes.
        connect(editor, &QDialog::finished, m_model,
                [this] { m_model->setShowingSaveView(false); });
        m_saveView = editor;
        editor->open();
    }
    if (m_model->isShowingResearch() && !m_researchSheet) {
        JournalResearchModel::Actions actions;
        QPointer<JournalKnowledgeWorkspaceModel> model(m_model);
        // Only records the choice. The destination is opened by the finished handler below, so
        // that the note or source does not open while the research sheet is still up.
        actions.onOpen = [model](const JournalLinkedContent &destination) {
            if (model)
                model->setResearchDestination(destination);
        };
        actions.onSave = m_model->actions().onSaveResearch;
        actions.onLink = m_model->actions().onLink;
        auto *research =
            new JournalResearchView(m_environment, std::move(actions), m_services, this);
        research->setAttribute(Qt::WA_DeleteOnClose);
        // The research flag is lowered before the destination is opened, because opening can
        // change the model and run updateSheets() again, which must not find the sheet still
        // requested.
        connect(research, &QDialog::finished, m_model, [this] {
            m_model->setShowingResearch(false);
            m_model->openResearchDestination();
        });
        m_researchSheet = research;
        research->open();
    }
    // The link and excerpt are passed on while the source is still set; clearSource() comes only
    // when the preview has finished.
    const std::optional<JournalSourceSelection> &source = m_model->source();
    if (source && !m_sourceSheet) {
        auto *preview = new JournalSourcePreview(m_environment, source->link, source->excerpt,
                                                 m_model->actions().onCapture, m_services, this);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        connect(preview, &QDialog::finished, m_model, [this] { m_model->clearSource(); });
        m_sourceSheet = preview;
        preview->open();
    }
}

// Shows the alert without blocking, so the workspace keeps running behind it. The reason is added
// only when the model knows one.
void JournalKnowledgeWorkspaceView::showStatusFailure()
{
    // The alert's title is its text; the window's own title stays the application's name, which
    // the narrow alert never cuts.
    auto *alert =
        new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                        tr("Le statut n’a pas pu être modifié."), QMessageBox::NoButton, this);
    if (const std::optional<QString> &reason = m_model->statusFailureReason())
        alert->setInformativeText(*reason);
    alert->setObjectName(QStringLiteral("journal.knowledge.workspace.statusFailed"));
    alert->addButton(tr("Fermer"), QMessageBox::RejectRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // The failure stays set in the model until the alert is closed by any route; clearing it lets
    // a later failure show a new alert.
    connect(alert, &QDialog::finished, m_model, [this] { m_model->clearStatusFailure(); });
    m_statusAlert = alert;
    alert->open();
}

} // namespace brivalen
