/*
 * Checks that a real library window at its smallest size still shows its controls and texts whole,
 * at two text sizes. SetUp shrinks the window, then each test opens one surface, waits until its
 * content is there, lets the layout settle and measures actual widgets, rows or scene items
 * against font metrics. The order matters, since geometry read before the settling step could
 * belong to an earlier layout. A last test, on a fixture of its own, changes the text size in a
 * running window and compares icon sizes with the text beside them.
 */
#include "app/calendar/CalendarTimelineView.h"
#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalMarkdownHelp.h"
#include "app/editor/JournalMarkdownToolbar.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/MemoDetailView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeView>

namespace brivalen::test {
namespace {

// At the system's text size and at the largest.
class LibraryMinimumSizeAppTest : public LibraryAppAtTextSizeFixture {
protected:
    // Shrinks the window to its minimum before each test. The resize may not take effect at once,
    // so the size is polled before the layout is left to settle.
    void SetUp() override
    {
        LibraryAppAtTextSizeFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // checked here before the window is used.
        if (HasFatalFailure())
            return;
        m_window->resize(m_window->minimumSize());
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return m_window->size() == m_window->minimumSize();
        })) << m_window->width()
            << "×" << m_window->height();
        settle();
    }

    // Each control shown whole inside the window: not beyond its edges, not cut off by a
    // scrolled or too narrow parent.
    void expectReachable(const QList<QWidget *> &controls)
    {
        // An empty list would let the loop pass without checking anything, for example after a
        // control was renamed.
        ASSERT_FALSE(controls.isEmpty());
        const QRect window = m_window->rect();
        for (QWidget *control : controls) {
            SCOPED_TRACE(control->objectName().isEmpty() ? control->accessibleName().toStdString()
                                                         : control->objectName().toStdString());
            // The control's rectangle in the window's coordinates, so controls from different
            // parents can be compared with the same window rectangle.
            const QRect inWindow(control->mapTo(m_window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.contains(inWindow)) << inWindow.x() << "," << inWindow.y() << " "
                                                   << inWindow.width() << "×" << inWindow.height();
            // visibleRegion() leaves out what a parent clips. A button 40 wide with 10 cut off by
            // its parent has a visible width of 30 and fails, even though its own rectangle may
            // lie inside the window.
            EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect());
        }
    }

    // Collects the descendants of type T, subclasses included, that are not hidden within the
    // window. Hidden controls are left out because they would have no visible region to compare.
    template <typename T> QList<QWidget *> shown(QWidget *root)
    {
        QList<QWidget *> controls;
        for (T *widget : root->findChildren<T *>())
            if (widget->isVisibleTo(m_window))
                controls.append(widget);
        return controls;
    }
};

TEST_P(LibraryMinimumSizeAppTest, TheComposerToolbarIsWholeAtTheWindowsMinimumSize)
{
    model().composeEntry(false);
    JournalComposeView *composer = nullptr;
    // The detail widget is looked up again on each poll, since the composer may not be in the
    // column yet. Waiting for the draft as well avoids measuring the composer before it is ready.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    settle();
    auto *toolbar = composer->findChild<JournalMarkdownToolbar *>();
    ASSERT_TRUE(toolbar);
    // The buttons come from three areas: the Markdown toolbar, the tools and the header. They go
    // into one list so that all are held to the same check.
    QList<QWidget *> controls = shown<QAbstractButton>(toolbar);
    controls += shown<QAbstractButton>(
        composer->findChild<QWidget *>(QStringLiteral("journal.compose.tools")));
    controls += shown<QAbstractButton>(
        composer->findChild<QWidget *>(QStringLiteral("journal.compose.header")));
    expectReachable(controls);
    // The writing column fits: nothing of it lies past a horizontal scroll.
    for (QAbstractScrollArea *area : composer->findChildren<QAbstractScrollArea *>())
        if (area->isVisibleTo(m_window))
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
                << area->objectName().toStdString();
}

