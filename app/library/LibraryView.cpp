/*
 * Builds the library window's content and keeps its notice, sheets and alerts in step with the
 * view model's state. User requests mostly change that state; stateChanged then brings updateView,
 * which compares the state with what is on screen and opens or closes what differs. Each sheet has
 * a slot in m_sheets that pairs the state field asking for it with a builder and a dismissal, and
 * the build methods near the end supply some of the builders. Dismissals change the state again,
 * so updateView guards against re-entry and repeats its pass.
 */
#include "app/library/LibraryView.h"

#include "app/audio/ImportView.h"
#include "app/audio/RecordSheet.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SheetPlacement.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryKnowledgeSheets.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryPageSheets.h"
#include "app/library/LibrarySheets.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryToolbar.h"
#include "app/library/LibraryWindowModel.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppCommands.h"
#include "app/services/AppLockController.h"
#include "app/services/LibraryModel.h"
#include "app/services/TrashModel.h"
#include "app/settings/OnboardingView.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

using State = LibraryViewModel::State;

LibraryView::LibraryView(LibraryViewModel &model, Hosts hosts, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_hosts(std::move(hosts))
{
    setObjectName(QStringLiteral("libraryView"));
    // The sidebar and the detail column widen with the text size.
    const auto minimum = [this] {
        // Swaps the unscaled sidebar and detail widths contained in minimumWidth for their scaled
        // ones. If scaling adds 40 to the sidebar and 60 to the detail column, the minimum grows
        // by 100 and the middle column loses nothing.
        setMinimumSize(minimumWidth - LibraryColumns::sidebarMinimum -
                           LibraryColumns::detailMinimum +
                           LibraryColumns::scaledSidebarWidth(LibraryColumns::sidebarMinimum) +
                           LibraryColumns::scaledDetailMinimum(),
                       minimumHeight);
    };
    minimum();
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, minimum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("libraryToolbar"));
    m_toolbar->setMovable(false);
    // Stays hidden until updateView finds actions in it.
    m_toolbar->hide();
    layout->addWidget(m_toolbar);
    // The window's memo views, in the detail column and in their sheets, open their note links
    // in this window.
    if (!m_hosts.memoDetail.openKnowledgeNote)
        m_hosts.memoDetail.openKnowledgeNote =
            [target = QPointer<LibraryViewModel>(&m_model)](const QUuid &note) {
                if (target)
                    target->knowledgeNavigation().openLinkedNote(note);
            };
    // Comes after openKnowledgeNote is set, because the factory captures a copy of the services:
    // made earlier, its memo views would lack the link handler. A host that brings its own factory
    // keeps it.
    if (!m_hosts.detail.memoDetail)
        m_hosts.detail.memoDetail = [services = m_hosts.memoDetail](
                                        const Memo &memo, LibraryModel &library) -> QWidget * {
            return new MemoDetailView(memo, library, services);
        };
    // Takes m_hosts.detail, so the default memo factory has to be in place by now.
    m_columns = new LibraryColumns(m_model.windowModel(), m_hosts.detail, this);
    layout->addWidget(m_columns, 1);
    // The composer's sheets open where the window's own do, beside the sidebar.
    setSheetPlacement(this, [this](QDialog *dialog) { placeSheet(dialog); });
    // Moving away from a memo whose recognised text waits asks before that text is lost.
    m_model.setConfirmLeavingMemo([view = QPointer<LibraryView>(this)](bool detail, bool sheet) {
        // With the view gone there is nobody to ask, so leaving is allowed.
        if (!view)
            return true;
        // The two flags say which places are being left. The detail column is asked first, and a
        // refusal there skips the question in the sheet.
        if (detail && view->m_columns && !view->m_columns->confirmLeavingMemo())
            return false;
        QDialog *memoSheet = sheet ? view->presentedSheet(Sheet::knowledgeMemo) : nullptr;
        return !memoSheet || MemoDetailView::confirmLeaving(memoSheet);
    });
    // Reports waiting text without asking the user anything. A memo view in the detail column
    // counts only while it is visible; the one in the knowledge memo sheet is searched for among
    // the dialog's descendants.
    m_model.setMemoTextWaits([view = QPointer<LibraryView>(this)] {
        if (!view)
            return false;
        auto *detail = qobject_cast<MemoDetailView *>(view->m_columns->detailWidget());
        if (detail && detail->isVisible() && detail->hasUnusedTranscript())
            return true;
        QDialog *memoSheet = view->presentedSheet(Sheet::knowledgeMemo);
        const auto *sheetMemo = memoSheet ? memoSheet->findChild<MemoDetailView *>() : nullptr;
        return sheetMemo && sheetMemo->hasUnusedTranscript();
    });
    connect(m_columns->timeline(), &LibraryTimelineView::openSettingsRequested, &m_model,
            [this] { m_model.openSettings(SettingsPage::sync); });
    connect(m_columns->timeline(), &LibraryTimelineView::saveViewRequested, &m_model, [this] {
        m_model.knowledgeNavigation().presentKnowledgeSheet(
            LibraryViewModel::KnowledgeSheet::saveView);
    });
    connectSidebar();
    // The notice must exist before registerSheets, because setSheetBuilder ends in updateView,
    // which uses the notice's widgets.
    buildNotice();
    registerSheets();
    // Adds its items to m_toolbar, which the updateView call below then makes visible.
    new LibraryToolbar(m_toolbar, m_model, m_columns->timeline(), this);

    // From here on each state change redraws through updateView; the direct call at the end of the
    // constructor draws the state the model already had.
    connect(&m_model, &LibraryViewModel::stateChanged, this, &LibraryView::updateView);
    if (m_model.services().appLock)
        connect(m_model.services().appLock, &AppLockController::isLockedChanged, this,
                &LibraryView::publishCommand);
    retranslate();
    updateView();
}

