#include "app/library/LibraryTimelineView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/library/JournalRhythm.h"
#include "app/library/LibraryAgendaHeader.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryPageDrops.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// The widest text of a filter chip; a longer tag or collection is cut short with an ellipsis.
constexpr int filterChipTextWidth = 220;

QToolButton *chip(const QString &symbol, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("journal.filters.chip"));
    applyJournalFont(button, AppTextStyle::caption, QFont::Medium);
    const QString shown =
        button->fontMetrics().elidedText(text, Qt::ElideRight, filterChipTextWidth);
    if (shown != text)
        button->setToolTip(text);
    button->setText(nameAsButtonText(shown) + QStringLiteral("  ✕"));
    button->setIcon(symbolIcon(symbol, JournalColor::onAccent));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumHeight(36);
    button->setAccessibleName(LibraryTimelineView::tr("Retirer le filtre ") + text);
    setJournalStyleSheet(button, [] {
        return QStringLiteral("QToolButton { background: %1; color: %2; border: none;"
                              " border-radius: 18px; padding: 0 12px; }")
            .arg(journalColor(JournalColor::accent).name(),
                 journalColor(JournalColor::onAccent).name());
    });
    // Each chip keeps the width of its text; the bar wraps them into rows.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The agenda header and the day's events under it: as high as they are while the column has room,
// else scrolled as one, each text whole, within what the column leaves them.
class DayAgendaScroll : public ContentScrollArea {
public:
    explicit DayAgendaScroll(QWidget *parent)
        : ContentScrollArea(parent)
    {
        setObjectName(QStringLiteral("journal.calendar.agenda.scroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // A bar shows whenever the column is too short for them: there is more below
        // (decideBarSoon).
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    }

    void setAgenda(LibraryAgendaHeader *header, QWidget *agenda)
    {
        m_header = header;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(header);
        column->addWidget(agenda);
        // As wide as the column, never wider: the header arranges itself in the width it has.
        column->setSizeConstraint(QLayout::SetNoConstraint);
        content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setWidget(content);
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
        verticalScrollBar()->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        QWidget *content = widget();
        if (!content)
            return {0, 0};
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width()) : -1;
        // As wide as the column makes it once shown: the header arranges itself in the width it
        // has, and its own width hint tells only the form it took last.
        return {isVisible() ? width() : content->sizeHint().width(),
                height > 0 ? height : content->sizeHint().height()};
    }
    // Squeezed, and scrolled, before any of its texts is.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The column gives them their new height when they change, and the area gives the
        // content the height its new arrangement needs.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
            decideBarSoon();
        }
        // The bar stands where the header's right margin was.
        if (watched == verticalScrollBar() && m_header &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            m_header->setTrailingInset(
                event->type() == QEvent::Show ? verticalScrollBar()->sizeHint().width() : 0);
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (event->oldSize().width() != event->size().width())
            updateGeometry();
        decideBarSoon();
    }

private:
    // Whether the bar shows is decided once the header and the day's events are arranged for
    // the width they have, a turn of the event loop later: showing or hiding it changes that
    // width, and the header arranges itself again for it, which Qt's own "as needed" would answer
    // within the same resize, over and over. Narrower is never shorter, so a bar shown for
    // content too tall stays, and one hidden for content that fits stays hidden.
    void decideBarSoon()
    {
        if (m_barDecisionPending)
            return;
        m_barDecisionPending = true;
        QTimer::singleShot(0, this, [this] {
            m_barDecisionPending = false;
            QWidget *content = widget();
            if (!content)
                return;
            const int width = viewport()->width();
            const int needed = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                            : content->sizeHint().height();
            const Qt::ScrollBarPolicy policy =
                needed > viewport()->height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
            if (verticalScrollBarPolicy() != policy)
                setVerticalScrollBarPolicy(policy);
        });
    }

    LibraryAgendaHeader *m_header = nullptr;
    bool m_barDecisionPending = false;
};

// The timeline's list. When rows are inserted, removed or change above the rows the user sees,
// those rows stay where they are on the screen, and so do the selection and the current row; a
// list at its top stays at its top, where new memories arrive. Each layout measures the cards
// on the screen and a few more; the others are measured a few at a time over the next turns of
// the event loop, and the list is laid out again once they all are.
class TimelineList final : public QListView {
public:
    TimelineList(LibraryTimelineDelegate *delegate, QWidget *parent)
        : QListView(parent)
        , m_delegate(delegate)
    {
        m_measuring.setSingleShot(true);
        m_measuring.setInterval(0);
        connect(&m_measuring, &QTimer::timeout, this, &TimelineList::measureSome);
    }

