#include "app/calendar/CalendarOccurrenceListView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/kit/AppDisplay.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarOccurrenceListViewTest_cases {

using test::at;
using test::event;

CalendarOccurrenceListModel::Row row(const QString &uid, const QString &title,
                                     const QString &source = {},
                                     std::optional<QString> note = std::nullopt)
{
    return {event(uid, at(2024, 3, 6, 9), at(2024, 3, 6, 10)),
            title,
            QStringLiteral("09:00 → 10:00"),
            source,
            QColor(Qt::blue),
            std::move(note)};
}

struct WrapCase {
    QString text;
    int maxLines;
    int lines;
    bool elided;
};

TEST(CalendarEventChipItemTest, WrapsServerTextOnAtMostTheGivenLines)
{
    const QFont font = AppDisplay::shared().font(AppTextStyle::subheadline);
    const QString word = QStringLiteral("réunion ");
    const QList<WrapCase> cases = {
        {QString(), 2, 1, false},
        {QStringLiteral("Court"), 2, 1, false},
        {word.repeated(40), 2, 2, true},
        {word.repeated(40), 1, 1, true},
        {QString(300, u'x'), 0, -1, false}, // no limit: as many lines as it takes
        {QString(u'\u05d0').repeated(200), 2, 2, true},
    };
    for (const WrapCase &c : cases) {
        const QStringList lines =
            CalendarEventChipItem::wrappedLines(c.text, font, 120, c.maxLines);
        if (c.lines > 0)
            EXPECT_EQ(lines.size(), c.lines) << c.text.left(20).toStdString();
        else
            EXPECT_GT(lines.size(), 3);
        EXPECT_EQ(lines.last().endsWith(u'…'), c.elided) << c.text.left(20).toStdString();
        for (const QString &line : lines)
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), 121);
    }
    // Control characters and line breaks of a server text never reach the painter.
    for (const QString &line :
         CalendarEventChipItem::wrappedLines(QStringLiteral("a\x01\nb\u2028c"), font, 500, 0)) {
        EXPECT_FALSE(line.contains(u'\x01'));
        EXPECT_FALSE(line.contains(u'\n'));
    }
}

TEST(CalendarOccurrenceListViewTest, RowsOpenByClickOrReturn)
{
    CalendarOccurrenceListView list({4, 5, 0, 0});
    list.setRows({row("a", "Premier", "Travail"), row("b", "Second")});
    list.resize(320, list.heightForWidth(320));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QStringList opened;
    QObject::connect(&list, &CalendarOccurrenceListView::occurrenceOpened,
                     [&](const CalendarOccurrence &o) { opened.append(*o.object.uid()); });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(1, 0)).center());
    EXPECT_EQ(opened, QStringList{"b"});
    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList{"b", "a"}));
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::AccessibleTextRole), "Premier");
}

TEST(CalendarOccurrenceListViewTest, TakesTheHeightOfItsRowsInItsWidth)
{
    CalendarOccurrenceListView free({4, 5, 0, 0});
    CalendarOccurrenceListView twoLines({3, 2, 2, 44});
    const QString longTitle = QStringLiteral("Conseil de quartier ").repeated(20);
    for (auto *list : {&free, &twoLines})
        list->setRows(
            {row("a", "Court"), row("b", longTitle, "Maison", "Fait partie d'une série.")});
    // A short title takes one line; the minimum height holds.
    EXPECT_GE(twoLines.heightForWidth(600), 44 + 44);
    // Narrower, the long title wraps: without limit it grows, on two lines it stops.
    EXPECT_GT(free.heightForWidth(200), free.heightForWidth(600));
    const int capped = twoLines.heightForWidth(200);
    EXPECT_EQ(twoLines.heightForWidth(120), capped);
    EXPECT_GT(free.heightForWidth(120), free.heightForWidth(200));
}

TEST(CalendarOccurrenceListViewTest, HostileServerTextStaysBounded)
{
    const QString hostile = "<b>gras</b>\\n\x01\u202e" + QString(5000, u'\u05d0');
    CalendarOccurrenceListView list({4, 5, 0, 0});
    list.setRows({row("x", hostile, hostile, hostile)});
    list.resize(300, list.heightForWidth(300));
    EXPECT_LT(list.heightForWidth(300), 2000); // a title of 500 drawn characters at most
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_FALSE(list.grab().isNull());
}

} // namespace CalendarOccurrenceListViewTest_cases
} // namespace brivalen