LibraryView::~LibraryView()
{
    // The sheets are children of this view; their dismissal handlers must not run on the way out.
    for (SheetSlot &slot : m_sheets) {
        if (slot.dialog)
            slot.dialog->disconnect(this);
    }
    // Withdraws what publishCommand published, so that no command of a destroyed view stays on
    // offer.
    if (FocusedValues *values = FocusedValues::of(this))
        values->publishWorkspace(std::nullopt);
}

QSplitter *LibraryView::splitView() const
{
    return m_columns->splitter();
}

QWidget *LibraryView::column(Column column) const
{
    switch (column) {
    case Column::sidebar:
        return m_columns->sidebar();
    case Column::content:
        return m_columns->contentColumn();
    case Column::detail:
        return m_columns->detailColumn();
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

// The handlers go to the model and open no dialog themselves: for a field such as showTrash or
// deletingFolder, the sheet or alert appears when stateChanged reaches updateView. The context
// object is the model or its page actions, so a connection ends with the object that serves it.
void LibraryView::connectSidebar()
{
    using KnowledgeSheet = LibraryViewModel::KnowledgeSheet;
    LibrarySidebarView *sidebar = m_columns->sidebar();
    LibraryViewModel *model = &m_model;
    LibraryKnowledgeNavigation *knowledge = &model->knowledgeNavigation();
    connect(sidebar, &LibrarySidebarView::workspaceRequested, model,
            [knowledge] { knowledge->presentKnowledgeSheet(KnowledgeSheet::workspace); });
    connect(sidebar, &LibrarySidebarView::captureRequested, model,
            [knowledge] { knowledge->presentKnowledgeSheet(KnowledgeSheet::capture); });
    connect(sidebar, &LibrarySidebarView::manageOrganizationRequested, model,
            [model] { model->update([](State &s) { s.managingOrganization = true; }); });
    connect(sidebar, &LibrarySidebarView::trashRequested, model,
            [model] { model->update([](State &s) { s.showTrash = true; }); });
    connect(sidebar, &LibrarySidebarView::settingsRequested, model,
            [model] { model->openSettings(std::nullopt); });
    connect(sidebar, &LibrarySidebarView::moveRequested, &model->pageActions(),
            &LibraryPageActions::beginMove);
    connect(sidebar, &LibrarySidebarView::deleteFolderRequested, model,
            [model](const JournalSummary &folder) {
                model->update([&](State &s) { s.deletingFolder = folder; });
            });
}

// The notice is a child of the view but sits in no layout: it floats over the columns, placeNotice
// sets its geometry and updateNotice its content.
void LibraryView::buildNotice()
{
    m_notice = new QFrame(this);
    m_notice->setObjectName(QStringLiteral("libraryNotice"));
    m_notice->setFrameShape(QFrame::StyledPanel);
    // Without this the Window colour set in updateNotice would not be painted, and the columns
    // would show through the frame.
    m_notice->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_notice);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_noticeMessage = new QLabel(m_notice);
    m_noticeMessage->setObjectName(QStringLiteral("libraryNoticeMessage"));
    m_noticeMessage->setWordWrap(true);
    row->addWidget(m_noticeMessage, 1);
    m_noticeUndo = new QPushButton(m_notice);
    m_noticeUndo->setObjectName(QStringLiteral("libraryNoticeUndo"));
    connect(m_noticeUndo, &QPushButton::clicked, this, [this] {
        // Read at the click rather than captured, so the undo that runs belongs to the notice the
        // state holds at that moment.
        const auto &notice = m_model.state().notice;
        if (notice && notice->undo)
            notice->undo();
    });
    row->addWidget(m_noticeUndo);
    m_noticeClose = new QToolButton(m_notice);
    m_noticeClose->setObjectName(QStringLiteral("libraryNoticeClose"));
    m_noticeClose->setAutoRaise(true);
    connect(m_noticeClose, &QToolButton::clicked, &m_model, &LibraryViewModel::closeNotice);
    row->addWidget(m_noticeClose);
    m_notice->hide();
}

// Gives each sheet its slot. The first function reads the state field that asks for the sheet, and
// the dismissal has to lead to that field being cleared: if it stayed set, the next pass would
// present the sheet anew. Slots added without a builder get one through setSheetBuilder; as long
// as they have none, updateSheets answers a set field with the dismissal.
void LibraryView::registerSheets()
{
    auto add = [this](Sheet sheet, std::function<bool(const State &)> isSet,
                      std::function<void(LibraryViewModel &)> dismiss, SheetBuilder builder = {}) {
        m_sheets.insert(
            sheet, SheetSlot{std::move(isSet), std::move(dismiss), std::move(builder), nullptr});
    };
    using M = LibraryViewModel;
    add(
        Sheet::trash, [](const State &s) { return s.showTrash; },
        [](M &m) {
            // The field goes down first, so the page actions and the reload start from a state in
            // which the trash is closed.
            m.update([](State &s) { s.showTrash = false; });
            m.pageActions().trashSheetClosed();
            if (m.model())
                m.model()->reloadInBackground();
        },
        [this](M &m, QWidget *parent) { return buildTrash(m, parent); });
    add(
        Sheet::record, [](const State &s) { return s.recording.has_value(); },
        [](M &m) { m.update([](State &s) { s.recording.reset(); }); },
        [this](M &m, QWidget *parent) { return buildRecordSheet(m, parent); });
    add(
        Sheet::onboarding, [](const State &s) { return s.showOnboarding; },
        [](M &m) { m.onboardingClosed(); },
        [this](M &m, QWidget *parent) { return buildOnboarding(m, parent); });
    // The dismissal concerns the queue and not just a flag, because buildImport hands the whole
    // importQueue to the next sheet it makes.
    add(
        Sheet::import, [](const State &s) { return s.showImport; },
        [](M &m) { m.clearImportQueue(); },
        [this](M &m, QWidget *parent) { return buildImport(m, parent); });
    add(
        Sheet::audioChooser, [](const State &s) { return s.choosingImport; },
        [](M &m) { m.update([](State &s) { s.choosingImport = false; }); },
        [this](M &m, QWidget *parent) { return buildAudioChooser(m, parent); });
    add(
        Sheet::markdownImport, [](const State &s) { return s.showMarkdownImport; },
        [](M &m) {
            m.update([](State &s) { s.showMarkdownImport = false; });
            if (m.model())
                m.model()->reloadInBackground();
        });
    add(
        Sheet::overview, [](const State &s) { return s.showOverview; },
        [](M &m) { m.setShowOverview(false); });
    add(
        Sheet::places, [](const State &s) { return s.showPlaces; },
        [](M &m) { m.update([](State &s) { s.showPlaces = false; }); },
        [this](M &m, QWidget *parent) { return buildPlaces(m, parent); });
    add(
        Sheet::drafts, [](const State &s) { return s.showDrafts; },
        [](M &m) {
            m.update([](State &s) { s.showDrafts = false; });
            m.resumeSelectedDraft();
        },
        [this](M &m, QWidget *parent) { return buildDrafts(m, parent); });
    add(
        Sheet::datePicker, [](const State &s) { return s.showDatePicker; },
        [](M &m) {
            m.update([](State &s) { s.showDatePicker = false; });
            m.datePickerDismissed();
        });
    add(
        Sheet::bulkMove, [](const State &s) { return s.showBulkMove; },
        [](M &m) { m.update([](State &s) { s.showBulkMove = false; }); });
    add(
        Sheet::move, [](const State &s) { return s.movingPage.has_value(); },
        [](M &m) { m.update([](State &s) { s.movingPage.reset(); }); });
    add(
        Sheet::folderPrompt, [](const State &s) { return s.folderPrompt; },
        [](M &m) { m.update([](State &s) { s.folderPrompt = false; }); });
    add(
        Sheet::organizationManager, [](const State &s) { return s.managingOrganization; },
        [](M &m) { m.update([](State &s) { s.managingOrganization = false; }); });
    add(
        Sheet::organizationEditor, [](const State &s) { return s.organizing.has_value(); },
        [](M &m) { m.update([](State &s) { s.organizing.reset(); }); });
    add(
        Sheet::organizationPagePicker, [](const State &s) { return s.choosingOrganizationPage; },
        [](M &m) {
            // The picker's field goes down before the chosen page opens, so the page opens on a
            // state without the picker.
            m.update([](State &s) { s.choosingOrganizationPage = false; });
            m.pageActions().openChosenOrganizationPage();
        });
    add(
        Sheet::knowledge, [](const State &s) { return s.knowledgeSheet.has_value(); },
        [](M &m) { m.knowledgeNavigation().knowledgeSheetDismissed(); });
    add(
        Sheet::sourcePreview, [](const State &s) { return s.sourceLink.has_value(); },
        [](M &m) { m.update([](State &s) { s.sourceLink.reset(); }); });
    add(
        Sheet::knowledgeMemo, [](const State &s) { return s.openedKnowledgeMemo.has_value(); },
        [](M &m) { m.knowledgeNavigation().memoSheetDismissed(); });
    // Both installers reach the slots through setSheetBuilder, so they have to come after the add
    // calls above.
    const auto install = [this](Sheet sheet, SheetBuilder builder) {
        setSheetBuilder(sheet, std::move(builder));
    };
    installPageSheets(install);
    installKnowledgeSheets(install, m_hosts.memoDetail);
}

// Installs what presents a sheet or, with an empty builder, removes it. The sheet needs its slot
// beforehand: operator[] would otherwise insert one with an empty isSet, which updateSheets would
// then call. A sheet that is already open keeps its dialog, and the new builder serves the next
// presentation.
void LibraryView::setSheetBuilder(Sheet sheet, SheetBuilder builder)
{
    // Taken before the move, which leaves builder in an unspecified state.
    const bool present = static_cast<bool>(builder);
    m_sheets[sheet].builder = std::move(builder);
    // The items that open a sheet show once something presents it.
    if (sheet == Sheet::knowledge)
        m_model.update([present](State &s) { s.offersKnowledge = present; });
    else if (sheet == Sheet::markdownImport)
        m_model.update([present](State &s) { s.offersMarkdownImport = present; });
    updateView();
}

QDialog *LibraryView::presentedSheet(Sheet sheet) const
{
    // Null stands both for a sheet that is not up and for one without a slot. Looking it up with
    // constFind keeps the query from inserting a slot, as operator[] would.
    const auto found = m_sheets.constFind(sheet);
    return found == m_sheets.constEnd() ? nullptr : found->dialog.data();
}

void LibraryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Publishing does nothing while no FocusedValues is found for the view, so each showing tries
    // again.
    publishCommand();
    // The start-up task runs when the content is first shown; the model makes it run once.
    if (!m_started) {
        m_started = true;
        // Queued, so that startLibrary runs from the event loop after this show event has been
        // handled and not in the middle of showing the window.
        QMetaObject::invokeMethod(&m_model, &LibraryViewModel::startLibrary, Qt::QueuedConnection);
    }
}

void LibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the notice, so each resize has to.
    placeNotice();
}

void LibraryView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Covers only the notice's buttons: the notice's message comes from the state, and the alerts are
// translated when they are created.
void LibraryView::retranslate()
{
    m_noticeUndo->setText(tr("Annuler"));
    m_noticeClose->setToolTip(tr("Fermer"));
    m_noticeClose->setAccessibleName(tr("Fermer"));
}

void LibraryView::updateView()
{
    // A dismissal that runs inside an update changes the state again: the outer update draws
    // once more.
    if (m_updating) {
        m_changedWhileUpdating = true;
        return;
    }
    m_updating = true;
    // A few passes settle every chain of dismissals; the bound keeps a field that a dismissal
    // does not clear from looping.
    int passes = 0;
    // At most four passes run, since passes is raised after each pass that saw a change and the
    // loop stops when it reaches 4. If a dismissal changes the state in the first pass, the nested
    // call only sets the flag and the second pass draws the result; when that pass changes
    // nothing, the loop ends.
    do {
        m_changedWhileUpdating = false;
        m_toolbar->setVisible(!m_toolbar->actions().isEmpty());
        updateNotice();
        updateSheets();
        updateAlerts();
        publishCommand();
    } while (m_changedWhileUpdating && ++passes < 4);
    m_updating = false;
}