    void setModel(QAbstractItemModel *model) override
    {
        // Before the list's own connections: the rows are seen where they were laid out.
        if (model) {
            for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted,
                                &QAbstractItemModel::rowsAboutToBeRemoved})
                connect(model, signal, this, &TimelineList::keepVisibleRows);
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                    &TimelineList::keepVisibleRows);
            const auto laidOutAgain = [this] { m_layoutPending = true; };
            for (auto signal :
                 {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                connect(model, signal, this, laidOutAgain);
            connect(model, &QAbstractItemModel::layoutChanged, this, laidOutAgain);
            connect(model, &QAbstractItemModel::modelReset, this, laidOutAgain);
        }
        m_layoutPending = true;
        QListView::setModel(model);
    }

    // The rows on the screen and their tops, once for all the changes until the list is laid
    // out again.
    void keepVisibleRows()
    {
        if (!m_kept.isEmpty() || !isVisible() || verticalScrollBar()->value() == 0)
            return;
        const QRect area = viewport()->rect();
        const QModelIndex top = indexAt(QPoint(1, 0));
        for (int row = top.row(); top.isValid() && row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            const QRect rect = visualRect(index);
            if (rect.top() >= area.bottom())
                break;
            m_kept.append({QPersistentModelIndex(index), rect.top()});
        }
    }

    void doItemsLayout() override
    {
        m_layoutPending = false;
        layOut(cardsMeasuredAtOnce);
        placeKeptRows();
        // The rows on the screen have their own heights: the list is laid out again for them,
        // until those then on the screen are measured too.
        for (int again = 0; again < 3 && measureRowsOnScreen(); ++again) {
            layOut(0);
            placeKeptRows();
        }
        m_kept.clear();
        m_measured = 0;
        if (m_delegate->hasEstimates())
            m_measuring.start();
    }

protected:
    // Another font or style changes the rows' heights: they are seen where they were laid out,
    // before the list (or its viewport) asks for them to be laid out again.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            keepVisibleRows();
        return QListView::event(event);
    }
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            keepVisibleRows();
        return QListView::viewportEvent(event);
    }

    // Rows whose content changed and whose height stays are drawn again; the list is laid out
    // again only for rows that are higher or lower now.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override
    {
        if (m_layoutPending || !keepTheirHeights(topLeft.row(), bottomRight.row())) {
            keepVisibleRows();
            QListView::dataChanged(topLeft, bottomRight, roles);
            return;
        }
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            update(model()->index(row, 0));
    }

private:
    void layOut(int measureLimit)
    {
        m_delegate->beginLayout(measureLimit);
        QListView::doItemsLayout();
        m_delegate->endLayout();
    }

    // Whether the rows are as high now as the room the layout gave them (a row's rectangle
    // takes its height from the delegate at once, and its top from the layout).
    bool keepTheirHeights(int first, int last)
    {
        if (last + 1 >= model()->rowCount())
            return false;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model()->index(row, 0);
            const int room = visualRect(model()->index(row + 1, 0)).top() - visualRect(index).top();
            if (m_delegate->isEstimated(index) || m_delegate->laidOutHeight(index) != room)
                return false;
        }
        return true;
    }

    // The first kept row still listed goes back where it was; the others follow it.
    void placeKeptRows()
    {
        for (const auto &[index, top] : std::as_const(m_kept)) {
            if (!index.isValid())
                continue;
            QScrollBar *bar = verticalScrollBar();
            bar->setValue(bar->value() + visualRect(index).top() - top);
            return;
        }
    }

    // Measures the cards on the screen that have a typical height; whether there were any.
    bool measureRowsOnScreen()
    {
        const QRect area = viewport()->rect();
        const QModelIndex top = indexAt(QPoint(1, 0));
        bool measured = false;
        for (int row = top.isValid() ? top.row() : 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            if (visualRect(index).top() >= area.bottom())
                break;
            if (m_delegate->isEstimated(index)) {
                m_delegate->measure(index);
                measured = true;
            }
        }
        return measured;
    }

    // Measures a few more of the cards the last layout gave a typical height, in the order of
    // the rows; once none is left, the list is laid out again with them.
    void measureSome()
    {
        int spent = 0;
        while (m_measured < model()->rowCount() && spent < cardsMeasuredAtOnce) {
            const QModelIndex index = model()->index(m_measured++, 0);
            if (m_delegate->isEstimated(index))
                spent += m_delegate->measure(index);
        }
        if (m_measured < model()->rowCount()) {
            m_measuring.start();
            return;
        }
        keepVisibleRows();
        doItemsLayout();
    }

    // What the cards measured by one layout, or at one turn of the event loop, count for at
    // most: 32 pages, or 128 memos.
    static constexpr int cardsMeasuredAtOnce = 128;

    LibraryTimelineDelegate *m_delegate;
    QList<std::pair<QPersistentModelIndex, int>> m_kept;
    QTimer m_measuring;
    int m_measured = 0;
    // Rows were inserted or removed since the list was last laid out.
    bool m_layoutPending = false;
};

} // namespace

