/*
 * Lays out the composer, a header over a splitter holding the scrolling editor column and, where
 * one is lent, the attachments sidebar, and keeps it in step with its JournalComposeModel. Widgets
 * call the model or its tools; the model's signals lead to the update methods, which read the
 * model afresh and write its values into the widgets. The lent sheets are largely consulted while
 * the widgets are built, so they must be filled before construction. The first showing prepares
 * the model, and hiding or destroying the view tells it that the editor is gone. What depends on
 * width is worked out again on resizing.
 */
#include "app/compose/JournalComposeView.h"

#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalOrganizationEditor.h"
#include "app/compose/JournalWrappingButton.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalMarkdownHelp.h"
#include "app/editor/JournalMarkdownToolbar.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/PopupPlacement.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppCommands.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

QColor secondaryColor()
{
    return journalColor(JournalColor::secondaryText);
}

// name() yields the form #rrggbb, so an alpha part of the colour does not reach the style sheet.
QString colorStyle(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name());
}

// A range from 0 to 0 makes the bar run without showing progress, which suits work of unknown
// length. The identifier becomes the object name.
QProgressBar *busyIndicator(QWidget *parent, const QString &identifier)
{
    auto *bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(48, 6);
    bar->setObjectName(identifier);
    return bar;
}

} // namespace

// The order of construction matters: the header takes in the tool row, and the editor column must
// exist before the scroll area that shows it. The signals are connected once the widgets they
// update are there.
JournalComposeView::JournalComposeView(JournalComposeModel::Services services,
                                       JournalComposeModel::Request request,
                                       JournalComposeModel::Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_model(new JournalComposeModel(std::move(services), std::move(request), std::move(callbacks),
                                      this))
    , m_editor(new JournalEditorController(this))
{
    setObjectName(QStringLiteral("journal.compose"));
    setAcceptDrops(true);
    // Runs before the first symbol icon is made by the builders below.
    initSymbolResources();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Made before the header, because makeHeader puts m_toolRow into its title row.
    m_toolRow = makeToolRow();
    m_header = makeHeader();
    root->addWidget(m_header);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("journal.compose.body"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, m_body);
    m_splitter->setChildrenCollapsible(false);
    bodyLayout->addWidget(m_splitter);
    m_column = makeEditorColumn();
    auto *scroll = new ContentScrollArea(m_splitter);
    m_editorScroll = scroll;
    scroll->setObjectName(QStringLiteral("journal.compose.editor"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_column);
    m_splitter->addWidget(scroll);
    // Without a lent sidebar, m_sidebar and m_overlayEdge are not created, and the methods that
    // place or colour them test m_sidebar first.
    if (const auto &makeSidebar = JournalComposeSheets::shared().attachmentsSidebar) {
        m_sidebar = makeSidebar(*m_model, m_splitter);
        m_sidebar->setObjectName(QStringLiteral("journal.attachments.sidebar"));
        // The panel's tags and collections row opens the same sheet as the one under the text.
        if (auto *panel = qobject_cast<JournalAttachmentsSidebar *>(m_sidebar))
            connect(panel, &JournalAttachmentsSidebar::organizationRequested, this,
                    &JournalComposeView::openOrganizationEditor);
        m_sidebar->setAutoFillBackground(true);
        m_sidebar->setMinimumWidth(sidebarMinimumWidth);
        m_sidebar->setMaximumWidth(sidebarMaximumWidth);
        m_splitter->addWidget(m_sidebar);
        // Extra width goes to the text, while the sidebar keeps the width it has.
        m_splitter->setStretchFactor(0, 1);
        m_splitter->setStretchFactor(1, 0);
        // The splitter has no final width yet, so it treats these two numbers as shares to scale
        // and not as fixed pixels.
        m_splitter->setSizes({720, sidebarIdealWidth});
        // The line that parts the sidebar from the text it lies over.
        m_overlayEdge = new QFrame(m_body);
        m_overlayEdge->setObjectName(QStringLiteral("journal.attachments.edge"));
        // A frame this thin shows its colour through its background, which a plain child widget
        // would not paint by itself.
        m_overlayEdge->setAutoFillBackground(true);
        m_overlayEdge->hide();
        // The sidebar is placed by the width of the body, so its resizes are watched here instead
        // of those of the whole composer.
        m_body->installEventFilter(this);
    }
    // The scroll area also changes width when the splitter handle is dragged, which does not
    // resize the composer; the filter refits the date then too.
    m_editorScroll->installEventFilter(this);
    root->addWidget(m_body, 1);

    // An edit of the text refreshes the text, the status lines and the commands, not the whole
    // state, so typing does not lay out the sidebar and the date again.
    connect(m_model, &JournalComposeModel::textChanged, this, [this] {
        updateText();
        updateStatus();
        publishCommands();
    });
    connect(m_model, &JournalComposeModel::photosChanged, this, &JournalComposeView::updateImages);
    connect(m_model, &JournalComposeModel::stateChanged, this, &JournalComposeView::updateState);
    // The record command depends on whether the dictaphone or the camera is showing, so it is
    // published again when that changes.
    connect(&m_model->tools(), &JournalComposeTools::presentationChanged, this,
            &JournalComposeView::publishCommands);
    connect(m_model, &JournalComposeModel::draftReadyChanged, this,
            &JournalComposeView::updateState);
    // After the layouts that are still pending, so that the width is the real one.
    connect(m_model, &JournalComposeModel::draftReadyChanged, this,
            &JournalComposeView::settleSidebarStart, Qt::QueuedConnection);
    connect(m_model, &JournalComposeModel::entryDateChanged, this,
            &JournalComposeView::updateState);
    connect(m_model, &JournalComposeModel::organizationChanged, this,
            &JournalComposeView::updateState);
    connect(m_model, &JournalComposeModel::documentChanged, this, &JournalComposeView::updateState);
    // The signals must share one signature to stand in this list. They need not say what changed,
    // since updateState reads the model afresh.
    for (auto signal :
         {&JournalComposeModel::attachmentsChanged, &JournalComposeModel::placeChanged,
          &JournalComposeModel::handwritingChanged, &JournalComposeModel::audioChanged,
          &JournalComposeModel::knowledgeChanged})
        connect(m_model, signal, this, &JournalComposeView::updateState);
    // Edits go to the model and not straight to the other widgets; when the model answers with
    // textChanged, updateText brings the text back to the canvas, the placeholder and the preview.
    connect(m_canvas, &JournalWritingCanvas::textEdited, m_model, &JournalComposeModel::setText);
    connect(m_markdownToolbar, &JournalMarkdownToolbar::previewChanged, m_model,
            &JournalComposeModel::setMarkdownPreview);
    connect(m_editor, &JournalEditorController::rawMarkdownChanged, this,
            [this] { m_canvas->setRawMarkdown(m_editor->rawMarkdown()); });
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &JournalComposeView::updateColors);
    // The signal above tells only of later changes, so the starting value is handed over here.
    m_canvas->setRawMarkdown(m_editor->rawMarkdown());
    // The column's least width and the date's type follow the text size.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        fitDate();
        placeSidebar();
    });

    // First fill of the widgets, since the connections above react only to what changes from now
    // on.
    updateText();
    updateImages();
    updateColors();
    // Most labels made by the builders have no words until retranslate runs.
    followLanguage(this, [this] { retranslate(); });
}