TEST_P(LibraryMinimumSizeAppTest, TheMemoPlayerIsWholeAtTheWindowsMinimumSize)
{
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.title = QStringLiteral("Marché du samedi");
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    model().model()->reload();
    model().openMemo(memo);
    MemoDetailView *detail = nullptr;
    // The cast gives null while another widget fills the detail column, so the poll ends when the
    // memo's own view is there.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
        return detail != nullptr;
    }));
    settle();
    auto *play = detail->findChild<QWidget *>(QStringLiteral("memo.play"));
    ASSERT_TRUE(play);
    // The play button's parent holds the rest of the player, so its buttons and labels can be
    // collected from there without naming each one.
    QWidget *player = play->parentWidget();
    // Play, the 15-second steps, the speeds, and the elapsed and total times.
    expectReachable(shown<QAbstractButton>(player) + shown<QLabel>(player));
}

TEST_P(LibraryMinimumSizeAppTest, TheSidebarShowsEveryTitleWholeAtTheWindowsMinimumSize)
{
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    settle();
    // The buttons above and below the rows are as wide as their titles need.
    for (QToolButton *button : sidebar->findChildren<QToolButton *>()) {
        // Buttons showing an icon alone have no title to cut off, so they are skipped.
        if (!button->isVisibleTo(m_window) || button->text().isEmpty())
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    // Every row's title fits its row: on one line, or wrapped over lines the row is tall enough
    // for.
    QTreeView *tree = sidebar->tree();
    // Rows under a collapsed parent have no visual rectangle. Expanding everything, then settling,
    // gives each one a real place to measure.
    tree->expandAll();
    settle();
    const QAbstractItemModel *rows = tree->model();
    // Walks the whole tree, children before their parent's own check. It is a std::function so
    // that the lambda can call itself by name.
    std::function<void(const QModelIndex &)> check = [&](const QModelIndex &parent) {
        for (int row = 0; row < rows->rowCount(parent); ++row) {
            const QModelIndex index = rows->index(row, 0, parent);
            check(index);
            const QString title = index.data(Qt::DisplayRole).toString();
            // Hint rows are left out of the title check, as are rows with no text.
            if (title.isEmpty() || index.data(LibrarySidebarModel::HintRole).toBool())
                continue;
            SCOPED_TRACE(title.toStdString());
            const QRect place = tree->visualRect(index);
            const int iconWidth =
                index.data(Qt::DecorationRole).value<QIcon>().isNull() ? 0 : 16 + 6;
            // The width left for the title: the viewport less the indentation, the icon with its
            // gap (22, or 0 without an icon) and a margin of 8. With a viewport of 240 and a row
            // starting at 20, an icon row has 240 - 20 - 22 - 8 = 190.
            const int room = tree->viewport()->width() - place.left() - iconWidth - 8;
            const QFontMetrics metrics(tree->font());
            // The title fits on one line, so there is no wrapping to measure.
            if (metrics.horizontalAdvance(title) <= room)
                continue;
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, title);
            // Word wrapping does not break inside a word. One word wider than the room makes the
            // wrapped rectangle wider than asked, which this catches; the height check alone would
            // miss it.
            EXPECT_LE(wrapped.width(), room);
            EXPECT_GE(place.height(), wrapped.height());
        }
    };
    check(QModelIndex());
}

