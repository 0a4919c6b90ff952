/*
 * Runs the erase sheet against a real SyncController whose engine is scripted and whose keychain
 * can be made to fail. SyncControllerErase stands between them as the control that the sheet asks
 * for the account, the erase on the server and the disconnection. One test follows the erase to
 * its end, the other stops it twice, and both compare the sheet's state with what the controller,
 * the script and the disk still hold.
 */
#include "app/transfer/SyncControllerErase.h"

#include "app/sync/SyncController.h"
#include "app/transfer/EraseEverythingView.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/TestWait.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using ErasePhaseKind = EraseEverythingView::Phase::Kind;

// The erase sheet over the application's sync controller, its engine scripted.
class SyncControllerEraseTest : public ::testing::Test, public test::SyncControllerFixture {
protected:
    // The sheet is given a pointer to the caller's control. Each test therefore declares the
    // control before the sheet, so that the sheet is destroyed first.
    std::unique_ptr<EraseEverythingView> makeView(EraseSyncControl &sync)
    {
        EraseEverythingView::Services services;
        services.environment = environment.get();
        services.sync = &sync;
        auto view = std::make_unique<EraseEverythingView>(std::move(services));
        view->show();
        return view;
    }

    static void confirmErase(EraseEverythingView &view)
    {
        // The sheet first counts what it would erase, and the start button is pressed only after
        // that. The second click then confirms.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view.isCounting(); }));
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("erase.start")),
                          Qt::LeftButton);
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("erase.confirm")),
                          Qt::LeftButton);
    }

    // The alert appears some time after the confirmation, so it is looked up again until it is
    // visible. The result can be null after a timeout, and the caller has to check it.
    static QMessageBox *refusal(EraseEverythingView &view)
    {
        QMessageBox *alert = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            alert = view.findChild<QMessageBox *>(QStringLiteral("erase.refusal"));
            return alert && alert->isVisible();
        }));
        return alert;
    }

    bool hasPassword() const
    {
        return keychain->count(NextcloudAccountStore::defaultService()) > 0;
    }
};

TEST_F(SyncControllerEraseTest, TheAccountIsErasedOnTheServerThenForgottenWithItsPassword)
{
    SyncController &sync = paired();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(sync.account());
    SyncControllerErase erase(sync);
    ASSERT_TRUE(erase.account());
    EXPECT_EQ(erase.account()->remoteRoot, QStringLiteral("/Brivalen"));
    auto view = makeView(erase);
    confirmErase(*view);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(script->deleteCalls(), 1);
    EXPECT_FALSE(sync.account());
    EXPECT_FALSE(hasPassword());
    EXPECT_TRUE(sync.journalEntries().isEmpty());
}

TEST_F(SyncControllerEraseTest, AMissingPasswordIsARefusalAndAFailedDisconnectionIsShown)
{
    // An account without its password, so the server can't be asked: the refusal comes with no
    // delete call made.
    storeAccount(storedAccount(), false);
    SyncController &sync = make();
    settle();
    ASSERT_TRUE(sync.account());
    SyncControllerErase erase(sync);
    auto view = makeView(erase);
    confirmErase(*view);
    QMessageBox *alert = refusal(*view);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Nextcloud refuse l'accès de cet appareil. Rien n'a "
                                            "encore été supprimé."));
    EXPECT_EQ(script->deleteCalls(), 0);

    // The keyring refuses to forget the account: the erase stops there and says so.
    keychain->setFailure(-2);
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("erase.deviceOnly")),
                      Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return view->phase().kind == ErasePhaseKind::failed;
    })) << int(view->phase().kind);
    EXPECT_TRUE(view->phase().text.startsWith(QStringLiteral("La déconnexion n'a pas abouti : ")))
        << view->phase().text.toStdString();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(sync.account());
    // Disconnecting comes before the removal on this device, so its failure must leave both the
    // account and the memos folder in place.
    EXPECT_TRUE(QFileInfo(environment->layout().memosRootDirectory()).isDir());
    EXPECT_EQ(script->deleteCalls(), 0);
}

} // namespace
} // namespace brivalen
