#include "app/library/LibraryColumns.h"

#include "app/compose/JournalComposeView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/JournalCard.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "app/library/MemoDetailView.h"
#include "app/services/LibraryModel.h"

#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace brivalen {

namespace {

// The detail placeholder: the backdrop with a faint closed book.
QWidget *placeholder(QWidget *parent)
{
    auto *backdrop = new JournalBackdrop(parent);
    backdrop->setObjectName(QStringLiteral("journal.detail.placeholder"));
    auto *layout = new QVBoxLayout(backdrop);
    auto *book = new QLabel(backdrop);
    followAppearance(book, [book, backdrop] {
        QColor tint = journalColor(JournalColor::secondaryText);
        tint.setAlphaF(0.35);
        book->setPixmap(
            symbolPixmap(QStringLiteral("book.closed"), 54, tint, backdrop->devicePixelRatioF()));
    });
    book->setAlignment(Qt::AlignCenter);
    layout->addWidget(book);
    return backdrop;
}

} // namespace

LibraryColumns::LibraryColumns(LibraryWindowModel &window, LibraryDetailFactory factory,
                               QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("journal.columns"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("journal.columns.splitter"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_sidebar = new LibrarySidebarView(window, m_splitter);

    m_content = new QWidget(m_splitter);
    m_content->setObjectName(QStringLiteral("journal.content"));
    m_content->setMinimumWidth(contentMinimum);
    m_content->setMaximumWidth(contentMaximum);
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentStack = new QStackedWidget(m_content);
    auto *waiting = new QProgressBar(m_contentStack);
    waiting->setRange(0, 0);
    waiting->setObjectName(QStringLiteral("journal.content.waiting"));
    auto *waitingPage = new QWidget(m_contentStack);
    auto *waitingLayout = new QVBoxLayout(waitingPage);
    waitingLayout->addStretch();
    waitingLayout->addWidget(waiting);
    waitingLayout->addStretch();
    m_contentStack->addWidget(waitingPage);
    m_timeline = new LibraryTimelineView(window, m_contentStack);
    if (m_factory.dayAgenda)
        m_timeline->setDayAgenda(m_factory.dayAgenda(window));
    m_timeline->setMaximumWidth(contentBodyMaximum);
    m_contentStack->addWidget(m_timeline);
    contentLayout->addWidget(m_contentStack, 1);
    m_moving = new QProgressBar(m_content);
    m_moving->setRange(0, 0);
    m_moving->setFormat(tr("Déplacement en cours…"));
    m_moving->setTextVisible(true);
    m_moving->setObjectName(QStringLiteral("journal.content.moving"));
    contentLayout->addWidget(m_moving, 0, Qt::AlignHCenter | Qt::AlignBottom);

    m_detail = new QWidget(m_splitter);
    m_detail->setObjectName(QStringLiteral("journal.detail"));
    // The sidebar's titles and the detail's controls grow with the text size, and so do their
    // widths.
    placeMinimumWidths();
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        placeMinimumWidths();
        // Columns the person never resized take the widths a start at the new size gives them:
        // a smaller text gives back the room a larger one took, and a larger one widens the
        // sidebar beside the detail alone too, where it has no least width of its own. Placed
        // once every view has taken the new size: until then the detail keeps the least and
        // greatest widths of the old one, which would hold the sidebar at its old width.
        const double scale = AppDisplay::shared().fontScale();
        if (!m_columnsResized && scale != m_columnsScale)
            QMetaObject::invokeMethod(this, &LibraryColumns::placeFirstWidths,
                                      Qt::QueuedConnection);
        m_columnsScale = scale;
    });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_columnsResized = true; });
    auto *detailLayout = new QVBoxLayout(m_detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    // The pages section has no content column: its folder breadcrumb heads the detail column.
    detailLayout->addWidget(m_timeline->takePagesHeader());

    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 1);
    m_splitter->setSizes({firstSidebarWidth(), contentIdeal, 470});

    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibraryColumns::refresh);
    refresh();
}

LibraryColumns::~LibraryColumns()
{
    // A composer still shown writes what it holds as it goes; nothing here listens any more.
    *m_whole = nullptr;
    if (m_composer)
        m_composer->current = false;
}

// The three columns' minimums fit the window's first width (1150) at every text size: the
// sidebar's titles wrap, and its buttons and the detail's controls follow the desktop's control
// sizes, which grow less than the text.
int LibraryColumns::scaledSidebarWidth(int width)
{
    return qRound(width * std::min(AppDisplay::shared().fontScale(), 1.65));
}

// The sidebar's width in a window just opened: its ideal width, or its least width at the text
// size in force where that is wider.
int LibraryColumns::firstSidebarWidth()
{
    return std::max(sidebarIdeal, scaledSidebarWidth(sidebarMinimum));
}

