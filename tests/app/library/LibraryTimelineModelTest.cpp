/*
 * Builds one timeline model again and again from memos and a page that change between builds, and
 * checks which Qt model signals each build sends. The fixture holds the inputs: a step edits them
 * in place and the next build is handed them as they now stand, so the model has to find the
 * difference itself. Its rows are then compared with those of a second model built once from the
 * same inputs. The signal spies are set up after the first build, or that build's own signals
 * would be counted.
 */
#include "app/library/LibraryTimelineModel.h"

#include "tests/app/library/TimelineFixtures.h"
#include "tests/support/TestDates.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace brivalen {
namespace {

using test::memo;
using test::paris;

// What one build announced.
struct Announced {
    // The counts are signals, not rows: a section heading and its memo inserted side by side
    // arrive in one rowsInserted and count 1.
    qsizetype inserted = 0;
    qsizetype removed = 0;
    qsizetype changed = 0;
    qsizetype laidOut = 0;
    qsizetype reset = 0;
    bool operator==(const Announced &) const = default;
};

// GoogleTest prints values with this operator when an expectation fails; it sits in the namespace
// of Announced so that lookup by argument finds it.
std::ostream &operator<<(std::ostream &out, const Announced &a)
{
    return out << "inserted " << a.inserted << ", removed " << a.removed << ", changed "
               << a.changed << ", laid out " << a.laidOut << ", reset " << a.reset;
}

class LibraryTimelineModelTest : public ::testing::Test {
protected:
    // Newest first, the memos run from noon on 7 March 2025 (number 1, two days before 9 March) to
    // 19 December 2024 (number 40, eighty days before). The page of 20 February falls between the
    // memos of 21 and 19 February.
    LibraryTimelineModelTest()
        : m_fixture(paris(2025, 3, 10, 13))
    {
        // Forty memos over three months, a page among them.
        for (int number = 1; number <= 40; ++number)
            m_memos.append(memo(paris(2025, 3, 9, 12).addDays(-2 * number), number,
                                QStringLiteral("Mémo %1").arg(number)));
        JournalSummary page = test::page(1, QStringLiteral("Liste de courses"));
        page.createdAt = paris(2025, 2, 20, 9);
        m_fixture.state.journalSummaries = {page};
    }

    TimelineListInputs inputs() const
    {
        TimelineListInputs made;
        made.modelExists = true;
        made.modelLoading = false;
        made.memos.filteredMemos = m_memos;
        return made;
    }

    void build(LibraryTimelineModel &model) const { model.rebuild(m_fixture.state, inputs(), {}); }

    // Writes each row as kind, item ID, title and detail, so that two models compare as plain
    // lists. The size of the list so far is the index of the row being written, because the
    // argument is evaluated before the append.
    static QStringList identities(const LibraryTimelineModel &model)
    {
        QStringList made;
        for (const LibraryTimelineModel::Row &row : model.rows())
            made.append(QString::number(int(row.kind)) + QLatin1Char(':') + row.itemID + ':' +
                        model.data(model.index(int(made.size())), LibraryTimelineModel::TitleRole)
                            .toString() +
                        ':' +
                        model.data(model.index(int(made.size())), LibraryTimelineModel::DetailRole)
                            .toString());
        return made;
    }