LibraryTimelineView::LibraryTimelineView(LibraryWindowModel &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_model(new LibraryTimelineModel(this))
    , m_delegate(new LibraryTimelineDelegate(window, this))
{
    setObjectName(QStringLiteral("journal.timeline"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search field heads the column, above every section's own header, as a toolbar's would.
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("journal.search"));
    m_search->setPlaceholderText(tr("Rechercher partout"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    column->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (LibraryModel *model = m_window.model())
            model->setSearchText(text);
    });

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("journal.filters.bar"));
    m_filterLayout = new FlowLayout(8, m_filterBar);
    m_filterLayout->setContentsMargins(24, 4, 24, 4);
    column->addWidget(m_filterBar);

    m_pagesHeader = new QWidget(this);
    m_pagesHeader->setObjectName(QStringLiteral("journal.pages.header"));
    // Its own height at the top of the column: what the column shows below it takes the rest.
    m_pagesHeader->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_breadcrumbLayout = new QHBoxLayout(m_pagesHeader);
    m_breadcrumbLayout->setContentsMargins(24, 8, 24, 8);
    m_breadcrumbLayout->setSpacing(4);
    column->addWidget(m_pagesHeader);

    m_agendaHeader = new LibraryAgendaHeader(window, this);
    column->addWidget(m_agendaHeader);
    connect(m_agendaHeader, &LibraryAgendaHeader::openSettingsRequested, this,
            &LibraryTimelineView::openSettingsRequested);

    m_list = new TimelineList(m_delegate, this);
    m_list->setObjectName(QStringLiteral("journal.timeline.list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMouseTracking(true);
    m_list->setContentsMargins(0, 0, 0, 16);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_list->setAccessibleName(tr("Souvenirs"));
    column->addWidget(m_list, 1);

    // Over the list, centred, while a memo tag leaves it empty; clicks go through to the chips.
    m_emptyTag = new QWidget(m_list);
    m_emptyTag->setObjectName(QStringLiteral("journal.timeline.emptyTag"));
    m_emptyTag->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *notice = new QVBoxLayout(m_emptyTag);
    notice->setSpacing(10);
    m_emptyTagSymbol = new QLabel(m_emptyTag);
    m_emptyTagSymbol->setAlignment(Qt::AlignCenter);
    m_emptyTagTitle = new QLabel(m_emptyTag);
    m_emptyTagTitle->setObjectName(QStringLiteral("journal.timeline.emptyTag.title"));
    m_emptyTagTitle->setAlignment(Qt::AlignCenter);
    m_emptyTagTitle->setWordWrap(true);
    m_emptyTagText = new QLabel(m_emptyTag);
    m_emptyTagText->setObjectName(QStringLiteral("journal.timeline.emptyTag.text"));
    m_emptyTagText->setAlignment(Qt::AlignCenter);
    m_emptyTagText->setWordWrap(true);
    notice->addWidget(m_emptyTagSymbol);
    notice->addWidget(m_emptyTagTitle);
    notice->addWidget(m_emptyTagText);
    m_emptyTag->hide();
    // The rows' heights follow the text size: lay them out again when it changes.
    const auto layOutAgain = [list = static_cast<TimelineList *>(m_list)] {
        list->keepVisibleRows();
        list->doItemsLayout();
    };
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, m_list, layOutAgain);
    // Written rows (entries and pages) can be dragged onto the sidebar's folders, tags and
    // collections; the list itself takes no drop.
    m_drag =
        new JournalItemViewDrag(m_list, [this](const QModelIndex &index) -> std::optional<QString> {
            if (!index.isValid())
                return std::nullopt;
            const LibraryTimelineModel::Row &row = m_model->rows().at(index.row());
            if (row.kind != LibraryTimelineModel::RowKind::page || !row.item ||
                !row.item->isWritten())
                return std::nullopt;
            return m_window.drops().registerDrag(row.item->summary());
        });
    connect(m_delegate, &LibraryTimelineDelegate::partClicked, this,
            &LibraryTimelineView::activate);
    // Page cards load their photos off the main thread; one that arrives for a row still listed
    // is kept, and the list is laid out again once for all that arrived together.
    m_photoLayout = new QTimer(this);
    m_photoLayout->setSingleShot(true);
    m_photoLayout->setInterval(0);
    connect(m_photoLayout, &QTimer::timeout, m_list, layOutAgain);
    m_thumbnails = new JournalRowThumbnails(
        window.environment(),
        [this](const QString &filename, const std::optional<QByteArray> &thumbnail) {
            for (const LibraryTimelineModel::Row &row : m_model->rows()) {
                if (row.kind == LibraryTimelineModel::RowKind::page &&
                    row.item->summary().file.filename == filename) {
                    m_thumbnails->store(filename, thumbnail);
                    m_photoLayout->start();
                    Q_EMIT photoLoaded(filename);
                    return;
                }
            }
        },
        this);
    m_delegate->setThumbnails(m_thumbnails);
    // Memo rows show the player's and the sync's state of their memo.
    m_model->setMemoLabel([this](const Memo &memo) { return memoRowLabel(m_window, memo); });
    // The rows' context menus, from a right click on a row or the menu key on the current row.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibraryTimelineView::refresh);
    // The question of the day is kept as its text: the same question in the new language. The
    // months and days of the window are written in that language too.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this, [this] {
        m_window.change([](LibraryWindowState &state, LibraryModel *) {
            state.prompt = dailyPromptInCurrentLanguage(state.prompt);
            state.calendar.locale = appLocale();
        });
    });
    // Every row, chip and header is made again in the language in force.
    followLanguage(this, [this] {
        m_search->setPlaceholderText(tr("Rechercher partout"));
        m_list->setAccessibleName(tr("Souvenirs"));
        refresh();
    });
}