void LibraryView::updateNotice()
{
    const auto &notice = m_model.state().notice;
    m_notice->setVisible(notice.has_value());
    if (!notice)
        return;
    m_noticeMessage->setText(notice->message);
    m_noticeUndo->setVisible(static_cast<bool>(notice->undo));
    m_noticeClose->setIcon(symbolIcon(QStringLiteral("xmark"), QPalette::Text));
    setJournalColor(m_notice, QPalette::Window, JournalColor::panel);
    // Placed after the text and the undo button are set, since both can change the height needed
    // for a given width; raised afterwards to stand above the columns.
    placeNotice();
    m_notice->raise();
}

void LibraryView::placeNotice()
{
    if (!m_notice)
        return;
    const int margin = 16;
    // At most 560 wide, and narrower when the view leaves less than that between its margins: a
    // view 1000 wide gives 560 at x 220, one 500 wide gives 468 at x 16.
    const int noticeWidth = qMin(width() - 2 * margin, 560);
    // The height the wrapped message needs at this width. Qt answers -1 when the height does not
    // depend on the width, and then the size hint serves.
    const int wanted = m_notice->heightForWidth(noticeWidth);
    const int noticeHeight = wanted > 0 ? wanted : m_notice->sizeHint().height();
    m_notice->setGeometry((width() - noticeWidth) / 2, height() - noticeHeight - margin,
                          noticeWidth, noticeHeight);
}