void JournalComposeView::fitDate()
{
    // On one line at a smaller type where the text size's would wrap it, never smaller than at
    // the "Normale" size; wrapped below that.
    const QMargins margins = m_columnLayout ? m_columnLayout->contentsMargins() : QMargins();
    // The width left for the date is that of the scroll area less the side margins. At 600 pixels
    // with margins of 24 on each side, 552 remain, and the type is fitted to 550.
    const int width = m_editorScroll->width() - margins.left() - margins.right();
    const QFont font = AppDisplay::shared().fittedFont(AppTextStyle::caption, QFont::Medium,
                                                       {m_date->text()}, std::max(width, 1) - 2);
    // Set only when it differs, because this method runs on each resize of the scroll area and
    // each state update, and a new font asks for a new layout.
    if (font != m_date->font())
        m_date->setFont(font);
}

// The labels set here have fixed words. Texts that depend on the model, such as the title, the
// date and the draft line, are built again by updateState at the end.
void JournalComposeView::retranslate()
{
    retitle(this);
    // The menu button does not exist when the header is embedded. Its tool tip is set in
    // updateState, as it depends on unsaved changes.
    if (m_pageMenu)
        m_pageMenu->setAccessibleName(tr("Plus"));
    m_newerRevision->setText(tr("Ouvrir la version plus récente"));
    m_compareVersions->setText(tr("Comparer les versions"));
    m_titleHint->setText(tr("Titre"));
    m_bodyHint->setText(tr("Commencer à écrire…"));
    m_photoLabel->setText(tr("Préparation de la photo…"));
    m_vaultWarning->setText(
        tr("Les réglages du coffre sont illisibles. Vérifiez le coffre avant d'enregistrer."));
    m_storedLabel->setText(tr("Enregistré sur cet ordinateur"));
    m_draftRetry->setText(tr("Réessayer"));
    m_loadingLabel->setText(tr("Chargement du souvenir…"));
    m_errorRetry->setText(tr("Réessayer"));
    // The title, the date, the organisation and the status lines.
    updateState();
}

JournalComposeView::~JournalComposeView()
{
    // What is pending reaches the disk before the composer goes.
    m_model->editorDisappeared();
    if (FocusedValues *values = FocusedValues::of(this)) {
        // These are the keys publishCommands fills; cleared here, the commands no longer offer a
        // composer that is gone.
        for (auto key : {FocusedValues::Key::save, FocusedValues::Key::find,
                         FocusedValues::Key::exportPage, FocusedValues::Key::record})
            values->publish(key, std::nullopt);
    }
}

QString JournalComposeView::organizationSummary(const JournalOrganization &organization)
{
    // Tags come before collections, so the tags "mer" and "port" with the collection "Voyages"
    // read "mer · port · Voyages". With neither, the row shows its own name and still invites a
    // choice.
    const QStringList labels = organization.tags + organization.collections;
    return labels.isEmpty() ? tr("Tags et collections") : labels.join(QStringLiteral(" · "));
}

// ---- Header and tool row -----------------------------------------------------------------

QToolButton *JournalComposeView::toolButton(const char *title, const QString &symbol,
                                            const QString &identifier, std::function<void()> action)
{
    // The view is only the first parent; the layout a button is added to moves it under the widget
    // that layout belongs to.
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setIcon(symbolIcon(symbol, QPalette::WindowText));
    // updateColors looks for this property to draw the icon again in the new foreground colour. A
    // button without it keeps its first icon.
    button->setProperty("symbol", symbol);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    // The title is passed as untranslated source text, marked by QT_TR_NOOP at the call, so that
    // it can be translated again when the language changes.
    setTitleSource(button, staticMetaObject, title);
    button->setObjectName(identifier);
    connect(button, &QToolButton::clicked, this, std::move(action));
    return button;
}

// An empty entry does nothing, so buttons that fetch their sheet at the moment of the click need
// no test of their own.
void JournalComposeView::presentSheet(const JournalComposeSheets::Present &present)
{
    if (present)
        present(*m_model, this);
}

void JournalComposeView::startPageExport()
{
    const auto &exportPage = JournalComposeSheets::shared().pageExport;
    if (!exportPage)
        return;
    // The composer may be closed before the export is called. The guarded pointer then yields
    // null, and the export gets no parent for its folder choice instead of a dangling one.
    QPointer<JournalComposeView> self(this);
    // The lambda holds its own copy of the export function, and done is handed through unchanged,
    // since it is how the page actions learn that the export ended.
    m_model->pageActions().startExport([self, exportPage](const JournalEntryFile &revision,
                                                          const JournalEntryStore &store,
                                                          std::function<void(bool)> done) {
        exportPage(revision, store, self, std::move(done));
    });
}

