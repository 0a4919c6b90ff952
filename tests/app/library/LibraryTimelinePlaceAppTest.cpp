// Where the timeline stays when the vault is read again under a user scrolled far down it.
#include "app/services/AppPreferences.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QListView>
#include <QScrollBar>

namespace brivalen {
namespace {

class LibraryTimelinePlaceAppTest : public test::LibraryAppFixture {
protected:
    QListView *list() { return view().columns()->timeline()->list(); }
    const LibraryTimelineModel &rows() { return view().columns()->timeline()->listModel(); }

    Memo addMemo(const QDateTime &createdAt, int number, const QString &title = {})
    {
        const QString audio = m_root.filePath(QStringLiteral("memo%1.m4a").arg(number));
        test::writeFile(audio, QByteArray(1000, 'a'));
        MemoMetadata metadata = test::sampleMetadata(createdAt, number);
        if (!title.isEmpty())
            metadata.title = title;
        return m_app->environment().store().insert(audio, metadata);
    }

    // The timeline's item shown at a height of the list's viewport, with the top of its row.
    std::pair<std::string, int> itemAt(int y)
    {
        const QModelIndex index = list()->indexAt(QPoint(list()->viewport()->width() / 2, y));
        if (!index.isValid())
            return {};
        return {rows().rows().at(index.row()).itemID.toStdString(),
                list()->visualRect(index).top()};
    }

    std::string selectedItem()
    {
        const QModelIndexList selected = list()->selectionModel()->selectedIndexes();
        return selected.size() == 1 ? rows().rows().at(selected.first().row()).itemID.toStdString()
                                    : std::string();
    }

    // The memo and page rows on the screen that the list does not give the room of their cards:
    // a row's rectangle takes its height from its card, and its top from the layout.
    std::string rowsOnScreenOfAnotherHeight()
    {
        QStringList wrong;
        LibraryTimelineDelegate *delegate = view().columns()->timeline()->delegate();
        const QModelIndex top = list()->indexAt(QPoint(1, 0));
        for (int row = top.row(); top.isValid() && row + 1 < rows().rowCount(); ++row) {
            const QModelIndex index = rows().index(row);
            const QRect rect = list()->visualRect(index);
            if (rect.top() >= list()->viewport()->height())
                break;
            const int room = list()->visualRect(rows().index(row + 1)).top() - rect.top();
            if (rows().rows().at(row).item && delegate->cardLines(rect, index).height != room)
                wrong.append(rows().rows().at(row).itemID);
        }
        return wrong.join(QStringLiteral(", ")).toStdString();
    }

    // Lets every reading and layout in flight arrive, and the cards a layout left to measure be
    // measured over the next turns of the event loop, a few at each.
    void settle()
    {
        LibraryAppFixture::settle();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }
};

// Memos of two lines are read again with two memos recorded elsewhere above all the others, one
// renamed onto one line and one trashed above the rows on screen, and one older than all and one
// trashed below them; then with a hundred and fifty new memos between the others; then every
// card is measured again for the largest text: the row at the top of the list stays where it
// was, so does the selection, and the rows on the screen are as high as their cards. A list laid
// out again from its first row (reset, or laid out in batches) moves them.
TEST_F(LibraryTimelinePlaceAppTest, RowsReadAgainAboveAndBelowLeaveTheRowsOnScreenInPlace)
{
    const QDateTime latest = QDateTime::currentDateTimeUtc().addDays(-1);
    const QString longTitle = QStringLiteral("Un titre assez long pour prendre deux lignes dans "
                                             "la carte du mémo, et même davantage quand la "
                                             "colonne est étroite");
    QList<Memo> memos;
    for (int number = 1; number <= 700; ++number)
        memos.append(addMemo(latest.addSecs(-3600 * number), number, longTitle));
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 700; }));
    settle();

    // The user scrolls down to the six hundredth memo and picks the row on screen below it.
    QScrollBar *bar = list()->verticalScrollBar();
    const QModelIndex target = rows().index(
        int(rows().indexOfItem(QStringLiteral("voice.") + memos.at(599).metadata.id.rawValue())));
    ASSERT_TRUE(target.isValid());
    bar->setValue(bar->value() + list()->visualRect(target).top() - 37);
    settle();
    const QModelIndex below =
        list()->indexAt(QPoint(list()->viewport()->width() / 2, list()->viewport()->height() / 2));
    ASSERT_TRUE(below.isValid());
    const std::string selected = rows().rows().at(below.row()).itemID.toStdString();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(below).center());
    settle();
    EXPECT_EQ(selectedItem(), selected);
    const std::pair<std::string, int> top = itemAt(0);
    ASSERT_FALSE(top.first.empty());
    ASSERT_GT(bar->value(), 0);

    // Above the rows on screen; then below them.
    addMemo(latest.addSecs(600), 1000);
    addMemo(latest.addSecs(1200), 1002);
    MemoMetadata renamed = memos.at(20).metadata;
    renamed.title = QStringLiteral("Court");
    m_app->environment().store().update(renamed);
    m_app->environment().store().trash(memos.at(40), QDateTime::currentDateTimeUtc());
    addMemo(latest.addSecs(-3600 * 1000), 1001);
    m_app->environment().store().trash(memos.at(650), QDateTime::currentDateTimeUtc());
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return model().model()->memos().size() == 701 &&
               rows().indexOfItem(QStringLiteral("voice.") + memos.at(40).metadata.id.rawValue()) <
                   0;
    }));
    settle();

    EXPECT_EQ(itemAt(0), top);
    EXPECT_EQ(selectedItem(), selected);
    EXPECT_EQ(rowsOnScreenOfAnotherHeight(), "");

    // A hundred and fifty memos between the others: more than a layout measures at once.
    for (int number = 2000; number < 2150; ++number)
        addMemo(latest.addSecs(-3600 * (number - 2000) - 1800), number);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 851; }));
    settle();
    EXPECT_EQ(itemAt(0), top);
    EXPECT_EQ(selectedItem(), selected);
    EXPECT_EQ(rowsOnScreenOfAnotherHeight(), "");
    EXPECT_FALSE(view().columns()->timeline()->delegate()->hasEstimates());

    // The largest text: every card is measured again, those on the screen at once, the others
    // over the next turns of the event loop.
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   rawValue(AppTextSize::accessible));
    EXPECT_EQ(itemAt(0).first, top.first);
    EXPECT_EQ(rowsOnScreenOfAnotherHeight(), "");
    EXPECT_TRUE(view().columns()->timeline()->delegate()->hasEstimates());
    settle();
    EXPECT_EQ(itemAt(0).first, top.first);
    EXPECT_EQ(rowsOnScreenOfAnotherHeight(), "");
    EXPECT_FALSE(view().columns()->timeline()->delegate()->hasEstimates());
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   rawValue(AppTextSize::system));
}

} // namespace
} // namespace brivalen