void LibraryView::updateSheets()
{
    // Each dismissal, whoever closed the sheet, runs its slot's dismiss once: the sheet closing
    // itself (its finished handler below) or its field going back (here, after the sheet is
    // closed). The dismissals run after the pass, since they change the state again.
    const State &s = m_model.state();
    QList<Sheet> dismissed;
    for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
        SheetSlot &slot = it.value();
        // A set field without a dialog opens one, a clear field with a dialog closes it, and where
        // the two already agree nothing happens, so repeated passes are harmless to an open sheet.
        const bool set = slot.isSet(s);
        if (set && !slot.dialog) {
            QDialog *dialog = slot.builder ? slot.builder(m_model, this) : nullptr;
            if (!dialog) {
                // Nothing here presents it: the field goes back, as after a dismissal.
                dismissed.append(it.key());
                continue;
            }
            slot.dialog = dialog;
            // The dialog deletes itself once closed, so a builder has to hand over a new one for
            // each presentation.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            const Sheet sheet = it.key();
            connect(dialog, &QDialog::finished, this, [this, sheet] {
                // The slot is emptied before the dismissal, because the dismissal changes the
                // state and so calls updateView: with the dialog still in the slot and the field
                // now clear, updateSheets would close it and dismiss a second time.
                SheetSlot &closed = m_sheets[sheet];
                closed.dialog = nullptr;
                closed.dismiss(m_model);
            });
            // Placed before it opens, so the sheet does not appear in one spot and then jump to
            // another.
            placeSheet(dialog);
            dialog->open();
        } else if (!set && slot.dialog) {
            // The local pointer keeps the dialog reachable once the slot is emptied. Disconnecting
            // keeps done() from running the finished handler above, which would dismiss in the
            // middle of the loop and leave the list below to do it again.
            QPointer<QDialog> dialog = slot.dialog;
            slot.dialog = nullptr;
            dialog->disconnect(this);
            // Closed because the state says so: done() hides it without asking it to reject,
            // which the sheets that guard their own dismissal would refuse.
            dialog->done(QDialog::Rejected);
            dismissed.append(it.key());
        }
    }
    // The loop over m_sheets has ended, and updateView is still marked as running, so the state
    // changes made here only ask it for another pass.
    for (const Sheet sheet : std::as_const(dismissed))
        m_sheets[sheet].dismiss(m_model);
}