int LibraryColumns::scaledDetailMinimum()
{
    return qRound(detailMinimum * std::min(AppDisplay::shared().fontScale(), 1.7));
}

void LibraryColumns::placeFirstWidths()
{
    if (m_columnsResized)
        return;
    int total = 0;
    for (const int size : m_splitter->sizes())
        total += size;
    const int sidebar = firstSidebarWidth();
    const int content = m_content->isVisibleTo(this) ? contentIdeal : 0;
    m_splitter->setSizes({sidebar, content, std::max(total - sidebar - content, 0)});
}

void LibraryColumns::placeMinimumWidths()
{
    // Beside the detail alone the window has room for the sidebar's widest button, whichever
    // title it takes: the sidebar's own least width holds.
    m_sidebar->setMinimumWidth(m_content->isVisibleTo(this) ? scaledSidebarWidth(sidebarMinimum)
                                                            : 0);
    m_sidebar->setMaximumWidth(scaledSidebarWidth(sidebarMaximum));
    m_detail->setMinimumWidth(scaledDetailMinimum());
}

QString LibraryColumns::navigationTitle() const
{
    return m_window.state().navigationTitle();
}

void LibraryColumns::refresh()
{
    const LibraryWindowState &state = m_window.state();
    // Two columns while the pages, the calendar or the reminders are shown; three otherwise.
    const bool twoColumns =
        state.calendarDestination || state.workspaceSection == WorkspaceSection::pages;
    if (m_content->isVisibleTo(this) == twoColumns) {
        m_content->setVisible(!twoColumns);
        placeMinimumWidths();
        // The splitter gives the column's room to the detail now, not on a later layout pass
        // that may never come while the window keeps its size.
        m_splitter->refresh();
    }
    m_contentStack->setCurrentIndex(m_window.model() ? 1 : 0);
    m_moving->setVisible(state.isMoving && !state.movingPage);
    showDetail();
}

bool LibraryColumns::confirmLeavingMemo()
{
    auto *memo = qobject_cast<MemoDetailView *>(m_detailWidget);
    if (!memo || !memo->isVisible() || !memo->hasUnusedTranscript())
        return true;
    m_holdingDetail = true;
    const bool leave = MemoDetailView::confirmLosingTranscript(window());
    m_holdingDetail = false;
    return leave;
}

void LibraryColumns::showDetail()
{
    // The memo screen stays while the user is asked about its transcript; the answer shows the
    // state that follows.
    if (m_holdingDetail)
        return;
    const LibraryWindowState &state = m_window.state();
    QString identity;
    std::function<QWidget *()> make;
    std::shared_ptr<ComposerHandle> composer;
    if (state.calendarDestination) {
        const CalendarDestination destination = *state.calendarDestination;
        identity = destination == CalendarDestination::calendar ? QStringLiteral("calendar")
                                                                : QStringLiteral("reminders");
        if (m_factory.calendarDestination)
            make = [this, destination] {
                return m_factory.calendarDestination(destination, m_window);
            };
    } else {
        const DetailContent content = state.detailContent(m_window.model() != nullptr);
        switch (content) {
        case DetailContent::newComposition:
            identity = QStringLiteral("composer:") + state.composerIdentity();
            break;
        case DetailContent::openedFile:
            identity = QStringLiteral("file:") + state.journalPath.last().filename;
            break;
        case DetailContent::memoDetail:
            identity = QStringLiteral("memo:") + state.openedMemo->metadata.id.rawValue();
            if (m_factory.memoDetail)
                make = [this, memo = *state.openedMemo] {
                    return m_factory.memoDetail(memo, *m_window.model());
                };
            break;
        case DetailContent::placeholder:
            identity = QStringLiteral("placeholder");
            break;
        }
        if ((content == DetailContent::newComposition || content == DetailContent::openedFile) &&
            m_factory.composer) {
            composer = std::make_shared<ComposerHandle>();
            make = [this, content, composer] {
                return m_factory.composer(composerRequest(content),
                                          composerCallbacks(content, composer));
            };
        }
    }
    const bool composeRequested =
        std::exchange(m_composeRequest, state.composeRequest) != state.composeRequest;
    if (identity == m_detailIdentity && m_detailWidget) {
        // Asked for again, the composition already shown takes the keyboard, as when it first
        // showed.
        if (composeRequested &&
            state.detailContent(m_window.model() != nullptr) == DetailContent::newComposition)
            if (auto *shown = qobject_cast<JournalComposeView *>(m_detailWidget))
                shown->model().requestFocus();
        return;
    }
    m_detailIdentity = identity;
    retireDetail();
    // Letting a composer go, or making a view, can change the window's state and so show the
    // detail of that newer state meanwhile: that one stands, and nothing is shown beside it.
    if (m_detailWidget)
        return;
    QWidget *made = make ? make() : nullptr;
    if (m_detailWidget || m_detailIdentity != identity) {
        if (made)
            made->deleteLater();
        return;
    }
    m_detailWidget = made;
    if (m_detailWidget && composer) {
        composer->view = m_detailWidget;
        m_composer = composer;
    }
    if (auto *memo = qobject_cast<MemoDetailView *>(m_detailWidget)) {
        connect(memo, &MemoDetailView::dismissRequested, this, [this] {
            m_window.change([](LibraryWindowState &s, LibraryModel *) { s.openedMemo.reset(); });
        });
    }
    if (!m_detailWidget)
        m_detailWidget = placeholder(m_detail);
    m_detailWidget->setParent(m_detail);
    m_detail->layout()->addWidget(m_detailWidget);
    m_detailWidget->show();
}