TEST_P(LibraryMinimumSizeAppTest, ARecentEntrysDateAndVersionAreWholeInTheSidebar)
{
    const JournalEntryFile entry = write(JournalDocument::Kind::journal, QStringLiteral("Marché"));
    // Two devices edited the same revision: each version's row says which it is.
    for (const QString &place : {QStringLiteral("Paris"), QStringLiteral("Lyon")}) {
        JournalEntryContent content;
        content.text = QStringLiteral("Marché");
        content.place = JournalPlace{place, std::nullopt, std::nullopt};
        // Both passes use the same entry value, not the result of the first update, which is what
        // makes the second a competing version. The places differ so that the two contents differ.
        store().updateEntry(entry, content, m_app->environment().clock()->now());
    }
    model().model()->reload();
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    const LibrarySidebarModel &rows = sidebar->sidebarModel();
    // Persistent indexes follow their rows if the model changes between the poll and the
    // measuring. The list is cleared at the start of each poll, so rows found twice are not
    // counted twice.
    QList<QPersistentModelIndex> recent;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        recent.clear();
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < rows.rowCount(parent); ++row) {
                const QModelIndex index = rows.index(row, 0, parent);
                // Keeps the rows that are marked as recent and whose date text names a version.
                // Two are expected, one for each update above.
                if (index.data(LibrarySidebarModel::RecentRole).isValid() &&
                    index.data(LibrarySidebarModel::DateRole)
                        .toString()
                        .contains(QStringLiteral("Version")))
                    recent.append(index);
                walk(index);
            }
        };
        walk({});
        return recent.size() == 2;
    }));
    settle();
    QTreeView *tree = sidebar->tree();
    const QFont caption = AppDisplay::shared().font(AppTextStyle::caption);
    for (const QPersistentModelIndex &index : recent) {
        const QString date = index.data(LibrarySidebarModel::DateRole).toString();
        SCOPED_TRACE(date.toStdString());
        const QRect place = tree->visualRect(index);
        // The room for the caption: the viewport less the row's start, the icon, a gap of 6 and a
        // margin of 8.
        const int room =
            tree->viewport()->width() - place.left() - tree->iconSize().width() - 6 - 8;
        const QStringList lines = lineLimitedLines(date, caption, room, 2);
        // The text is laid out on two lines at most. If it needed more, the shortened lines would
        // no longer join back into the full date.
        EXPECT_EQ(lines.join(QLatin1Char(' ')), date);
        // The row holds one title line in the tree's font plus the caption lines. With line
        // spacings of 18 and 14 and a date on two lines, it needs 18 + 2 * 14 = 46.
        EXPECT_GE(place.height(), QFontMetrics(tree->font()).lineSpacing() +
                                      int(lines.size()) * QFontMetrics(caption).lineSpacing());
    }
}

TEST_P(LibraryMinimumSizeAppTest, TheCalendarsWeekTitleIsWholeAtTheWindowsMinimumSize)
{
    clickSidebar(SidebarItem::calendar());
    auto *week =
        m_window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week"));
    ASSERT_TRUE(week);
    week->click();
    settle();
    auto *title = m_window->findChild<QToolButton *>(QStringLiteral("calendar.overview.title"));
    ASSERT_TRUE(title);
    // A tool button narrower than its size hint cuts its text, which the visible region cannot
    // show since the button itself is whole; so the width is checked as well as the reach.
    EXPECT_GE(title->width(), title->sizeHint().width()) << title->text().toStdString();
    expectReachable({title});

    // Each day's title in its column, on a second line where the column is narrow.
    auto *header = m_window->findChild<QGraphicsView *>(QStringLiteral("calendar.timeline.header"));
    ASSERT_TRUE(header);
    int titles = 0;
    for (QGraphicsItem *item : header->scene()->items()) {
        // Scene items are not necessarily QObjects, so the type is tested first and the object
        // name, which tells the day titles from other text buttons, after it.
        auto *day = dynamic_cast<CalendarTextButtonItem *>(item);
        if (!day || day->objectName() != QLatin1String("calendar.timeline.title"))
            continue;
        ++titles;
        SCOPED_TRACE(day->text().toStdString());
        // The title may be split over lines, but a shortened one would not join back into the full
        // text.
        EXPECT_EQ(day->shownLines().join(QLatin1Char(' ')), day->text());
    }
    // Seven days in the week view. The count also keeps the loop from passing when no title was
    // found at all.
    EXPECT_EQ(titles, 7);
}

