/*
 * Shows a WarningRow with and without a dismiss action and checks what a user sees, clicks and
 * hears. The child widgets are reached by object name, so renaming them in the row breaks these
 * tests. The fixture resets the shared shell state before each test.
 */
#include "app/kit/WarningRow.h"

#include "tests/app/shell/ShellTestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class WarningRowTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
};

TEST_F(WarningRowTest, RowWithoutActionHasNoButtonAndIsReadAsAWarning)
{
    WarningRow row(QStringLiteral("2 fichier(s) de métadonnées sont illisibles."));
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));

    EXPECT_EQ(row.findChild<QPushButton *>(QStringLiteral("warningRow.dismiss")), nullptr);
    auto *text = row.findChild<QLabel *>(QStringLiteral("warningRow.message"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("2 fichier(s) de métadonnées sont illisibles."));
    // The accessible name is the visible message with "Attention. " in front, so the spoken text
    // carries the warning that the label itself does not spell out.
    EXPECT_EQ(text->accessibleName(),
              QStringLiteral("Attention. 2 fichier(s) de métadonnées sont illisibles."));
    EXPECT_FALSE(row.isDismissible());
}

TEST_F(WarningRowTest, FermerRunsTheDismissAction)
{
    int dismissed = 0;
    // Passing a callback is what makes the row dismissible and gives it a button.
    WarningRow row(QStringLiteral("Suppression impossible : disque plein"), [&] { ++dismissed; });
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));

    auto *button = row.findChild<QPushButton *>(QStringLiteral("warningRow.dismiss"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Fermer"));
    EXPECT_GE(button->minimumWidth(), 44);
    EXPECT_GE(button->minimumHeight(), 44);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(WarningRowTest, LongAndMarkupLikeMessagesAreShownVerbatim)
{
    const QString message = QStringLiteral("<b>pas du gras</b> & ") + QString(5000, QChar(0x4E2D));
    WarningRow row(message);
    row.resize(300, 10);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto *text = row.findChild<QLabel *>(QStringLiteral("warningRow.message"));
    EXPECT_EQ(text->text(), message);
    // Plain text format keeps Qt from reading the <b> tags as markup, so they appear as typed.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);

    row.setMessage(QStringLiteral("Autre"));
    // Changing the message must also rebuild the accessible name, not just the label's text.
    EXPECT_EQ(text->accessibleName(), QStringLiteral("Attention. Autre"));
}

} // namespace
} // namespace brivalen