// Builds the row from left to right, leaving out tools that were not lent. Sheets lent after this
// has run do not appear in it.
QWidget *JournalComposeView::makeToolRow()
{
    const JournalComposeSheets &sheets = JournalComposeSheets::shared();
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("journal.compose.tools"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Returns null for a tool that was not lent; a caller that uses the button must test for that,
    // as the dictaphone below does. The button keeps a copy of the sheet function.
    const auto add = [&](const char *title, const QString &symbol, const QString &identifier,
                         const JournalComposeSheets::Present &present) -> QToolButton * {
        if (!present)
            return nullptr;
        QToolButton *button =
            toolButton(title, symbol, identifier, [this, present] { presentSheet(present); });
        layout->addWidget(button);
        return button;
    };
    layout->addWidget(toolButton(QT_TR_NOOP("Écrire"), QStringLiteral("text.alignleft"),
                                 QStringLiteral("journal.write"), [this] {
                                     // The preview goes first: the canvas is hidden while it shows
                                     // and could not hold the focus.
                                     m_model->setMarkdownPreview(false);
                                     m_model->requestFocus();
                                 }));
    add(QT_TR_NOOP("Ajouter des photos"), QStringLiteral("photo.on.rectangle"),
        QStringLiteral("journal.photo"), sheets.addPhotos);

    // The knowledge tools, each present only when lent.
    auto *menu = new QMenu(row);
    const auto addItem = [&](const char *title, const QString &symbol,
                             const JournalComposeSheets::Present &present) {
        if (!present)
            return;
        // The action starts without words and gets them from its title source on the next line.
        QAction *action = menu->addAction(symbolIcon(symbol, QPalette::Text), QString());
        setTitleSource(action, staticMetaObject, title);
        connect(action, &QAction::triggered, this, [this, present] { presentSheet(present); });
    };
    addItem(QT_TR_NOOP("Tableau blanc"), QStringLiteral("rectangle.on.rectangle"), sheets.board);
    addItem(QT_TR_NOOP("Lier une note"), QStringLiteral("link"), sheets.notePicker);
    addItem(QT_TR_NOOP("Propriétés de la note"), QStringLiteral("list.bullet.rectangle"),
            sheets.knowledgeProperties);
    // The menu button is made only when at least one knowledge tool was lent, so it does not open
    // an empty list.
    if (!menu->isEmpty()) {
        auto *tools = new QToolButton(row);
        tools->setAutoRaise(true);
        tools->setIcon(symbolIcon(QStringLiteral("point.3.connected.trianglepath.dotted"),
                                  QPalette::WindowText));
        // Repeats the symbol's name for updateColors, as toolButton does for the buttons it makes.
        tools->setProperty("symbol", QStringLiteral("point.3.connected.trianglepath.dotted"));
        tools->setIconSize(QSize(20, 20));
        setTitleSource(tools, staticMetaObject, QT_TR_NOOP("Outils de connaissance"));
        tools->setObjectName(QStringLiteral("journal.knowledge.tools"));
        tools->setPopupMode(QToolButton::InstantPopup);
        tools->setMenu(menu);
        layout->addWidget(tools);
    }
    add(QT_TR_NOOP("Ajouter des fichiers…"), QStringLiteral("paperclip"),
        QStringLiteral("journal.attachments.add"), sheets.addFiles);
    add(QT_TR_NOOP("Prendre une photo"), QStringLiteral("camera"), QStringLiteral("journal.camera"),
        sheets.camera);
    add(QT_TR_NOOP("Ajouter un lieu"), QStringLiteral("location"), QStringLiteral("journal.place"),
        sheets.place);
    // The description is not a title, so it is set through its own language callback, tied to the
    // button.
    if (QToolButton *dictaphone = add(QT_TR_NOOP("Dictaphone"), QStringLiteral("waveform"),
                                      QStringLiteral("journal.voice"), sheets.dictaphone))
        followLanguage(dictaphone, [dictaphone] {
            dictaphone->setAccessibleDescription(
                tr("Choisissez un micro, puis lancez l’enregistrement."));
        });
    add(QT_TR_NOOP("Ajouter une note manuscrite"), QStringLiteral("pencil.tip.crop.circle"),
        QStringLiteral("journal.handwriting"), sheets.handwriting);
    return row;
}

// Needs m_toolRow to exist already. With an embedded header the title label shows and the page
// menu is left out; otherwise the title belongs to the window and the menu is here.
QWidget *JournalComposeView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("journal.compose.header"));
    // Going back does not close the view directly: it asks the model to save with true, where the
    // save command and the retry button pass false.
    m_back = toolButton(QT_TR_NOOP("Retour"), QStringLiteral("chevron.left"),
                        QStringLiteral("journal.cancel"), [this] { m_model->save(true); });
    m_back->setFixedSize(36, 36);
    m_sidebarToggle =
        toolButton(QT_TR_NOOP("Pièces jointes"), QStringLiteral("sidebar.right"),
                   QStringLiteral("journal.attachments.toggle"), [this] {
                       // Only the model's flag is flipped; the button's checked state and the
                       // sidebar itself follow in updateState.
                       m_model->setShowsAttachmentSidebar(!m_model->showsAttachmentSidebar());
                   });
    m_sidebarToggle->setCheckable(true);
    // The button is made even when there is no sidebar and is merely hidden, because updateState
    // and chooseHeaderLayout use it without a test.
    m_sidebarToggle->setVisible(JournalComposeSheets::shared().attachmentsSidebar != nullptr);

    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("journal.compose.title"));
    applyJournalFont(m_title, AppTextStyle::headline);

    // The page menu lives in the tool bar row of a composer without its own header.
    if (!m_model->embeddedHeader()) {
        m_pageMenu = new QToolButton(header);
        m_pageMenu->setAutoRaise(true);
        m_pageMenu->setObjectName(QStringLiteral("journal.page.menu"));
        m_pageMenu->setIcon(symbolIcon(QStringLiteral("ellipsis"), QPalette::WindowText));
        m_pageMenu->setProperty("symbol", QStringLiteral("ellipsis"));
        m_pageMenu->setIconSize(QSize(20, 20));
        m_pageMenu->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(m_pageMenu);
        // Filled again each time it opens, so the enabled items match the revision, the versions
        // and the unsaved changes of that moment.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menu->clear();
            const bool changed = m_model->hasChanges();
            const bool stored = m_model->currentRevision().has_value();
            const JournalComposeSheets &sheets = JournalComposeSheets::shared();
            if (sheets.pageExport) {
                QAction *exportPage = menu->addAction(tr("Exporter la page en Markdown…"));
                // The export works on the stored entry, so it is offered only when one exists and
                // the composer holds no changes that it would leave out.
                exportPage->setEnabled(stored && !changed);
                connect(exportPage, &QAction::triggered, this,
                        &JournalComposeView::startPageExport);
            }
            if (sheets.versions) {
                QAction *compare = menu->addAction(tr("Comparer les versions"));
                // A comparison needs at least two versions, and keeping one opens it in place of
                // the present content, hence no unsaved changes.
                compare->setEnabled(m_model->versions().size() >= 2 && !changed);
                connect(compare, &QAction::triggered, this,
                        [this] { presentSheet(JournalComposeSheets::shared().versions); });
            }
            // With neither sheet lent, the trash item stands alone and needs no line above it.
            if (!menu->isEmpty())
                menu->addSeparator();
            QAction *trash = menu->addAction(tr("Mettre à la corbeille"));
            trash->setObjectName(QStringLiteral("journal.page.trash"));
            trash->setEnabled(stored && !changed);
            connect(trash, &QAction::triggered, this, &JournalComposeView::confirmTrash);
        });
        m_pageMenu->setMenu(menu);
    }

    m_headerLayout = new QVBoxLayout(header);
    m_headerLayout->setContentsMargins(m_model->embeddedHeader() ? 24 : 12, 8, 12, 8);
    m_headerLayout->setSpacing(8);
    // The order in this row is fixed: back button 0, title 1, stretch 2, tool row 3.
    // chooseHeaderLayout puts the tool row back at index 3, so an item added before it must change
    // that number too.
    m_headerTitleRow = new QHBoxLayout;
    m_headerTitleRow->setSpacing(12);
    m_headerTitleRow->addWidget(m_back);
    m_headerTitleRow->addWidget(m_title);
    m_headerTitleRow->addStretch(1);
    m_headerTitleRow->addWidget(m_toolRow);
    m_headerTitleRow->addWidget(m_sidebarToggle);
    if (m_pageMenu)
        m_headerTitleRow->addWidget(m_pageMenu);
    m_headerLayout->addLayout(m_headerTitleRow);
    // Without its own header the title is the window's.
    m_title->setVisible(m_model->embeddedHeader());
    return header;
}