QList<LibraryMenuItem> LibraryTimelineView::rowMenu(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_model->rows().size())
        return {};
    const LibraryTimelineModel::Row &row = m_model->rows().at(index.row());
    if (!row.item)
        return {};
    if (row.item->isWritten())
        return pageRowMenu(m_window, row.item->summary());
    return memoRowMenu(m_window, row.item->memo());
}

void LibraryTimelineView::setDayAgenda(QWidget *agenda)
{
    if (!agenda)
        return;
    // A frame of its own shows it under the agenda header, the two scrolled as one in a short
    // column; the agenda hides itself on a day without events.
    const bool shown = m_agendaHeader->isVisibleTo(this);
    auto *scroll = new DayAgendaScroll(this);
    m_dayAgenda = scroll;
    if (auto *column = qobject_cast<QBoxLayout *>(layout())) {
        column->insertWidget(column->indexOf(m_agendaHeader), m_dayAgenda);
        column->removeWidget(m_agendaHeader);
    }
    scroll->setAgenda(m_agendaHeader, agenda);
    m_dayAgenda->setVisible(shown);
}

void LibraryTimelineView::showRowMenu(const QModelIndex &index, const QPoint &globalPosition)
{
    const QList<LibraryMenuItem> items = rowMenu(index);
    if (items.isEmpty())
        return;
    if (m_rowMenu)
        m_rowMenu->close();
    m_list->setCurrentIndex(index);
    auto *menu = new QMenu(this);
    const bool written = m_model->rows().at(index.row()).item->isWritten();
    menu->setObjectName(written ? QStringLiteral("journal.page.menu")
                                : QStringLiteral("journal.memo.menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillLibraryMenu(menu, items, palette().color(QPalette::Text));
    m_rowMenu = menu;
    menu->popup(globalPosition);
}

bool LibraryTimelineView::eventFilter(QObject *watched, QEvent *event)
{
    // Escape leaves the search: the field goes away with its text and the list shows the
    // section again.
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_search->clear();
        m_window.change([](LibraryWindowState &s, LibraryModel *) { s.searching = false; });
        m_list->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The rows' heights follow the width their texts wrap in: lay them out again at a new width
    // (a list of fixed rows would keep the heights of the old one).
    if (watched == m_list->viewport() && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->oldSize().width() !=
            static_cast<QResizeEvent *>(event)->size().width()) {
        static_cast<TimelineList *>(m_list)->keepVisibleRows();
        m_list->doItemsLayout();
        return false;
    }
    if (watched == m_list && event->type() == QEvent::Resize)
        placeEmptyTagNotice();
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_list || watched == m_list->viewport())) {
        const auto *request = static_cast<QContextMenuEvent *>(event);
        QModelIndex index = m_list->currentIndex();
        QPoint global = m_list->viewport()->mapToGlobal(m_list->visualRect(index).center());
        if (request->reason() != QContextMenuEvent::Keyboard) {
            const QPoint point = watched == m_list
                                     ? m_list->viewport()->mapFrom(m_list, request->pos())
                                     : request->pos();
            index = m_list->indexAt(point);
            global = request->globalPos();
        }
        showRowMenu(index, global);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LibraryTimelineView::activate(const QModelIndex &index, LibraryTimelineDelegate::Part part,
                                   int which)
{
    using Kind = LibraryTimelineModel::RowKind;
    using Part = LibraryTimelineDelegate::Part;
    if (!index.isValid() || index.row() >= m_model->rows().size())
        return;
    const LibraryTimelineModel::Row row = m_model->rows().at(index.row());
    switch (row.kind) {
    case Kind::syncStatus:
        Q_EMIT openSettingsRequested();
        return;
    case Kind::resumeDraft:
        m_window.change([](LibraryWindowState &state, LibraryModel *) { state.showDrafts = true; });
        return;
    case Kind::memo:
        m_window.change(
            [&](LibraryWindowState &state, LibraryModel *) { state.openMemo(row.item->memo()); });
        return;
    case Kind::page:
        m_window.change([&](LibraryWindowState &state, LibraryModel *) {
            state.openPage(row.item->summary().file);
        });
        return;
    case Kind::streakBanner:
        if (part == Part::anniversary && which >= 0 &&
            which < m_window.state().anniversaries.size()) {
            const JournalEntryFile file = m_window.state().anniversaries.at(which).file;
            m_window.change(
                [&](LibraryWindowState &state, LibraryModel *) { state.openPage(file); });
        }
        return;
    case Kind::promptCard:
        if (part == Part::promptWrite) {
            m_window.change([](LibraryWindowState &state, LibraryModel *) {
                state.composeEntry(false, std::nullopt, std::nullopt, state.prompt);
            });
        } else if (part == Part::promptAnother) {
            m_window.change([](LibraryWindowState &state, LibraryModel *) {
                state.prompt = nextDailyPrompt(state.prompt);
            });
        }
        return;
    case Kind::emptyTimeline:
        if (part != Part::emptyAction)
            return;
        if (row.title == tr("Aucune page")) {
            m_window.change([](LibraryWindowState &state, LibraryModel *) {
                state.composeEntry(true, std::nullopt, std::nullopt, std::nullopt);
            });
        } else {
            m_window.change([](LibraryWindowState &state, LibraryModel *model) {
                state.clearFilters(model);
                if (model)
                    model->setSearchText(QString());
            });
        }
        return;
    case Kind::libraryError:
        if (part == Part::dismissError && m_window.model())
            m_window.model()->setErrorMessage(std::nullopt);
        return;
    case Kind::reconnection:
        Q_EMIT openSettingsRequested();
        return;
    case Kind::memoTags:
        if (part == Part::memoTag && m_window.model()) {
            const QStringList tags = m_window.model()->tags();
            if (which >= 0 && which < tags.size())
                LibraryWindowState::toggleMemoTag(*m_window.model(), tags.at(which));
        }
        return;
    default:
        return;
    }
}

void LibraryTimelineView::fillFilterMenu(QMenu *menu)
{
    menu->clear();
    const LibraryWindowState &state = m_window.state();

    menu->addSection(tr("Afficher"));
    auto *scopes = new QActionGroup(menu);
    for (const JournalScope scope :
         {JournalScope::all, JournalScope::written, JournalScope::voice}) {
        QAction *action = menu->addAction(scopeLabel(scope));
        action->setCheckable(true);
        action->setChecked(state.scope == scope);
        action->setObjectName(QStringLiteral("journal.filters.scope.") + rawText(scope));
        scopes->addAction(action);
        connect(action, &QAction::triggered, this, [this, scope] {
            m_window.change([scope](LibraryWindowState &s, LibraryModel *) { s.scope = scope; });
        });
    }
    menu->addSection(tr("Période"));
    auto *periods = new QActionGroup(menu);
    for (const JournalPeriod period :
         {JournalPeriod::all, JournalPeriod::week, JournalPeriod::month, JournalPeriod::year}) {
        QAction *action = menu->addAction(periodLabel(period));
        action->setCheckable(true);
        action->setChecked(state.period == period);
        action->setObjectName(QStringLiteral("journal.filters.period.") + rawText(period));
        periods->addAction(action);
        connect(action, &QAction::triggered, this, [this, period] {
            m_window.change([period](LibraryWindowState &s, LibraryModel *) { s.period = period; });
        });
    }
    menu->addSeparator();
    for (const bool tags : {true, false}) {
        QMenu *submenu =
            menu->addMenu(symbolIcon(tags ? QStringLiteral("tag") : QStringLiteral("square.stack"),
                                     palette().color(QPalette::Text)),
                          tags ? tr("Tags") : tr("Collections"));
        submenu->setObjectName(tags ? QStringLiteral("journal.filters.tags")
                                    : QStringLiteral("journal.filters.collections"));
        const QStringList labels = tags ? m_window.knownTags() : m_window.knownCollections();
        if (labels.isEmpty())
            submenu->addAction(tr("Aucune note"))->setEnabled(false);
        for (const QString &label : labels) {
            QAction *action = submenu->addAction(nameAsButtonText(label));
            connect(action, &QAction::triggered, this, [this, label, tags] {
                m_window.change([&](LibraryWindowState &s, LibraryModel *model) {
                    if (tags)
                        s.showOrganizationFilter(label, std::nullopt, model);
                    else
                        s.showOrganizationFilter(std::nullopt, label, model);
                });
            });
        }
    }
    if (state.scope != JournalScope::voice && state.offersKnowledge) {
        menu->addSeparator();
        QAction *save = menu->addAction(tr("Enregistrer une vue"));
        save->setObjectName(QStringLiteral("journal.filters.saveView"));
        connect(save, &QAction::triggered, this, &LibraryTimelineView::saveViewRequested);
    }
    if (state.hasActiveFilters()) {
        menu->addSeparator();
        QAction *clear = menu->addAction(tr("Tout effacer"));
        clear->setObjectName(QStringLiteral("journal.filters.clearAll"));
        connect(clear, &QAction::triggered, this, [this] {
            m_window.change(
                [](LibraryWindowState &s, LibraryModel *model) { s.clearFilters(model); });
        });
    }
}

void LibraryTimelineView::clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

void LibraryTimelineView::rebuildFilterBar()
{
    const LibraryWindowState &state = m_window.state();
    const bool active = state.hasActiveFilters();
    m_filterBar->setVisible(active);
    clearLayout(m_filterLayout);
    if (!active)
        return;
    const auto add = [this](const QString &symbol, const QString &text,
                            std::function<void(LibraryWindowState &)> remove) {
        QToolButton *button = chip(symbol, text, m_filterBar);
        connect(button, &QToolButton::clicked, this, [this, remove] {
            m_window.change([&](LibraryWindowState &s, LibraryModel *) { remove(s); });
        });
        m_filterLayout->addWidget(button);
    };
    if (state.selectedNoteTag)
        add(QStringLiteral("tag"), *state.selectedNoteTag,
            [](LibraryWindowState &s) { s.selectedNoteTag.reset(); });
    if (state.selectedCollection)
        add(QStringLiteral("square.stack"), *state.selectedCollection,
            [](LibraryWindowState &s) { s.selectedCollection.reset(); });
    if (state.scope != JournalScope::all)
        add(QStringLiteral("doc.text"),
            state.scope == JournalScope::voice ? tr("Voix") : tr("Écrits"),
            [](LibraryWindowState &s) { s.scope = JournalScope::all; });
    if (state.period != JournalPeriod::all)
        add(QStringLiteral("calendar"), periodLabel(state.period),
            [](LibraryWindowState &s) { s.period = JournalPeriod::all; });
    auto *clear = new QToolButton(m_filterBar);
    clear->setText(tr("Tout effacer"));
    clear->setObjectName(QStringLiteral("journal.filters.clear"));
    clear->setMinimumHeight(24);
    applyJournalFont(clear, AppTextStyle::caption);
    connect(clear, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &s, LibraryModel *model) { s.clearFilters(model); });
    });
    m_filterLayout->addWidget(clear);
}

