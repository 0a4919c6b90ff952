#include "app/kit/GrowingTextField.h"

#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(GrowingTextFieldTest, GrowsWithItsTextBetweenItsLimits)
{
    GrowingTextField field(1, 3);
    field.resize(240, field.height());
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const int oneLine = field.height();
    EXPECT_EQ(field.visibleLines(), 1);

    struct Case {
        QString text;
        int lines;
    };
    const QList<Case> cases = {
        {QString(), 1},
        {QStringLiteral("Une ligne"), 1},
        {QStringLiteral("Première\nDeuxième"), 2},
        {QStringLiteral("1\n2\n3"), 3},
        {QStringLiteral("1\n2\n3\n4\n5\n6"), 3},
        {QStringLiteral("Court"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        field.setText(c.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(field.visibleLines(), c.lines);
        EXPECT_EQ(field.text(), c.text);
        if (c.lines == 1)
            EXPECT_EQ(field.height(), oneLine);
        else
            EXPECT_GT(field.height(), oneLine);
    }
    // A long line wraps into more lines as the field narrows.
    field.setText(QString(200, QLatin1Char('m')).replace(QLatin1String("mmmm"), "mmm "));
    QCoreApplication::processEvents();
    EXPECT_EQ(field.visibleLines(), 3);
}

} // namespace
} // namespace brivalen