TEST_P(LibraryMinimumSizeAppTest, TheHomeListsRowsAreTallEnoughForTheirTexts)
{
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.title = QStringLiteral("Marché du samedi");
    m_app->environment().store().insert(audio, metadata);
    model().model()->reload();
    auto *list = view().findChild<QListView *>(QStringLiteral("journal.timeline.list"));
    ASSERT_TRUE(list);
    // The height of one line in a given text style at the text size now in force, so the expected
    // heights grow with the parameter.
    const auto lines = [](AppTextStyle style) {
        return QFontMetrics(AppDisplay::shared().font(style)).height();
    };
    // A header's title with its top margin; a memo's card holds its title and its detail, each
    // in half of the card's text area, inside the card's padding and the gap between cards.
    const int header = lines(AppTextStyle::headline) + 6;
    const int memo =
        2 * std::max(lines(AppTextStyle::body), lines(AppTextStyle::caption)) + 28 + 14;
    bool sawHeader = false;
    bool sawMemo = false;
    // Polls until the list holds both kinds of row. Otherwise the loop below could run over a list
    // that lacks one of them and leave its height untested.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QAbstractItemModel *rows = list->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const auto kind = LibraryTimelineModel::RowKind(
                rows->index(row, 0).data(LibraryTimelineModel::KindRole).toInt());
            sawHeader |= kind == LibraryTimelineModel::RowKind::sectionHeader;
            sawMemo |= kind == LibraryTimelineModel::RowKind::memo;
        }
        return sawHeader && sawMemo;
    }));
    settle();
    const QAbstractItemModel *rows = list->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        const auto kind =
            LibraryTimelineModel::RowKind(index.data(LibraryTimelineModel::KindRole).toInt());
        SCOPED_TRACE(index.data(LibraryTimelineModel::TitleRole).toString().toStdString());
        const int height = list->visualRect(index).height();
        if (kind == LibraryTimelineModel::RowKind::sectionHeader) {
            // Wrapped where the column is narrower than the title.
            const QFont headline = AppDisplay::shared().font(AppTextStyle::headline);
            // The header's text width: the viewport less 12 on each side and another 6. A viewport
            // of 300 leaves 270.
            const int room = list->viewport()->width() - 2 * 12 - 6;
            const QRect wrapped = QFontMetrics(headline).boundingRect(
                QRect(0, 0, room, 10000), Qt::TextWordWrap,
                index.data(LibraryTimelineModel::TitleRole).toString());
            EXPECT_LE(wrapped.width(), room);
            // At least one line plus the margin, and more when the title wraps.
            EXPECT_GE(height, std::max(header, wrapped.height() + 6));
        } else if (kind == LibraryTimelineModel::RowKind::memo)
            EXPECT_GE(height, memo);
    }
}