// Runs when the view is shown and on each resize, and adapts the side margins and the place of the
// tool row to the width.
void JournalComposeView::chooseHeaderLayout()
{
    // A narrow composer keeps its writing column within it by closing in the side margins.
    if (m_columnLayout) {
        const int side = width() < narrowColumnWidth ? 12 : 24;
        m_columnLayout->setContentsMargins(side, 10, side, 8);
    }
    // The tool row goes to a second line when the title, the tools and the toggle do not fit.
    const int needed = m_back->sizeHint().width() + m_title->sizeHint().width() +
                       m_toolRow->sizeHint().width() + m_sidebarToggle->sizeHint().width() +
                       (m_pageMenu ? m_pageMenu->sizeHint().width() : 0) + 5 * 12 + 48;
    // If the size hints add up to 492, needed is 492 + 5 * 12 + 48 = 600: a composer 599 wide gets
    // the second line, one 600 wide does not. The same sum is used in both states, so the row does
    // not flicker between them.
    const bool narrow = width() < needed;
    if (narrow == m_narrowHeader)
        return;
    m_narrowHeader = narrow;
    // The row sits in one of the two layouts. Removing it from the one that does not hold it has
    // no effect, so neither case needs a test.
    m_headerTitleRow->removeWidget(m_toolRow);
    m_headerLayout->removeWidget(m_toolRow);
    if (narrow) {
        m_headerLayout->addWidget(m_toolRow, 0, Qt::AlignHCenter);
    } else {
        // Index 3 is the place after the stretch, which keeps the tools at the trailing side.
        m_headerTitleRow->insertWidget(3, m_toolRow);
    }
}

// ---- Editor column -----------------------------------------------------------------------

QWidget *JournalComposeView::makeEditorColumn()
{
    // The scroll area takes the column over as its widget, so this parent lasts only until then.
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("journal.compose.column"));
    // Lets the column paint the sheet colour that updateColors puts into its palette.
    column->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 10, 24, 8);
    layout->setSpacing(16);
    // Kept because chooseHeaderLayout changes the side margins and fitDate subtracts them.
    m_columnLayout = layout;

    // This button and the next are shown only when the model has a newer revision or several
    // versions; updateState decides that.
    m_newerRevision = new QPushButton(column);
    m_newerRevision->setObjectName(QStringLiteral("journal.newerRevision"));
    m_newerRevision->setFlat(true);
    connect(m_newerRevision, &QPushButton::clicked, m_model,
            &JournalComposeModel::openLatestRevision);
    layout->addWidget(m_newerRevision, 0, Qt::AlignLeft);

    m_compareVersions = new QPushButton(column);
    m_compareVersions->setObjectName(QStringLiteral("journal.compareVersions"));
    m_compareVersions->setFlat(true);
    m_compareVersions->setProperty("symbol", QStringLiteral("doc.on.doc"));
    connect(m_compareVersions, &QPushButton::clicked, this,
            [this] { presentSheet(JournalComposeSheets::shared().versions); });
    layout->addWidget(m_compareVersions, 0, Qt::AlignLeft);

    m_date = new QLabel(column);
    m_date->setObjectName(QStringLiteral("journal.compose.date"));
    // A starting font; fitDate puts a smaller one in its place where the date would wrap.
    m_date->setFont(AppDisplay::shared().font(AppTextStyle::caption, QFont::Medium));
    m_date->setWordWrap(true);
    layout->addWidget(m_date);

    // No photo name is known yet. updateImages hands it over once there is a photo.
    m_markdownToolbar = new JournalMarkdownToolbar(m_editor, std::nullopt, column);
    layout->addWidget(m_markdownToolbar);

    // The writing area: the canvas, the preview over it, and the placeholder over both.
    auto *area = new QWidget(column);
    m_writingArea = area;
    area->setObjectName(QStringLiteral("journal.compose.writingArea"));
    area->setMinimumHeight(84);
    auto *stack = new QStackedLayout(area);
    m_writingStack = stack;
    // Shows the stacked widgets together instead of only the current one, which lets the
    // placeholder lie over the canvas.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_canvas = new JournalWritingCanvas(m_editor, area);
    m_placeholder = new QWidget(area);
    // Clicks on the hints pass through to the canvas beneath, so the user can start writing where
    // the hints stand.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->setObjectName(QStringLiteral("journal.compose.placeholder"));
    auto *placeholderLayout = new QVBoxLayout(m_placeholder);
    placeholderLayout->setContentsMargins(8, 8, 0, 0);
    placeholderLayout->setSpacing(12);
    m_titleHint = new QLabel(m_placeholder);
    applyJournalFont(m_titleHint, AppTextStyle::title2, QFont::DemiBold);
    m_bodyHint = new QLabel(m_placeholder);
    applyJournalFont(m_bodyHint, AppTextStyle::body);
    placeholderLayout->addWidget(m_titleHint);
    placeholderLayout->addWidget(m_bodyHint);
    placeholderLayout->addStretch(1);
    // The canvas is item 0 and the placeholder follows it; updatePreview inserts the preview at
    // index 1, between the two.
    stack->addWidget(m_canvas);
    stack->addWidget(m_placeholder);
    layout->addWidget(area, 1);

    m_photoIndicator = new QWidget(column);
    auto *photoLayout = new QHBoxLayout(m_photoIndicator);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(
        busyIndicator(m_photoIndicator, QStringLiteral("journal.photo.loading")));
    m_photoLabel = new QLabel(m_photoIndicator);
    photoLayout->addWidget(m_photoLabel);
    photoLayout->addStretch(1);
    layout->addWidget(m_photoIndicator);

    // Shows the tags and collections as its title and opens the same sheet as the sidebar's row.
    m_organizationRow = new JournalWrappingButton(column);
    m_organizationRow->setObjectName(QStringLiteral("journal.organization"));
    m_organizationRow->setMinimumHeight(44);
    applyJournalFont(m_organizationRow, AppTextStyle::caption);
    connect(m_organizationRow, &QAbstractButton::clicked, this,
            &JournalComposeView::openOrganizationEditor);
    layout->addWidget(m_organizationRow);

    layout->addWidget(makeStatusArea());
    return column;
}