QWidget *LibraryTimelineView::takePagesHeader()
{
    layout()->removeWidget(m_pagesHeader);
    return m_pagesHeader;
}

void LibraryTimelineView::rebuildPagesHeader()
{
    const LibraryWindowState &state = m_window.state();
    const bool pages = state.workspaceSection == WorkspaceSection::pages;
    m_pagesHeader->setVisible(pages && !state.calendarDestination);
    // A drag over the "Pages" crumb changes the window's state: the crumb under it stays.
    QStringList key{pages ? QStringLiteral("pages") : QString()};
    if (pages) {
        for (const QUuid &id : state.selectedFolders)
            key << id.toString() << state.pageText(id);
    }
    if (m_pagesHeaderKey == key)
        return;
    m_pagesHeaderKey = key;
    clearLayout(m_breadcrumbLayout);
    if (!pages)
        return;
    if (state.selectedFolders.isEmpty()) {
        auto *hint = new QLabel(tr("Classez vos documents en dossiers."), m_pagesHeader);
        hint->setTextFormat(Qt::PlainText);
        hint->setObjectName(QStringLiteral("journal.pages.hint"));
        applyJournalFont(hint, AppTextStyle::caption);
        setJournalColor(hint, QPalette::WindowText, JournalColor::secondaryText);
        m_breadcrumbLayout->addWidget(hint);
    } else {
        auto *root = new QToolButton(m_pagesHeader);
        root->setText(tr("Pages"));
        root->setAutoRaise(true);
        root->setObjectName(QStringLiteral("journal.pages.breadcrumb.root"));
        connect(root, &QToolButton::clicked, this, [this] {
            m_window.change([](LibraryWindowState &s, LibraryModel *model) {
                s.selectSection(WorkspaceSection::pages, {}, model);
            });
        });
        // A page dropped on "Pages" moves to the top level.
        new JournalDropArea(root, m_window.drops().folderDropDelegate({}));
        m_breadcrumbLayout->addWidget(root);
        for (qsizetype i = 0; i < state.selectedFolders.size(); ++i) {
            auto *chevron = new QLabel(QStringLiteral("›"), m_pagesHeader);
            m_breadcrumbLayout->addWidget(chevron);
            auto *level = new QToolButton(m_pagesHeader);
            // Folder names are shown as typed: a tool button never reads markup, and an '&' in
            // the name is no mnemonic.
            const QString name = state.pageText(state.selectedFolders[i]);
            level->setText(nameAsButtonText(name));
            level->setAccessibleName(name);
            level->setAutoRaise(true);
            level->setObjectName(QStringLiteral("journal.pages.breadcrumb.level"));
            connect(level, &QToolButton::clicked, this, [this, i] {
                m_window.change([i](LibraryWindowState &s, LibraryModel *model) {
                    s.selectBreadcrumbLevel(i, model);
                });
            });
            m_breadcrumbLayout->addWidget(level);
        }
    }
    m_breadcrumbLayout->addStretch();
    auto *newPage = new QToolButton(m_pagesHeader);
    newPage->setObjectName(QStringLiteral("journal.page.new"));
    newPage->setIcon(symbolIcon(QStringLiteral("square.and.pencil"), JournalColor::accent));
    newPage->setToolTip(tr("Nouvelle page"));
    newPage->setAccessibleName(tr("Nouvelle page"));
    newPage->setFixedSize(symbolSize(22), symbolSize(22));
    applySymbolSize(newPage, 16);
    newPage->setAutoRaise(true);
    connect(newPage, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &s, LibraryModel *) {
            s.composeEntry(true, std::nullopt, std::nullopt, std::nullopt);
        });
    });
    auto *newFolder = new QToolButton(m_pagesHeader);
    newFolder->setObjectName(QStringLiteral("journal.pages.folder.new"));
    newFolder->setIcon(symbolIcon(QStringLiteral("folder.badge.plus"), JournalColor::accent));
    newFolder->setToolTip(tr("Nouveau dossier"));
    newFolder->setAccessibleName(tr("Nouveau dossier"));
    newFolder->setFixedSize(symbolSize(22), symbolSize(22));
    applySymbolSize(newFolder, 16);
    newFolder->setAutoRaise(true);
    connect(newFolder, &QToolButton::clicked, this, [this] {
        m_window.change(
            [](LibraryWindowState &s, LibraryModel *) { s.beginNewFolder(s.selectedFolders); });
    });
    m_breadcrumbLayout->addWidget(newPage);
    m_breadcrumbLayout->addWidget(newFolder);
}