void LibraryView::placeSheet(QDialog *dialog) const
{
    // A sheet centred on the whole window would stand over the sidebar's edge and its buttons:
    // it is centred on the columns beside the sidebar instead, or starts at the sidebar's edge
    // when it is wider than they are. It stays on the screen (or within its window, where that is
    // wider) and never above the window.
    const QWidget *window = this->window();
    // Without a visible window there is no frame to centre on, and the dialog keeps the position
    // it has.
    if (!window->isVisible())
        return;
    const QRect frame = window->frameGeometry();
    QRect bounds = frame;
    if (const QScreen *screen = window->screen())
        bounds = bounds.united(screen->availableGeometry());
    const QWidget *sidebar = m_columns->sidebar();
    // The sidebar's right edge in screen coordinates plus the splitter handle; with the sidebar
    // hidden, the whole window's width is used for centring.
    const int left = sidebar->isVisible() ? sidebar->mapToGlobal(QPoint(sidebar->width(), 0)).x() +
                                                m_columns->splitter()->handleWidth()
                                          : frame.left();
    // A dialog that has not been shown yet can report a size below its minimum.
    const QSize size = dialog->size().expandedTo(dialog->minimumSize());
    // QRect::right() is one less than left plus width, hence the + 1. In a window from 100 to 1300
    // whose columns start at 340, a sheet 640 wide lands at 340 + (1300 - 340 - 640) / 2 = 500,
    // while one 1000 wide gets no offset and starts at 340.
    int x = left + qMax(0, (frame.right() + 1 - left - size.width()) / 2);
    x = qMax(bounds.left(), qMin(x, bounds.right() + 1 - size.width()));
    int y = frame.top() + qMax(0, (frame.height() - size.height()) / 2);
    // The outer qMax has the last word: a sheet taller than the space keeps its top at the
    // window's top and runs over at the bottom.
    y = qMax(frame.top(), qMin(y, bounds.bottom() + 1 - size.height()));
    dialog->move(x, y);
}

// Each alert follows one state field in both directions: a set field opens its box, and a field
// cleared elsewhere closes it. When the user closes a box, its finished handler reports back to
// the model, so the alerts need no slots in m_sheets.
void LibraryView::updateAlerts()
{
    const State &s = m_model.state();
    if (s.folderError && !m_errorAlert) {
        auto *box = new QMessageBox(QMessageBox::Warning, tr("Opération impossible"),
                                    *s.folderError, QMessageBox::NoButton, this);
        box->setObjectName(QStringLiteral("libraryErrorAlert"));
        box->addButton(tr("Fermer"), QMessageBox::RejectRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QDialog::finished, this,
                [this] { m_model.update([](State &st) { st.folderError.reset(); }); });
        m_errorAlert = box;
        box->open();
    } else if (!s.folderError && m_errorAlert) {
        // Disconnected first, since the finished handler would otherwise reset a field that is
        // already clear and set off another state change.
        m_errorAlert->disconnect(this);
        m_errorAlert->close();
    }

    if (s.missingKnowledgeNote && !m_missingNoteAlert) {
        auto *box = new QMessageBox(QMessageBox::Information, tr("Note indisponible"),
                                    tr("La note liée est absente, illisible ou verrouillée."),
                                    QMessageBox::NoButton, this);
        box->setObjectName(QStringLiteral("libraryMissingNoteAlert"));
        box->addButton(tr("Fermer"), QMessageBox::RejectRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QDialog::finished, this,
                [this] { m_model.update([](State &st) { st.missingKnowledgeNote = false; }); });
        m_missingNoteAlert = box;
        box->open();
    } else if (!s.missingKnowledgeNote && m_missingNoteAlert) {
        m_missingNoteAlert->disconnect(this);
        m_missingNoteAlert->close();
    }

    if (s.deletingFolder && !m_folderDeletion) {
        auto *box = new QMessageBox(
            QMessageBox::Question, tr("Supprimer le dossier en conservant les pages ?"),
            tr("Les pages et les sous-dossiers remontent dans le dossier parent. Aucun contenu de "
               "page n’est supprimé."),
            QMessageBox::NoButton, this);
        box->setObjectName(QStringLiteral("libraryFolderDeletion"));
        QPushButton *remove =
            box->addButton(tr("Supprimer le dossier"), QMessageBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("libraryFolderDeletionConfirm"));
        box->addButton(tr("Annuler"), QMessageBox::RejectRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QDialog::finished, this, [this, box, remove] {
            // Anything but a click on the destructive button counts as cancelling, closing the box
            // with Escape included.
            const bool confirmed = box->clickedButton() == remove;
            // A copy, because the calls below can change the field it comes from. On confirmation
            // this handler leaves the field to confirmFolderDeletion and resets it only on the
            // other path.
            const std::optional<JournalSummary> folder = m_model.state().deletingFolder;
            if (confirmed && folder)
                m_model.pageActions().confirmFolderDeletion(*folder);
            else
                m_model.update([](State &st) { st.deletingFolder.reset(); });
        });
        m_folderDeletion = box;
        box->open();
    } else if (!s.deletingFolder && m_folderDeletion) {
        // Otherwise closing the box here would take the cancel path of the handler above.
        m_folderDeletion->disconnect(this);
        m_folderDeletion->close();
    }
}