// Creates the status lines together; which of them are seen is decided in updateStatus, apart from
// the information popover, which is built when its button is clicked.
QWidget *JournalComposeView::makeStatusArea()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("journal.compose.status"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_vaultInfo = new QWidget(area);
    auto *infoRow = new QHBoxLayout(m_vaultInfo);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->addStretch(1);
    auto *info = toolButton(
        QT_TR_NOOP("À propos de ce souvenir"), QStringLiteral("info.circle"),
        QStringLiteral("journal.information"), [this] {
            // The text is put together at the click, so the line on earlier versions appears as
            // soon as the entry has a stored revision.
            QStringList lines{tr("La première ligne sert de titre au souvenir.")};
            if (m_model->currentRevision())
                lines << tr("Les versions précédentes restent conservées dans "
                            "le coffre.");
            // Each click makes a new popover, which deletes itself on closing and so needs no
            // member to hold it.
            auto *popover = new QFrame(m_vaultInfo, Qt::Popup);
            popover->setObjectName(QStringLiteral("journal.information.popover"));
            popover->setAttribute(Qt::WA_DeleteOnClose);
            popover->setFrameShape(QFrame::StyledPanel);
            auto *column = new QVBoxLayout(popover);
            column->setContentsMargins(20, 16, 20, 16);
            auto *text = new QLabel(lines.join(QStringLiteral("\n\n")), popover);
            text->setObjectName(QStringLiteral("journal.information.text"));
            text->setWordWrap(true);
            applyJournalFont(text, AppTextStyle::footnote);
            // About forty characters a line, whatever the text size.
            text->setFixedWidth(text->fontMetrics().averageCharWidth() * 40);
            column->addWidget(text);
            // The button is found by its name because the variable info has no value yet while
            // this lambda is being made. The layout below has placed it under m_vaultInfo by the
            // time of a click.
            showPopup(popover,
                      m_vaultInfo->findChild<QToolButton *>(QStringLiteral("journal.information")),
                      true);
        });
    infoRow->addWidget(info);
    layout->addWidget(m_vaultInfo);

    m_vaultWarning = new QLabel(area);
    m_vaultWarning->setWordWrap(true);
    layout->addWidget(m_vaultWarning);

    m_storedRow = new QWidget(area);
    m_storedRow->setObjectName(QStringLiteral("journal.autosave.saved"));
    auto *storedLayout = new QHBoxLayout(m_storedRow);
    storedLayout->setContentsMargins(0, 0, 0, 0);
    storedLayout->setSpacing(4);
    m_storedIcon = new QLabel(m_storedRow);
    m_storedLabel = new QLabel(m_storedRow);
    applyJournalFont(m_storedLabel, AppTextStyle::caption);
    storedLayout->addWidget(m_storedIcon);
    storedLayout->addWidget(m_storedLabel);
    storedLayout->addStretch(1);
    layout->addWidget(m_storedRow);

    m_savingIndicator = busyIndicator(area, QStringLiteral("journal.autosave.saving"));
    layout->addWidget(m_savingIndicator);

    m_draftRow = new QWidget(area);
    auto *draftLayout = new QHBoxLayout(m_draftRow);
    draftLayout->setContentsMargins(0, 0, 0, 0);
    draftLayout->setSpacing(4);
    m_draftIcon = new QLabel(m_draftRow);
    m_draftStatus = new QLabel(m_draftRow);
    m_draftStatus->setObjectName(QStringLiteral("journal.draft.status"));
    m_draftStatus->setWordWrap(true);
    applyJournalFont(m_draftStatus, AppTextStyle::caption);
    // Keeps the symbol beside the first line when the status text wraps.
    draftLayout->addWidget(m_draftIcon, 0, Qt::AlignTop);
    draftLayout->addWidget(m_draftStatus, 1);
    layout->addWidget(m_draftRow);
    m_draftRetry = new QPushButton(area);
    m_draftRetry->setObjectName(QStringLiteral("journal.draft.retry"));
    connect(m_draftRetry, &QPushButton::clicked, m_model, &JournalComposeModel::retryDraftSave);
    layout->addWidget(m_draftRetry, 0, Qt::AlignLeft);

    m_loadingRow = new QWidget(area);
    auto *loadingLayout = new QHBoxLayout(m_loadingRow);
    loadingLayout->setContentsMargins(0, 0, 0, 0);
    loadingLayout->addWidget(busyIndicator(m_loadingRow, QStringLiteral("journal.loading")));
    m_loadingLabel = new QLabel(m_loadingRow);
    loadingLayout->addWidget(m_loadingLabel);
    loadingLayout->addStretch(1);
    layout->addWidget(m_loadingRow);

    // Starts empty; updateStatus sets the message before it shows the row.
    m_errorRow = new WarningRow(QString(), {}, area);
    m_errorRow->setObjectName(QStringLiteral("journal.compose.error"));
    layout->addWidget(m_errorRow);
    m_errorRetry = new QPushButton(area);
    m_errorRetry->setObjectName(QStringLiteral("journal.compose.retry"));
    connect(m_errorRetry, &QPushButton::clicked, this, [this] {
        // One button serves two failures: with a ready draft it saves again, and before that the
        // preparation itself has to be repeated.
        if (m_model->draftReady())
            m_model->save(false);
        else
            m_model->retryPreparation();
    });
    layout->addWidget(m_errorRetry, 0, Qt::AlignLeft);
    return area;
}

// ---- Updates -----------------------------------------------------------------------------

void JournalComposeView::updateText()
{
    // Also reached from updateState, so the text, the placeholder and the preview are brought in
    // step by either way.
    m_canvas->setText(m_model->text());
    m_placeholder->setVisible(m_model->text().isEmpty() && !m_model->markdownPreview());
    updatePreview();
    // With an embedded header the window title is left alone, as the title is shown in the header
    // instead.
    if (!m_model->embeddedHeader())
        setWindowTitle(m_model->windowTitle());
}

void JournalComposeView::updatePreview()
{
    if (!m_model->markdownPreview()) {
        // The preview is destroyed, not hidden, when it is switched off. The pointer must become
        // null, since it tells the code below whether to build one; deleting a null pointer does
        // nothing.
        delete m_preview;
        m_preview = nullptr;
        return;
    }
    // Built and connected once for each time the preview is switched on; later calls only hand it
    // new content.
    if (!m_preview) {
        m_preview = new JournalMarkdownView(m_writingArea);
        m_preview->setObjectName(QStringLiteral("journal.compose.preview"));
        m_writingStack->insertWidget(1, m_preview);
        connect(m_preview, &JournalMarkdownView::openKnowledgeNote, &m_model->tools(),
                &JournalComposeTools::openLinkedNote);
        connect(m_preview, &JournalMarkdownView::openKnowledgeMemo, &m_model->tools(),
                &JournalComposeTools::openLinkedMemo);
        // A child added to a window that is already visible stays hidden until it is shown.
        m_preview->show();
        m_placeholder->raise();
    }
    // The whole content is passed on each call, because text and photos both end up in the
    // rendered page.
    m_preview->setMarkdown(m_model->text(), m_model->photo(), m_model->photoFileName(0),
                           m_model->previewImages());
}