void LibraryTimelineView::refresh()
{
    const LibraryWindowState &state = m_window.state();
    if (state.searching != m_wasSearching) {
        m_wasSearching = state.searching;
        if (state.searching) {
            m_window.change([](LibraryWindowState &s, LibraryModel *model) {
                s.searchPresentationChanged(model);
            });
            return; // the change above refreshes again
        }
    }
    m_search->setVisible(state.searching);
    if (state.searchFocusRequest != m_searchFocus) {
        m_searchFocus = state.searchFocusRequest;
        if (state.searching) {
            m_search->setFocus(Qt::ShortcutFocusReason);
            m_search->selectAll();
        }
    }
    if (LibraryModel *model = m_window.model(); model && m_search->text() != model->searchText())
        m_search->setText(model->searchText());
    m_agendaHeader->setVisible(state.workspaceSection == WorkspaceSection::journal);
    if (m_dayAgenda)
        m_dayAgenda->setVisible(state.workspaceSection == WorkspaceSection::journal);
    rebuildFilterBar();
    rebuildPagesHeader();
    m_model->rebuild(state, m_window.listInputs(), m_window.noteSearch());
    settleScrollBar();
    // What memo rows show of the player and the backup is no part of the rows: they are drawn
    // again even when no row changed.
    m_list->viewport()->update();
    placeEmptyTagNotice();
}