void LibraryView::publishCommand()
{
    // Showing the view, each update pass and a lock change all lead here, so publishing the same
    // command repeatedly is normal.
    if (FocusedValues *values = FocusedValues::of(this))
        values->publishWorkspace(m_model.workspaceCommand());
}

QDialog *LibraryView::buildTrash(LibraryViewModel &model, QWidget *parent)
{
    // A null result makes updateSheets run the slot's dismissal, which lowers showTrash: without a
    // sync service the request takes itself back.
    if (!model.services().sync)
        return nullptr;
    auto *view =
        new TrashView(model.environment(), *model.services().sync, m_hosts.trashJournal, parent);
    view->setObjectName(QStringLiteral("libraryTrashSheet"));
    // The window reads the vault again once a purge or a restore has ended, also when the sheet
    // closed first.
    QPointer<LibraryViewModel> target(&model);
    // The callback can run after the sheet has gone, so it holds a guarded pointer to the model
    // and none to the sheet.
    const auto reload = [target] {
        if (target && target->model())
            target->model()->reloadInBackground();
    };
    view->setAfterPurge(reload);
    view->model().setAfterRestore(reload);
    return view;
}

QDialog *LibraryView::buildDrafts(LibraryViewModel &model, QWidget *parent)
{
    return new LibraryDraftsSheet(model.windowModel(), parent);
}

QDialog *LibraryView::buildPlaces(LibraryViewModel &model, QWidget *parent)
{
    LibraryPlacesSheet::Destinations destinations;
    QPointer<LibraryViewModel> target(&model);
    const auto reload = [target] {
        if (target && target->model())
            target->model()->reloadInBackground();
    };
    // Journal entries need the sync service. Without one the entry destination stays unset, and
    // only memos get theirs.
    if (SyncControl *sync = model.services().sync) {
        // Works on a copy: the three link handlers are replaced so that links followed from the
        // places sheet open in this window, while the host's own set stays as it was.
        JournalViewServices services = m_hosts.journalServices;
        services.openNote = [target](const QUuid &note) {
            if (target)
                target->knowledgeNavigation().openLinkedNote(note);
        };
        services.openMemo = [target](const MemoID &memo) {
            if (target)
                target->knowledgeNavigation().openLinkedMemo(memo.rawValue());
        };
        services.openSource = [target](const JournalSourceLink &link) {
            if (target)
                target->knowledgeNavigation().openSourceSelection({link, QString()});
        };
        const JournalViewContext context{model.environment(), *sync, model.services().vault,
                                         model.services().playback, services};
        destinations.entry = [context, reload](const JournalEntryFile &file, QWidget *parent) {
            return new JournalEntryDetailView(context, file, reload, parent);
        };
    }
    // The library is looked up when a memo is opened and not when the sheet is built, since the
    // model may no longer hold one by then.
    destinations.memo = [this, target](const Memo &memo, QWidget *parent) -> QWidget * {
        if (!target || !target->model())
            return nullptr;
        return new MemoDetailView(memo, *target->model(), m_hosts.memoDetail, parent);
    };
    return new LibraryPlacesSheet(model.windowModel(), std::move(destinations), parent);
}

QDialog *LibraryView::buildRecordSheet(LibraryViewModel &model, QWidget *parent)
{
    if (!m_hosts.recorder || !model.state().recording)
        return nullptr;
    // A copy, because closing the sheet resets the field it comes from.
    const RecordingRequest request = *model.state().recording;
    QPointer<LibraryViewModel> target(&model);
    auto *sheet = new RecordSheet(
        request.profile, request.requestedAt,
        [target](const PendingRecording &pending, bool) {
            if (target)
                target->finishSheetRecording(pending);
        },
        *m_hosts.recorder, m_hosts.location, parent);
    // A recording can be asked for while the window is minimised or hidden. Showing it before the
    // sheet is returned also lets updateSheets position the sheet, since placeSheet leaves a
    // dialog alone while the window is invisible.
    if (QWidget *top = window()) {
        if (top->isMinimized() || !top->isVisible())
            top->showNormal();
        top->raise();
        top->activateWindow();
    }
    return sheet;
}