// The first photo is passed separately with its file name, beside the images by name, and the
// preview is rendered again since it shows them too.
void JournalComposeView::updateImages()
{
    m_canvas->setPhoto(m_model->photo(), m_model->photoFileName(0));
    m_canvas->setImages(m_model->previewImages());
    // Without a photo the toolbar gets no name at all, rather than the name a first photo would
    // have.
    m_markdownToolbar->setPhotoFileName(m_model->photo() ? std::optional(m_model->photoFileName(0))
                                                         : std::nullopt);
    updatePreview();
}

// Reads the model afresh and sets what depends on it, so it can follow any change and be repeated
// without harm. It ends with the text, the status and the commands, which also have callers of
// their own.
void JournalComposeView::updateState()
{
    const JournalComposeModel &model = *m_model;
    m_title->setText(model.headerTitle());
    if (!model.embeddedHeader())
        setWindowTitle(model.windowTitle());

    // The same condition as JournalComposeTools::canAddMedia; a change to one belongs in the other
    // too.
    const bool canAddMedia = model.draftReady() && !model.loadingPhoto() &&
                             !model.loadingAttachments() && model.configurationReadable();
    m_toolRow->setEnabled(canAddMedia);
    m_sidebarToggle->setChecked(model.showsAttachmentSidebar());
    if (m_sidebar) {
        // Locked while an entry loads or the editor closes, like the column below, so the content
        // isn't edited at those times.
        m_sidebar->setEnabled(!model.loadingEntry() && !model.closingEditor());
        placeSidebar();
    }
    if (m_pageMenu) {
        m_pageMenu->setToolTip(
            model.hasChanges()
                ? tr("Enregistrez les modifications avant d’exporter ou de supprimer.")
                : tr("Plus"));
    }

    m_column->setEnabled(!model.loadingEntry() && !model.closingEditor());
    m_newerRevision->setVisible(model.latestRevision().has_value());
    // Opening the newer revision replaces what the composer holds, so it waits until there are no
    // unsaved changes.
    m_newerRevision->setEnabled(!model.hasChanges());
    // Needs both something to compare and a sheet to show it in.
    m_compareVersions->setVisible(model.versions().size() >= 2 &&
                                  JournalComposeSheets::shared().versions != nullptr);
    m_date->setText(completeDateTimeText(model.entryDate()));
    // Comes after the new text, because the type size is chosen by the width of that text.
    fitDate();
    m_markdownToolbar->setEnabled(model.draftReady());
    m_markdownToolbar->setPreview(model.markdownPreview());
    m_canvas->setEditable(model.draftReady());
    m_canvas->setFocusRequest(model.focusRequest());
    // The canvas keeps its place, content and selection, unseen, while the preview shows.
    m_canvas->setVisible(!model.markdownPreview());
    m_placeholder->setVisible(model.text().isEmpty() && !model.markdownPreview());
    // Raised again so that the hints stay on top of whatever the stack holds.
    m_placeholder->raise();
    m_photoIndicator->setVisible(model.loadingPhoto());
    m_organizationRow->setTitle(organizationSummary(model.organization()));
    updateText();
    updateStatus();
    publishCommands();
}

void JournalComposeView::updateStatus()
{
    const JournalComposeModel &model = *m_model;
    const bool readable = model.configurationReadable();
    m_vaultInfo->setVisible(readable);
    // Exactly one of the two lines shows: the information button when the settings can be read,
    // the warning when they can't.
    m_vaultWarning->setVisible(!readable);

    const bool ready = model.draftReady();
    const bool stored = model.currentRevision().has_value();
    const bool changed = model.hasChanges();
    // Stored and unchanged is the one state in which this line shows. showDraft below requires the
    // opposite, so the two lines never appear together.
    m_storedRow->setVisible(ready && stored && !changed);
    m_savingIndicator->setVisible(ready && model.saving());

    // An entry that was stored and then edited shows its draft line, as does a new one not yet
    // stored. While a save runs the line gives way to the saving indicator.
    const bool showDraft = ready && !model.saving() && (changed || !stored);
    const JournalDraftSession::Status status = m_model->draftSession().status();
    QString draftText;
    QString draftSymbol;
    switch (status) {
    // Leaves the text empty, which hides the whole draft line further down.
    case JournalDraftSession::Status::idle:
        break;
    case JournalDraftSession::Status::saving:
        // No symbol here, so the icon is hidden and the text stands alone; a failed draft is
        // treated the same way but in the warning colour.
        draftText = tr("Sauvegarde du brouillon…");
        break;
    case JournalDraftSession::Status::saved:
        draftText = tr("Brouillon enregistré sur cet appareil");
        draftSymbol = QStringLiteral("checkmark");
        break;
    case JournalDraftSession::Status::restored:
        draftText = tr("Brouillon repris");
        draftSymbol = QStringLiteral("arrow.counterclockwise");
        break;
    case JournalDraftSession::Status::failed:
        draftText = tr("Le brouillon n’a pas pu être sauvegardé. Gardez cette page ouverte et "
                       "réessayez.");
        break;
    }
    const bool failed = status == JournalDraftSession::Status::failed;
    const QColor draftColor = failed ? journalColor(JournalColor::warning) : secondaryColor();
    m_draftStatus->setText(draftText);
    m_draftStatus->setStyleSheet(colorStyle(draftColor));
    m_draftIcon->setVisible(!draftSymbol.isEmpty());
    if (!draftSymbol.isEmpty())
        m_draftIcon->setPixmap(symbolPixmap(draftSymbol, 12, draftColor, devicePixelRatioF()));
    m_draftRow->setVisible(showDraft && !draftText.isEmpty());
    // Retry is offered for a failed draft only, and not while the entry itself is being saved.
    m_draftRetry->setVisible(showDraft && failed);

    m_loadingRow->setVisible(model.loadingEntry());
    const bool hasError = model.errorMessage().has_value();
    // The message is read only when there is one. A row without an error keeps its old words but
    // is hidden.
    if (hasError)
        m_errorRow->setMessage(*model.errorMessage());
    m_errorRow->setVisible(hasError);
    // Shown with each error, whatever its cause; the button decides at the click what it repeats.
    m_errorRetry->setVisible(hasError);
}