// Uses two long titles, one of a memo and one of a journal entry, and checks the same rows at two
// column widths. Row heights must follow the width in both directions, not just at the first
// layout.
TEST_P(LibraryMinimumSizeAppTest, TheHomeListsTitlesWrapWholeInRowsTallEnoughForThem)
{
    const QString memoTitle = QStringLiteral("Marché de Noël sur la place avec les enfants");
    const QString pageTitle = QStringLiteral("Promenade au bord du lac avant la pluie");
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.title = memoTitle;
    m_app->environment().store().insert(audio, metadata);
    // The page's title is the first line of its text; the paragraph after the blank line gives the
    // card something else to show.
    write(JournalDocument::Kind::journal, pageTitle + QStringLiteral("\n\nDu vin chaud."));
    reloadJournal(1);
    auto *list = view().findChild<QListView *>(QStringLiteral("journal.timeline.list"));
    ASSERT_TRUE(list);
    auto *delegate = qobject_cast<LibraryTimelineDelegate *>(list->itemDelegate());
    ASSERT_TRUE(delegate);
    QStringList seen;
    // The memo and the page may reach the list at different moments, so the poll waits for both
    // titles. Without that, the check below would skip a missing row in silence.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        seen.clear();
        for (int row = 0; row < list->model()->rowCount(); ++row)
            seen.append(
                list->model()->index(row, 0).data(LibraryTimelineModel::TitleRole).toString());
        return seen.contains(memoTitle) && seen.contains(pageTitle);
    }));
    const int bodyLine = QFontMetrics(AppDisplay::shared().font(AppTextStyle::body)).lineSpacing();
    // Each card's lines at the column's width, in a row of their height.
    const auto check = [&](bool wrapped) {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QString title = index.data(LibraryTimelineModel::TitleRole).toString();
            if (title != memoTitle && title != pageTitle)
                continue;
            SCOPED_TRACE(title.toStdString() + (wrapped ? " (narrow)" : " (wide)"));
            const QRect rect = list->visualRect(index);
            // Asks the delegate how it splits the text for the row's real rectangle, so the lines
            // compared are those for the current width.
            const LibraryTimelineDelegate::CardLines lines = delegate->cardLines(rect, index);
            // Several lines are demanded at the narrow width only. At the wide one the title may
            // take one line or more, as long as it is whole.
            if (wrapped)
                EXPECT_GT(lines.title.size(), 1);
            EXPECT_EQ(lines.title.join(QLatin1Char(' ')), title);
            EXPECT_FALSE(lines.detail.join(QString()).contains(QStringLiteral("…")));
            // The row must be exactly as high as its lines ask for: a height kept from the
            // previous width would differ. The next check sets a floor of its own: two title lines
            // of 20 need at least 40 + 28 + 14 = 82.
            EXPECT_EQ(rect.height(), lines.height);
            EXPECT_GE(rect.height(), int(lines.title.size()) * bodyLine + 28 + 14);
        }
    };
    settle();
    // Too long for one line of the column at the window's smallest: on several, whole.
    check(true);
    // A wider column lays the rows out again at its width.
    const int narrow = list->viewport()->width();
    // The extra 700 is shared among the window's columns, so the poll asks for just over 100 more
    // in the list. Comparing with the width measured before proves that the column really grew.
    m_window->resize(m_window->minimumSize() + QSize(700, 0));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return list->viewport()->width() > narrow + 100; }))
        << list->viewport()->width();
    settle();
    check(false);
}

// Runs each TEST_P above twice, once for each text size. The string is the parameter the fixture
// receives.
INSTANTIATE_TEST_SUITE_P(TextSizes, LibraryMinimumSizeAppTest,
                         ::testing::Values("system", "accessible"));

using LibrarySymbolSizeAppTest = LibraryAppFixture;

// Compares each icon with its text before and after the text size changes in a window that is
// already open, so sizes fixed once at creation would fail.
TEST_F(LibrarySymbolSizeAppTest, SymbolsBesideTextGrowWithTheTextSize)
{
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    const QList<QWidget *> controls{
        sidebar->tree(), sidebar->findChild<QToolButton *>(QStringLiteral("journal.sidebar.trash")),
        m_window->findChild<QToolButton *>(QStringLiteral("journal.filters")),
        m_window->findChild<QToolButton *>(QStringLiteral("journal.more"))};
    // Each symbol's side against the height of the text beside it.
    const auto proportions = [&] {
        // Handles pending events first, so that layout and font changes posted by the new setting
        // are applied before anything is measured.
        QCoreApplication::processEvents();
        QList<double> measured;
        for (QWidget *control : controls) {
            // Tree views and tool buttons share no base class with an icon size, but both expose
            // it as a Qt property, so one lookup by name serves them all.
            const QVariant icon = control->property("iconSize");
            measured.append(icon.toSize().height() / double(control->fontMetrics().height()));
        }
        return measured;
    };
    // Checked before the first measurement, which dereferences each control: a name that is not
    // found gives a null pointer.
    for (QWidget *control : controls)
        ASSERT_TRUE(control && control->property("iconSize").isValid());
    const QList<double> system = proportions();
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QLatin1String("accessible"));
    const QList<double> largest = proportions();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->objectName().toStdString());
        // The icon may lose up to a fifth of its proportion to the text, which leaves room for
        // rounding. An icon of 16 beside text of 20 gives 0.8; with text of 40 the ratio must stay
        // above 0.64, so an icon of 26 passes, while one left at 16 gives 0.4 and fails.
        EXPECT_GT(largest[i], 0.8 * system[i]) << largest[i] << " against " << system[i];
    }
}

} // namespace
} // namespace brivalen::test