QDialog *LibraryView::buildOnboarding(LibraryViewModel &model, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("onboardingSheet"));
    dialog->setWindowTitle(QStringLiteral("Brivalen"));
    dialog->setMinimumSize(640, 360);
    dialog->resize(640, 600);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<LibraryViewModel> target(&model);
    // The callback covers finishing from inside the view; closing the dialog reaches
    // onboardingClosed through the sheet's slot instead.
    auto *onboarding = new OnboardingView(
        [target] {
            if (target)
                target->finishOnboarding();
        },
        m_hosts.audioSession, dialog);
    onboarding->setPairing(m_hosts.onboardingPairing);
    layout->addWidget(onboarding);
    return dialog;
}

QDialog *LibraryView::buildImport(LibraryViewModel &model, QWidget *parent)
{
    LibraryModel *library = model.model();
    if (!library || !m_hosts.importServices)
        return nullptr;
    auto *view = new ImportView(m_hosts.importServices(*library), library, parent);
    view->setObjectName(QStringLiteral("libraryImportSheet"));
    QStringList paths;
    for (const QUrl &url : model.state().importQueue)
        paths.append(url.toLocalFile());
    view->enqueue(paths);
    // Files opened while the sheet is up join it.
    QPointer<ImportView> sheet(view);
    // Number of queue entries already handed to the sheet, shared so that the handler can carry it
    // from one call to the next. It relies on new files joining at the end: with 2 files at first
    // and a queue grown to 5, entries 2, 3 and 4 are added and the count becomes 5.
    auto taken = std::make_shared<qsizetype>(model.state().importQueue.size());
    connect(&model, &LibraryViewModel::stateChanged, view, [sheet, taken, &model] {
        // Unrelated state changes arrive here too, and a queue that has not grown adds nothing. A
        // shorter queue lowers the count, so after it has been emptied the next file is counted
        // from 0.
        const QList<QUrl> &queue = model.state().importQueue;
        if (!sheet || queue.size() <= *taken) {
            *taken = queue.size();
            return;
        }
        QStringList added;
        for (qsizetype i = *taken; i < queue.size(); ++i)
            added.append(queue.at(i).toLocalFile());
        *taken = queue.size();
        // The count has moved on before this call, so a state change it might cause cannot add the
        // same files twice.
        sheet->enqueue(added);
    });
    return view;
}

QDialog *LibraryView::buildAudioChooser(LibraryViewModel &model, QWidget *parent)
{
    QFileDialog *chooser = FileChooser::create(parent);
    chooser->setObjectName(QStringLiteral("libraryAudioChooser"));
    chooser->setFileMode(QFileDialog::ExistingFiles);
    // Our title and filters in the language in force, the chosen filter kept.
    followLanguage(chooser, [chooser] {
        // Remembered by position, since the filter's text changes with the language: index 1 picks
        // the second filter again in the new wording. Without a match indexOf gives -1, and the
        // first filter is taken.
        const qsizetype chosen = chooser->nameFilters().indexOf(chooser->selectedNameFilter());
        chooser->setWindowTitle(tr("Importer des fichiers audio"));
        const QStringList filters{tr("Fichiers audio (*.m4a *.mp3 *.wav *.aac *.aif *.aiff *.caf "
                                     "*.flac *.ogg *.opus)"),
                                  tr("Tous les fichiers (*)")};
        chooser->setNameFilters(filters);
        chooser->selectNameFilter(filters.at(std::max<qsizetype>(0, chosen)));
        // Qt's own accept button and places are named again as a new chooser names them, once
        // the chooser has taken the change itself (it names its button otherwise).
        QTimer::singleShot(0, chooser, [chooser] {
            chooser->setFileMode(chooser->fileMode());
            chooser->setSidebarUrls(chooser->sidebarUrls());
        });
    });
    QPointer<LibraryViewModel> target(&model);
    // An accepted choice lowers choosingImport here and then queues the files as local URLs, which
    // buildImport turns back into paths. An empty choice changes nothing.
    connect(chooser, &QFileDialog::filesSelected, this, [target](const QStringList &files) {
        if (!target || files.isEmpty())
            return;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(file));
        target->update([](State &s) { s.choosingImport = false; });
        target->enqueueAudioImport(urls);
    });
    return chooser;
}

} // namespace brivalen
