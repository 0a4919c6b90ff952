#include "app/library/JournalStatisticsSheet.h"

#include "app/kit/AppDisplay.h"
#include "app/library/JournalOverviewCards.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenCommands.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

class JournalStatisticsSheetTest : public test::LibraryAppFixture {
protected:
    void writePage(const QString &text, const QDateTime &createdAt)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = createdAt;
        fields.text = text;
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        m_app->environment().journalStore().createEntry(fields);
    }

    QString labelText(QWidget *parent, const QString &name)
    {
        auto *label = parent->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }
};

// The menu command and the more menu open the same sheet: the overview tiles with the window's
// figures, then the writing rhythm; "Lieux" closes it and opens the places.
TEST_F(JournalStatisticsSheetTest, TheWindowShowsItsFiguresAndLeadsToThePlaces)
{
    writePage(QStringLiteral("Marché du matin, deux mots"), utc(2025, 3, 1, 8));
    writePage(QStringLiteral("Soir"), utc(2025, 3, 1, 20));
    // Dated ahead: a memory, but no day written on yet.
    writePage(QStringLiteral("Plus tard"), utc(2199, 6, 1, 8));
    MemoMetadata memo = test::sampleMetadata(utc(2025, 3, 2, 8), 3);
    memo.location = MemoLocation::fromDegrees(48.85, 2.35, 12.0);
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    m_app->environment().store().insert(audio, memo);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return model().state().journalSummaries.size() == 3 &&
               model().model()->memos().size() == 1 && model().overviewFigures().count;
    }));

    QAction *command = m_app->menus().action(QStringLiteral("menu.statistics"));
    ASSERT_TRUE(command && command->isEnabled());
    command->trigger();
    EXPECT_TRUE(model().state().showOverview);
    auto *sheet =
        qobject_cast<JournalStatisticsSheet *>(view().presentedSheet(LibraryView::Sheet::overview));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Votre journal"));
    // Three pages and a memo; the past pages share one day, the future one counts no day; eight
    // words; one memo with a place.
    auto *cards = sheet->findChild<JournalOverviewCards *>();
    ASSERT_TRUE(cards);
    EXPECT_EQ(labelText(cards, QStringLiteral("journal.overview.count")), QStringLiteral("4"));
    EXPECT_EQ(labelText(cards, QStringLiteral("journal.overview.days")), QStringLiteral("1"));
    EXPECT_EQ(labelText(cards, QStringLiteral("journal.overview.words")), QStringLiteral("8"));
    EXPECT_EQ(sheet->content().places, 1);
    EXPECT_TRUE(sheet->findChild<QWidget *>(QStringLiteral("journal.statistics.rhythm")));

    auto *places = cards->findChild<QPushButton *>(QStringLiteral("journal.overview.places"));
    ASSERT_TRUE(places);
    QTest::mouseClick(places, Qt::LeftButton);
    EXPECT_FALSE(model().state().showOverview) << "the sheet closes first";
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().state().showPlaces; }));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return view().presentedSheet(LibraryView::Sheet::places); }));
    view().presentedSheet(LibraryView::Sheet::places)->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showPlaces; }));

    // "Fermer" closes the sheet.
    model().setShowOverview(true);
    sheet =
        qobject_cast<JournalStatisticsSheet *>(view().presentedSheet(LibraryView::Sheet::overview));
    ASSERT_TRUE(sheet);
    QPointer<JournalStatisticsSheet> shown(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("journal.statistics.close")),
                      Qt::LeftButton);
    EXPECT_FALSE(model().state().showOverview);
    EXPECT_FALSE(view().presentedSheet(LibraryView::Sheet::overview));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !shown; })) << "the sheet goes away";
}

// A journal the window could not read entirely shows dashes for its three figures, never
// wrong numbers; the places still count.
TEST(JournalStatisticsSheetContentTest, FiguresNotCurrentShowDashesAndNoModelNoTiles)
{
    JournalStatisticsSheet sheet;
    sheet.setContent({true, std::nullopt, std::nullopt, std::nullopt, 2, JournalRhythm{}});
    auto *cards = sheet.findChild<JournalOverviewCards *>();
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->findChild<QLabel *>(QStringLiteral("journal.overview.count"))->text(),
              QStringLiteral("—"));

    sheet.setContent({false, 3, 1, 5, 0, JournalRhythm{2, 4, true}});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet.findChild<JournalOverviewCards *>()) << "no tiles without the library";
    EXPECT_TRUE(sheet.findChild<QWidget *>(QStringLiteral("journal.statistics.rhythm")));
}

} // namespace
} // namespace brivalen

namespace brivalen {
namespace {

// The sheet links to the vault state screen only when it is given one, and shows it in its place
// with the way back to the figures.
TEST(JournalStatisticsVaultLinkTest, TheLinkShowsTheVaultStateInsideTheSheet)
{
    JournalStatisticsSheet plain;
    EXPECT_EQ(plain.findChild<QToolButton *>(QStringLiteral("journal.statistics.vault")), nullptr);

    JournalStatisticsSheet sheet;
    sheet.setVaultOverview([](QWidget *parent) {
        auto *page = new QWidget(parent);
        page->setObjectName(QStringLiteral("test.vaultOverview"));
        return page;
    });
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto *link = sheet.findChild<QToolButton *>(QStringLiteral("journal.statistics.vault"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("État du coffre"));
    // The link takes the text size as the figures around it do, at once.
    for (const char *size : {"accessible", "system"}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        EXPECT_DOUBLE_EQ(link->font().pointSizeF(),
                         AppDisplay::shared().font(AppTextStyle::body).pointSizeF())
            << size;
        EXPECT_EQ(link->iconSize().width(), symbolSize(16)) << size;
    }
    QTest::mouseClick(link, Qt::LeftButton);
    auto *overview = sheet.findChild<QWidget *>(QStringLiteral("test.vaultOverview"));
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_FALSE(link->isVisible());
    QTest::mouseClick(sheet.findChild<QToolButton *>(QStringLiteral("journal.statistics.back")),
                      Qt::LeftButton);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_TRUE(link->isVisible());
}

} // namespace
} // namespace brivalen