// Style sheets and pixmaps hold fixed colours, so they do not follow a new appearance by
// themselves and have to be made again here.
void JournalComposeView::updateColors()
{
    const QColor secondary = secondaryColor();
    m_date->setStyleSheet(colorStyle(secondary));
    m_storedLabel->setStyleSheet(colorStyle(secondary));
    // Drawn for the device pixel ratio of this widget, so the symbol stays sharp on a dense
    // screen.
    m_storedIcon->setPixmap(
        symbolPixmap(QStringLiteral("checkmark"), 12, secondary, devicePixelRatioF()));
    m_organizationRow->setTitleColor(secondary);
    m_organizationRow->setSymbol(QStringLiteral("tag"), secondary);
    m_compareVersions->setStyleSheet(colorStyle(journalColor(JournalColor::warning)));
    m_compareVersions->setIcon(symbolIcon(QStringLiteral("doc.on.doc"), JournalColor::warning));
    // Reaches both hint labels through their parent, so a further label put there is coloured too.
    for (QLabel *label : m_placeholder->findChildren<QLabel *>())
        label->setStyleSheet(colorStyle(journalColor(JournalColor::placeholder)));
    setJournalColor(m_column, QPalette::Window, JournalColor::sheetBackground);
    // The overlay edge is created together with the sidebar, so one test covers both.
    if (m_sidebar) {
        setJournalColor(m_sidebar, QPalette::Window, JournalColor::fieldFill);
        setJournalColor(m_overlayEdge, QPalette::Window, JournalColor::cardStroke);
    }
    const QColor foreground = palette().color(QPalette::WindowText);
    // Searches the children at any depth and redraws those that carry a symbol name. Tool buttons
    // without one are left alone.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        const QString symbol = button->property("symbol").toString();
        if (!symbol.isEmpty())
            button->setIcon(symbolIcon(symbol, foreground));
    }
    // The draft line has its own colour and symbol, which are set there.
    updateStatus();
}

void JournalComposeView::publishCommands()
{
    FocusedValues *values = FocusedValues::of(this);
    // A hidden composer must not offer its commands in place of the visible one, so nothing is
    // published until showEvent calls this again.
    if (!values || !isVisible())
        return;
    const JournalComposeModel &model = *m_model;
    // The published commands are held outside the view and may outlive it, so each checks this
    // pointer before acting.
    QPointer<JournalComposeView> self = this;
    // Publishing nullopt withdraws a command, so a key published in an earlier state doesn't stay
    // available.
    values->publish(FocusedValues::Key::save,
                    model.saveDisabled() ? std::nullopt : std::optional(JournalCommand{[self] {
                        if (self)
                            self->m_model->save(false);
                    }}));
    // Finding needs neither a stored revision nor a ready draft, so it is published without a
    // condition.
    values->publish(FocusedValues::Key::find, JournalCommand{[self] {
                        if (self)
                            self->m_editor->showFind();
                    }});
    // Matches the export item of the page menu: a sheet lent, an entry stored and nothing unsaved.
    const bool exportable =
        JournalComposeSheets::shared().pageExport && model.currentRevision() && !model.hasChanges();
    values->publish(FocusedValues::Key::exportPage, exportable
                                                        ? std::optional(JournalCommand{[self] {
                                                              if (self)
                                                                  self->startPageExport();
                                                          }})
                                                        : std::nullopt);
    // Not offered while the dictaphone or the camera is open, which would put one capture on top
    // of another.
    const bool recordable = JournalComposeSheets::shared().dictaphone && model.draftReady() &&
                            !model.saving() && !model.tools().audioContext() &&
                            !model.tools().showCamera();
    // The record command records into this entry at once.
    values->publish(FocusedValues::Key::record, recordable ? std::optional(JournalCommand{[self] {
                        if (self)
                            self->m_model->tools().requestAudioRecording(true);
                    }})
                                                           : std::nullopt);
}

// ---- Actions -----------------------------------------------------------------------------

void JournalComposeView::openOrganizationEditor()
{
    // Created for one use: opening does not wait for an answer, so the sheet deletes itself when
    // it closes.
    auto *editor = new JournalOrganizationEditor(*m_model, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
}

void JournalComposeView::confirmTrash()
{
    // Asks first and returns at once; the answer arrives through the button's signal.
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Mettre ce souvenir à la corbeille ?"),
                        tr("Mettre ce souvenir à la corbeille ?"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("journal.trash.confirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *trash = box->addButton(tr("Mettre à la corbeille"), QMessageBox::DestructiveRole);
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    // Only this button is connected, so cancelling or closing the box moves nothing. The page
    // actions then do their own checks.
    connect(trash, &QPushButton::clicked, &m_model->pageActions(),
            &JournalComposePageActions::moveToTrash);
    box->open();
}

namespace {

// The highlight over the main column while images are dragged over it: a dashed accent outline.
class DropOverlay : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The outline lies 9 pixels inside the edges: on an overlay 400 wide it runs from 9 to 391,
    // and the pen, 2 wide, covers one pixel to either side of that line.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(journalColor(JournalColor::accent), 2);
        pen.setDashPattern({4, 4});
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(9, 9, -9, -9), 24, 24);
    }
};

// The image files of a drop, in their order.
QList<QUrl> droppedImageFiles(const QMimeData &data)
{
    QList<QUrl> files;
    for (const QUrl &url : data.urls()) {
        // Addresses that are not local files are passed over, so an image dragged from a web page
        // counts only through its bytes.
        if (!url.isLocalFile())
            continue;
        // The format is read from the file, not guessed from its name: a text file named like a
        // picture gives an empty format and is left out.
        const QByteArray format = QImageReader::imageFormat(url.toLocalFile());
        if (!format.isEmpty())
            files.append(url);
    }
    return files;
}

} // namespace

// Returns true when the drop was handed on. Files take precedence over image bytes, which are
// looked at only when no dropped file is an image.
bool JournalComposeView::addDroppedImages(const QMimeData &data)
{
    const auto &take = JournalComposeSheets::shared().dropImages;
    if (!take || !m_model->draftReady() || !m_model->configurationReadable())
        return false;
    const QList<QUrl> files = droppedImageFiles(data);
    QList<QByteArray> images;
    if (files.isEmpty() && data.hasImage()) {
        for (const QString &format : data.formats()) {
            if (format.startsWith(QLatin1String("image/"))) {
                // A source often offers one picture in several formats. The first one is taken and
                // the loop ends, so the picture isn't added more than once.
                images.append(data.data(format));
                break;
            }
        }
    }
    if (files.isEmpty() && images.isEmpty())
        return false;
    // Set before the images are handed over, so the add controls are already off while they load.
    // Nothing here clears it again; that is up to whoever takes the images.
    m_model->setLoadingPhoto(true);
    take(*m_model, files, images);
    return true;
}