    test::StateFixture m_fixture;
    QList<Memo> m_memos;
};

// The timeline built again after each change of what it shows: each build announces the rows
// inserted, removed and changed, and nothing when nothing changed; changes scattered all over
// the rows are announced as one new layout. Every build ends with the rows a first build makes,
// and a row kept stays the row it was for those who hold it.
TEST_F(LibraryTimelineModelTest, EachBuildAnnouncesWhatChangedAndEndsWithTheRowsOfAFirstBuild)
{
    struct Step {
        const char *name;
        std::function<void()> change;
        // Counts a step leaves out are zero, so naming one also requires that none of the other
        // signals was sent.
        Announced announced;
    };
    const QList<Step> steps{
        {"the same again", [] {}, {}},
        {"a memo renamed",
         [&] { m_memos[10].metadata.title = QStringLiteral("Gare de Lyon"); },
         {.changed = 1}},
        {"a memo recorded after all the others",
         [&] { m_memos.prepend(memo(paris(2025, 3, 10, 9), 100, QStringLiteral("Ce matin"))); },
         {.inserted = 1}},
        {"a memo of the next month, with its section",
         [&] { m_memos.prepend(memo(paris(2025, 4, 2, 9), 101, QStringLiteral("Avril"))); },
         {.inserted = 1}},
        {"two memos gone",
         [&] {
             // The later position goes first: taking out 5 first would move the memo at 30 to 29.
             // The two rows are apart, so two removals are announced.
             m_memos.removeAt(30);
             m_memos.removeAt(5);
         },
         {.removed = 2}},
        {"the page edited",
         [&] { m_fixture.state.journalSummaries[0].text = QStringLiteral("Liste de Noël"); },
         {.changed = 1}},
        {"a memo between each two",
         [&] {
             QList<Memo> between;
             for (qsizetype i = 0; i < m_memos.size(); ++i) {
                 between.append(m_memos[i]);
                 between.append(memo(m_memos[i].metadata.createdAt.addSecs(-3600), int(200 + i),
                                     QStringLiteral("Entre %1").arg(i)));
             }
             m_memos = between;
         },
         {.laidOut = 1}},
        {"every other memo gone",
         [&] {
             // Keeping the even positions drops exactly the memos the step before put in, and
             // brings 80 memos back to 40.
             QList<Memo> kept;
             for (qsizetype i = 0; i < m_memos.size(); i += 2)
                 kept.append(m_memos[i]);
             m_memos = kept;
         },
         {.laidOut = 1}},
    };

    LibraryTimelineModel model;
    // Fatal stops the run as soon as a signal or an index breaks the rules of Qt item models,
    // which the counts below would not show.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    build(model);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Rows held near the top and at the end of the list.
        QList<std::pair<QPersistentModelIndex, QString>> held;
        for (const Memo &memo : {m_memos.at(1), m_memos.last()}) {
            const QString item = QStringLiteral("voice.") + memo.metadata.id.rawValue();
            ASSERT_GE(model.indexOfItem(item), 0);
            held.append({QPersistentModelIndex(model.index(int(model.indexOfItem(item)))), item});
        }
        step.change();

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy laidOut(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        build(model);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Announced{inserted.size(), removed.size(), changed.size(), laidOut.size(),
                             reset.size()}),
                  step.announced);

        LibraryTimelineModel first;
        build(first);
        EXPECT_EQ(identities(model), identities(first));
        for (const auto &[index, item] : held) {
            // A held memo that the step removed has no row left to compare. In the last step this
            // is true of both, since their positions, 1 and 79, are odd.
            if (model.indexOfItem(item) < 0)
                continue;
            ASSERT_TRUE(index.isValid()) << item.toStdString();
            EXPECT_EQ(model.rows().at(index.row()).itemID, item);
        }
    }
}

// Another time zone writes every memo's time anew: every memo and page row says it changed, and
// none is inserted or removed.
TEST_F(LibraryTimelineModelTest, AnotherTimeZoneChangesEveryItemRow)
{
    LibraryTimelineModel model;
    build(model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Noon in Paris is 06:00 in New York on the same day, and the page's 09:00 is 03:00, so no
    // item changes month and the sections keep their rows.
    m_fixture.state.calendar = test::calendarIn("America/New_York");
    build(model);
    EXPECT_EQ(inserted.size() + removed.size(), 0);
    // One dataChanged covers the rows from its first index to its last, both included, so the
    // ranges are spread into single rows; a row announced twice counts once.
    QSet<int> announced;
    for (const QList<QVariant> &signal : changed)
        for (int row = signal.at(0).toModelIndex().row(); row <= signal.at(1).toModelIndex().row();
             ++row)
            announced.insert(row);
    // The check goes both ways: a row with an item must be announced, and a section heading, which
    // has none, must not.
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(announced.contains(row), model.rows().at(row).item.has_value()) << row;
}

} // namespace
} // namespace brivalen