void LibraryTimelineView::settleScrollBar()
{
    // No row is shorter than this at any text size.
    constexpr qint64 shortestRow = 16;
    // The rows' heights follow their width: a bar that appears once they are measured narrows
    // them, and thousands of rows would be measured again. A list longer than the screen at its
    // shortest shows the bar from the start; a shorter one leaves it to the list.
    const QScreen *screen = m_list->screen();
    const int tallest =
        std::max(m_list->viewport()->height(), screen ? screen->geometry().height() : 0);
    const Qt::ScrollBarPolicy policy =
        m_model->rowCount() * shortestRow > tallest ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (m_list->verticalScrollBarPolicy() != policy)
        m_list->setVerticalScrollBarPolicy(policy);
}

void LibraryTimelineView::placeEmptyTagNotice()
{
    if (!m_model->showsEmptyTagNotice()) {
        m_emptyTag->hide();
        return;
    }
    m_emptyTagSymbol->setPixmap(symbolPixmap(
        QStringLiteral("tag"), 32, journalColor(JournalColor::secondaryText), devicePixelRatioF()));
    m_emptyTagTitle->setFont(AppDisplay::shared().font(AppTextStyle::title2, QFont::DemiBold));
    m_emptyTagTitle->setText(tr("Aucun souvenir pour ce tag"));
    m_emptyTagText->setFont(AppDisplay::shared().font(AppTextStyle::body));
    m_emptyTagText->setStyleSheet(
        QStringLiteral("color: %1;").arg(journalColor(JournalColor::secondaryText).name()));
    m_emptyTagText->setText(tr("Cliquez de nouveau sur le tag pour tout afficher."));
    const QRect area = m_list->viewport()->geometry();
    const int width = std::min(area.width(), 420);
    const int height = std::min(area.height(), m_emptyTag->heightForWidth(width) > 0
                                                   ? m_emptyTag->heightForWidth(width)
                                                   : m_emptyTag->sizeHint().height());
    m_emptyTag->setGeometry(area.x() + (area.width() - width) / 2,
                            area.y() + (area.height() - height) / 2, width, height);
    m_emptyTag->show();
    m_emptyTag->raise();
}

} // namespace brivalen