// The overlay is made on the first showing and then reused. Hiding it before it exists does
// nothing.
void JournalComposeView::showDropOverlay(bool shown)
{
    if (shown && !m_dropOverlay) {
        m_dropOverlay = new DropOverlay(this);
        m_dropOverlay->setObjectName(QStringLiteral("journal.photo.dropOverlay"));
        m_dropOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!m_dropOverlay)
        return;
    // The scroll area's position counts from the splitter, the splitter's from the body and the
    // body's from this view, so both offsets are added. With a body that begins 52 pixels down,
    // the overlay begins at 52 too.
    m_dropOverlay->setGeometry(
        m_editorScroll->geometry().translated(m_splitter->pos() + m_body->pos()));
    m_dropOverlay->setVisible(shown);
    m_dropOverlay->raise();
}

void JournalComposeView::dragEnterEvent(QDragEnterEvent *event)
{
    const bool images =
        !droppedImageFiles(*event->mimeData()).isEmpty() || event->mimeData()->hasImage();
    // Accepting is what makes Qt send the later leave or drop. A drag that is not accepted here
    // shows no overlay and needs no cleaning up.
    if (images && JournalComposeSheets::shared().dropImages && m_model->draftReady()) {
        m_model->setDroppingPhoto(true);
        showDropOverlay(true);
        event->acceptProposedAction();
    }
}

void JournalComposeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_model->setDroppingPhoto(false);
    showDropOverlay(false);
    QWidget::dragLeaveEvent(event);
}

void JournalComposeView::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the flag and the overlay are reset here as well.
    m_model->setDroppingPhoto(false);
    showDropOverlay(false);
    // The draft and the settings are checked again at this point, as they may have changed since
    // the drag came in.
    if (addDroppedImages(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- Events ------------------------------------------------------------------------------

void JournalComposeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_model->editorAppeared();
    // A composer can be shown many times, for example after being hidden, but the entry is
    // prepared and its versions are read on the first showing only.
    if (!m_prepared) {
        m_prepared = true;
        m_model->prepare();
        m_model->loadVersions();
        // A composer opened for writing takes the keyboard in its writing area.
        if (!m_model->autoRecordAudio())
            m_model->requestFocus();
    }
    // The width and the visibility count from now on: the header is laid out for the real size,
    // and the commands, held back while hidden, are published.
    chooseHeaderLayout();
    publishCommands();
}

void JournalComposeView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised; the
    // composer is still in use then, and only a hide by the application counts as leaving.
    if (!event->spontaneous())
        m_model->editorDisappeared();
}

void JournalComposeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    chooseHeaderLayout();
}

// Only watches: the events go on to the base class, so the body and the scroll area still handle
// their own resizes.
bool JournalComposeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize) {
        placeSidebar();
        settleSidebarStart();
    }
    if (watched == m_editorScroll && event->type() == QEvent::Resize)
        fitDate();
    return QWidget::eventFilter(watched, event);
}

// Chooses between two arrangements: the sidebar beside the text in the splitter, or laid over the
// text's trailing edge when the body is too narrow for both. Runs on resizes of the body, changes
// of the text size and state updates, so repeating it must change nothing.
void JournalComposeView::placeSidebar()
{
    if (!m_sidebar)
        return;
    const int width = m_body->width();
    const int handle = m_splitter->handleWidth();
    // The column never narrower than its own controls need at the text size in force.
    const int editorMinimum = std::max(editorMinimumWidth, m_column->minimumSizeHint().width());
    // With an editor minimum of 480, a sidebar minimum of 240 and a handle of 5, the sidebar lies
    // over the text below 725 pixels and beside it from 725 on.
    const bool overlays = width < editorMinimum + sidebarMinimumWidth + handle;
    const bool shown = m_model->showsAttachmentSidebar();
    // The sidebar changes its parent only when the arrangement changes; otherwise each resize
    // would reset the width the user gave it.
    if (overlays != m_sidebarOverlays) {
        m_sidebarOverlays = overlays;
        if (overlays) {
            // Taking a new parent removes it from the splitter and hides it, so its geometry and
            // visibility are set again below.
            m_sidebar->setParent(m_body);
        } else {
            m_splitter->addWidget(m_sidebar);
            m_splitter->setSizes({width - sidebarIdealWidth - handle, sidebarIdealWidth});
        }
    }
    if (overlays) {
        // Over the column's trailing edge, as wide as it would be beside it, leaving a strip of
        // the text in sight.
        const int sidebarWidth =
            qMin(sidebarIdealWidth, qMax(qMin(sidebarMinimumWidth, width), width - 48));
        // A widget's own limits bind setGeometry too. The limits from the splitter are lifted
        // here, as the width has already been worked out, and are set again when it returns beside
        // the text.
        m_sidebar->setMinimumWidth(0);
        m_sidebar->setMaximumWidth(QWIDGETSIZE_MAX);
        m_sidebar->setGeometry(width - sidebarWidth, 0, sidebarWidth, m_body->height());
        // One pixel wide, directly left of the sidebar and as high as the body.
        m_overlayEdge->setGeometry(width - sidebarWidth - 1, 0, 1, m_body->height());
        m_sidebar->setVisible(shown);
        m_overlayEdge->setVisible(shown);
        m_overlayEdge->raise();
        m_sidebar->raise();
        return;
    }
    // Beside the column: the sidebar never takes the room the column needs.
    m_overlayEdge->hide();
    // The sidebar may grow until the column is down to its minimum. With a body of 900, an editor
    // minimum of 480 and a handle of 5, that is 415, held between the sidebar's own minimum and
    // maximum.
    const int sidebarMaximum =
        qBound(sidebarMinimumWidth, width - editorMinimum - handle, sidebarMaximumWidth);
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setMaximumWidth(sidebarMaximum);
    m_sidebar->setVisible(shown);
    // The column takes back what a narrower sidebar leaves.
    if (shown && m_editorScroll->width() < editorMinimum)
        m_splitter->setSizes({editorMinimum, m_splitter->width() - editorMinimum - handle});
}

// Called from the body's resizes and, queued, when the draft becomes ready, because either may
// come last. It waits until the body is visible and the draft is ready.
void JournalComposeView::settleSidebarStart()
{
    // Decided once, when the composer is first shown ready at its real width: a column too
    // narrow for both opens on the text alone. Media added afterwards open the sidebar again.
    if (m_sidebarStartSettled || !m_sidebar || !m_body->isVisible() || !m_model->draftReady())
        return;
    // Marked as settled even when there is room for both, so narrowing the window later does not
    // close a sidebar the user has open. Set before the model is called, which may lead back into
    // the layout.
    m_sidebarStartSettled = true;
    if (m_sidebarOverlays)
        m_model->setShowsAttachmentSidebar(false);
}

void JournalComposeView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The tool icons are drawn in this view's own text colour, so a new palette calls for new
    // icons even when the application's appearance setting stays the same.
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

} // namespace brivalen