void LibraryColumns::retireDetail()
{
    QWidget *old = m_detailWidget;
    m_detailWidget = nullptr;
    if (m_composer) {
        m_composer->current = false;
        m_composer.reset();
    }
    if (!old)
        return;
    if (auto *composer = qobject_cast<JournalComposeView *>(old)) {
        // Leaving a composer closes it: what it holds is written first, and its callbacks let it
        // go once the write has ended.
        JournalComposeModel &model = composer->model();
        model.save(true);
        if (model.closingEditor() || model.saving()) {
            m_detail->layout()->removeWidget(old);
            old->hide();
            return;
        }
    }
    // Out of the column at once: the new detail has the whole column from its first frame.
    m_detail->layout()->removeWidget(old);
    old->hide();
    old->deleteLater();
}

void LibraryColumns::reloadLibrary()
{
    if (LibraryModel *model = m_window.model())
        model->reloadInBackground();
}

JournalComposeModel::Request LibraryColumns::composerRequest(DetailContent content) const
{
    const LibraryWindowState &state = m_window.state();
    if (content == DetailContent::openedFile)
        return JournalComposeModel::Request::editing(state.journalPath.last());
    JournalComposeModel::Request request;
    request.originalEditing = state.editingDraft;
    request.prompt = state.composingPrompt;
    request.autoRecordAudio = state.composingRecordAudio;
    request.document = state.composingDocument;
    request.entryDate = state.composingDate;
    request.draftID = state.composingDraftID.value_or(QUuid::createUuid());
    request.newDraftID = state.composingDraftID;
    request.draftScopeResolved = state.composerDraftScopeResolved();
    return request;
}

JournalComposeModel::Callbacks
LibraryColumns::composerCallbacks(DetailContent content, std::shared_ptr<ComposerHandle> handle)
{
    // Null once this window part is being destroyed, unlike a QPointer, which its children's
    // destruction still sees set.
    struct Whole {
        std::shared_ptr<LibraryColumns *> columns;
        LibraryColumns *operator->() const { return *columns; }
        explicit operator bool() const { return *columns != nullptr; }
    };
    const Whole self{m_whole};
    std::optional<JournalEntryFile> opened;
    if (content == DetailContent::openedFile)
        opened = m_window.state().journalPath.last();
    // A composer that is no longer shown only has the library read again, then goes.
    const auto letGo = [self, handle] {
        if (self)
            self->reloadLibrary();
        if (handle->view)
            handle->view->deleteLater();
    };
    JournalComposeModel::Callbacks callbacks;
    callbacks.onAutosaved = [self] {
        if (self)
            self->reloadLibrary();
    };
    callbacks.onSaved = [self, handle, opened, letGo](const JournalEntryFile &saved) {
        if (!self || !handle->current) {
            letGo();
            return;
        }
        self->reloadLibrary();
        self->m_window.change([&](LibraryWindowState &state, LibraryModel *) {
            if (opened)
                state.replaceOpenedPageFile(saved, *opened);
            else
                state.finishNewComposition();
        });
    };
    // A page sent to the trash from its composer gets the window's notice, as from the sidebar.
    callbacks.onTrashed = [self, handle] {
        if (self && handle->current)
            self->m_window.pageActions().notePageTrashed();
    };
    callbacks.onClosed = [self, handle, opened, letGo] {
        if (!self || !handle->current) {
            letGo();
            return;
        }
        if (opened)
            self->reloadLibrary();
        self->m_window.change([&](LibraryWindowState &state, LibraryModel *) {
            if (opened)
                state.closeOpenedFile(*opened);
            else
                state.showJournalComposer = false;
        });
    };
    return callbacks;
}

} // namespace brivalen
