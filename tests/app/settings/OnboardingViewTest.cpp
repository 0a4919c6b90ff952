/*
 * Tests the three-page welcome at two levels: as a lone OnboardingView given a finish callback and
 * a microphone session, and inside a whole application started on a fake platform in a temporary
 * directory. The application tests turn on the onboardingDone setting, which finishing or skipping
 * sets and which keeps later launches from showing the welcome. A test that needs a first launch
 * removes the setting before calling start(). Closed sheets and windows go by deferred deletion,
 * so the tests deliver those events by hand before checking that they are gone.
 */
#include "app/settings/OnboardingView.h"

#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/LibraryModel.h"

#include "app/audio/AudioSessionController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/SettingsRoute.h"
#include "app/settings/MacJournalHelpView.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/sync/PairingView.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestWait.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// A microphone that is not allowed until asked, then answers as told.
class AskingSession final : public AudioSessionController {
public:
    // Answers within the call, and updates granted first, so that a callback reading isGranted()
    // already sees the new state.
    void requestPermission(std::function<void(bool)> answer) override
    {
        asked = true;
        granted = grants;
        answer(grants);
    }
    bool isGranted() const override { return granted; }
    bool grants = true;
    bool granted = false;
    bool asked = false;
};

class OnboardingViewTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
    void TearDown() override { test::resetShellState(); }

    // A missing widget is recorded as a failure but null is still returned, since a fatal
    // assertion cannot be used in a function that returns a value. A caller that must not go on
    // with null needs its own ASSERT_NE.
    template <typename T> static T *find(QWidget *root, const QString &name)
    {
        auto *found = root->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
};

TEST_F(OnboardingViewTest, ThreePagesForwardAndBack)
{
    int finished = 0;
    OnboardingView view([&] { ++finished; }, std::make_shared<AudioSessionController>());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // These three are looked up once and used on every page, so they have to survive a change of
    // page. The title is looked up again each time.
    auto *counter = find<QLabel>(&view, QStringLiteral("onboarding.counter"));
    auto *back = find<QPushButton>(&view, QStringLiteral("onboarding.back"));
    auto *next = find<QPushButton>(&view, QStringLiteral("onboarding.next"));

    EXPECT_EQ(counter->text(), QStringLiteral("1 / 3"));
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(next->text(), QStringLiteral("Continuer"));
    EXPECT_EQ(find<QLabel>(&view, QStringLiteral("onboarding.title"))->text(),
              QStringLiteral("Vos souvenirs, chez vous"));

    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(view.page(), 1);
    EXPECT_EQ(counter->text(), QStringLiteral("2 / 3"));
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(find<QLabel>(&view, QStringLiteral("onboarding.title"))->text(),
              QStringLiteral("Une sauvegarde chez vous"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(view.page(), 0);

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(view.page(), 2);
    EXPECT_EQ(counter->text(), QStringLiteral("3 / 3"));
    EXPECT_EQ(next->text(), QStringLiteral("Commencer"));
    // The microphone is already allowed on this desktop.
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("onboarding.microphoneGranted")), nullptr);
    // Linux asks for no microphone permission: the page says so instead of offering to allow it.
    QStringList shown;
    // Only labels visible within the view count. A text kept hidden would otherwise satisfy the
    // first check or upset the two that follow it.
    for (const QLabel *label : view.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&view))
            shown.append(label->text());
    }
    EXPECT_TRUE(shown.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Linux ne demande aucune autorisation pour le micro")))
        << shown.join(QLatin1Char('\n')).toStdString();
    // The sentence expected above contains "autorisation", which matches neither of these words,
    // so both can be ruled out in the same text.
    EXPECT_FALSE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("Autoriser")));
    EXPECT_FALSE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("autorisé")));
    // The callback has not run for any of the page changes; only the click on the last page's
    // button runs it.
    EXPECT_EQ(finished, 0);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(finished, 1);
}

TEST_F(OnboardingViewTest, PasserEndsFromAnyPage)
{
    // The view is never shown here; the click is sent straight to the button. The unchanged page
    // number shows that skipping ends at once instead of walking through the remaining pages.
    for (int page : {0, 1, 2}) {
        int finished = 0;
        OnboardingView view([&] { ++finished; }, std::make_shared<AudioSessionController>());
        view.setPage(page);
        QTest::mouseClick(find<QPushButton>(&view, QStringLiteral("onboarding.skip")),
                          Qt::LeftButton);
        EXPECT_EQ(finished, 1) << page;
        EXPECT_EQ(view.page(), page);
    }
}

TEST_F(OnboardingViewTest, TheSecondPageConnectsANextcloudThroughThePairingSheet)
{
    // Without setPairing the second page, number 1, has no button to connect an account.
    OnboardingView plain([] {}, std::make_shared<AudioSessionController>());
    plain.setPage(1);
    EXPECT_EQ(plain.findChild<QPushButton *>(QStringLiteral("onboarding.connectNextcloud")),
              nullptr);

    bool paired = false;
    int opened = 0;
    OnboardingView view([] {}, std::make_shared<AudioSessionController>());
    // The first function tells whether an account is paired, the second opens the sheet. Both
    // capture by reference, so the test can change paired later and count the sheets opened.
    view.setPairing({[&] { return paired; },
                     [&](QWidget *parent) {
                         ++opened;
                         return new QDialog(parent);
                     }});
    view.show();
    for (int page : {0, 2}) {
        view.setPage(page);
        EXPECT_EQ(view.findChild<QPushButton *>(QStringLiteral("onboarding.connectNextcloud")),
                  nullptr)
            << page;
    }
    view.setPage(1);
    auto *connect = find<QPushButton>(&view, QStringLiteral("onboarding.connectNextcloud"));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->text(), QStringLiteral("Connecter un Nextcloud"));
    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_NE(view.pairingSheet(), nullptr);
    EXPECT_TRUE(view.pairingSheet()->isVisible());
    // One sheet at a time.
    view.showPairing();
    EXPECT_EQ(opened, 1);

    // Closed without a pairing: the button stays.
    view.pairingSheet()->reject();
    // No event loop runs in the test, so the sheet's deferred deletion is delivered here.
    // pairingSheet() is expected to be null after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.pairingSheet(), nullptr);
    EXPECT_EQ(view.findChild<QWidget *>(QStringLiteral("onboarding.nextcloudConnected")), nullptr);

    // Paired in the sheet: the page says so once it closes.
    view.showPairing();
    // Changed before the sheet is accepted, because the page is expected to ask again as the sheet
    // closes.
    paired = true;
    view.pairingSheet()->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("onboarding.nextcloudConnected")), nullptr);
    EXPECT_EQ(view.findChild<QPushButton *>(QStringLiteral("onboarding.connectNextcloud")),
              nullptr);
    // Two in all: the refused second sheet was not counted, and closing the first one made room
    // for another.
    EXPECT_EQ(opened, 2);
}

TEST_F(OnboardingViewTest, AskingForTheMicrophoneShowsTheRecordedAnswer)
{
    for (bool grants : {true, false}) {
        // A new session for each turn, since granted and asked keep their values once the question
        // has been put.
        auto session = std::make_shared<AskingSession>();
        session->grants = grants;
        OnboardingView view([] {}, session);
        view.setPage(2);
        auto *allow = find<QPushButton>(&view, QStringLiteral("onboarding.allowMicrophone"));
        QTest::mouseClick(allow, Qt::LeftButton);
        EXPECT_TRUE(session->asked);
        // Lets work queued by the answer run before the page is examined.
        QCoreApplication::processEvents();
        const QString shown = grants ? QStringLiteral("onboarding.microphoneGranted")
                                     : QStringLiteral("onboarding.microphoneDenied");
        EXPECT_NE(view.findChild<QWidget *>(shown), nullptr) << grants;
        // The button goes after a refusal as well: the page shows the answer and does not offer to
        // ask again.
        EXPECT_EQ(view.findChild<QPushButton *>(QStringLiteral("onboarding.allowMicrophone")),
                  nullptr);
    }
}

// The whole application: the first launch welcomes, finishing remembers it, and the settings
// can ask for it again.
class OnboardingAppTest : public OnboardingViewTest {
protected:
    // Each call uses the same paths under m_root, so a second start within a test finds what the
    // first one left. Pending events are run before returning, so that a welcome due at launch is
    // there to be found.
    std::unique_ptr<BrivalenApp> start(const QStringList &arguments = {"brivalen"},
                                       bool withKeychain = false)
    {
        auto fake = test::fakePlatform(m_root.path() + QStringLiteral("/Brivalen"),
                                       m_root.path() + QStringLiteral("/tmp"));
        // With a keychain the application can pair a Nextcloud account.
        if (withKeychain)
            fake.platform.keychain = std::make_shared<test::FakeKeychain>();
        auto app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        EXPECT_TRUE(app->start(arguments));
        QCoreApplication::processEvents();
        return app;
    }
    // Null means that no welcome exists under the first main window. A closed sheet is still found
    // until its deferred deletion is delivered, and at least one main window must exist.
    static QDialog *sheet(BrivalenApp &app)
    {
        return app.mainWindows().constFirst()->findChild<QDialog *>(
            QStringLiteral("onboardingSheet"));
    }
    // A member of the fixture, so the directory outlives the applications, which are locals of the
    // tests.
    QTemporaryDir m_root;
};

TEST_F(OnboardingAppTest, FirstLaunchShowsTheWelcomeOnce)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    {
        // The block ends the first application before the second starts, as between two real
        // launches. What carries over is the stored setting.
        auto app = start();
        QDialog *welcome = sheet(*app);
        ASSERT_NE(welcome, nullptr);
        EXPECT_TRUE(welcome->isVisible());
        QTest::mouseClick(find<QPushButton>(welcome, QStringLiteral("onboarding.skip")),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Skipping counts as having seen the welcome, just as going through to the last page does.
        EXPECT_TRUE(AppSettings::shared().boolean(QLatin1String(AppSettings::onboardingDone)));
        EXPECT_EQ(sheet(*app), nullptr);
    }
    auto again = start();
    EXPECT_EQ(sheet(*again), nullptr);

    // "Revoir l'accueil" in the settings.
    SettingsWindow *settings = again->openSettings();
    auto *view = settings->findChild<SettingsView *>();
    ASSERT_NE(view, nullptr);
    view->selectCategory(MacSettingsCategory::about);
    QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("settings.showOnboarding")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    // The route only carries the request: it is back to false once the main window has taken it up
    // and shown the sheet. Left true, it would still be asking for a welcome already on screen.
    EXPECT_FALSE(again->settingsRoute().showsOnboarding());
    ASSERT_NE(sheet(*again), nullptr);
    EXPECT_TRUE(sheet(*again)->isVisible());
}

TEST_F(OnboardingAppTest, TheWelcomeOpensTheApplicationsPairingSheet)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    // The keychain is what lets this application pair an account, and so what puts the button on
    // the page.
    auto app = start({QStringLiteral("brivalen")}, true);
    QDialog *welcome = sheet(*app);
    ASSERT_NE(welcome, nullptr);
    auto *view = welcome->findChild<OnboardingView *>();
    ASSERT_NE(view, nullptr);
    view->setPage(1);
    auto *connect = find<QPushButton>(view, QStringLiteral("onboarding.connectNextcloud"));
    ASSERT_NE(connect, nullptr);
    QTest::mouseClick(connect, Qt::LeftButton);
    // The cast checks that the application supplies its own pairing view, where the earlier test
    // on the lone view used a plain dialog.
    auto *pairing = qobject_cast<PairingView *>(view->pairingSheet());
    ASSERT_NE(pairing, nullptr);
    EXPECT_EQ(pairing->step(), PairingView::Step::address);
    pairing->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->pairingSheet(), nullptr);
}

TEST_F(OnboardingAppTest, AWaitingRecordingRequestPostponesTheWelcome)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    // Set before start(), so that the launch already finds a recording waiting.
    CaptureRequests::shared().setPending(RecordingQuality::voice);
    auto app = start();
    EXPECT_EQ(sheet(*app), nullptr);
    app.reset();
    // The pending request is shared by the whole process. Cleared here, it cannot be what holds
    // back the welcome in the next launch, which leaves --record as the reason.
    CaptureRequests::shared().setPending(std::nullopt);

    // The recording shortcut at launch goes first too.
    auto recording = start({QStringLiteral("brivalen"), QStringLiteral("--record")});
    EXPECT_EQ(sheet(*recording), nullptr);
    // Postponed is not done: neither launch set the setting, so a later one can still welcome.
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::onboardingDone)));
}

// The first launch with audio files opened with the application: the welcome comes first,
// the import of the files once it is done, and the welcome is not shown again.
TEST_F(OnboardingAppTest, AFirstLaunchWithAudioFilesWelcomesThenImports)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    const QString audio = m_root.filePath(QStringLiteral("a.m4a"));
    QFile file(audio);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is 1234 letters and no real audio. That is enough here, since the test goes no
    // further than the import sheet being shown.
    file.write(QByteArray(1234, 'a'));
    file.close();
    auto app = start({QStringLiteral("brivalen"), audio});
    MainWindow *window = app->mainWindows().constFirst();
    LibraryViewModel &model = window->libraryView()->viewModel();
    // The library has to finish loading first. Checked earlier, the absence of the import sheet
    // would prove nothing, because the window might not have come to it yet.
    ASSERT_TRUE(test::waitFor([&] { return model.model() && !model.model()->isLoading(); }));
    // What the window put off until a closed sheet was out of the way has run too.
    ASSERT_TRUE(test::waitFor([&] { return model.actionsWaitingForUnobstructed() == 0; }));
    QCoreApplication::processEvents();
    QDialog *welcome = sheet(*app);
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isVisible());
    // The import is held back both in the model's state and on screen while the welcome is open.
    EXPECT_FALSE(model.state().showImport);
    EXPECT_EQ(window->findChild<QDialog *>(QStringLiteral("libraryImportSheet")), nullptr);

    QTest::mouseClick(find<QPushButton>(welcome, QStringLiteral("onboarding.skip")),
                      Qt::LeftButton);
    EXPECT_TRUE(AppSettings::shared().boolean(QLatin1String(AppSettings::onboardingDone)));
    // The import sheet may come some time after the click, so the test waits for it to exist and
    // to be visible.
    ASSERT_TRUE(test::waitFor([&] {
        auto *import = window->findChild<QDialog *>(QStringLiteral("libraryImportSheet"));
        return import && import->isVisible();
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet(*app), nullptr);
    // Empties the queue, so no file is left waiting for import when the application goes.
    model.clearImportQueue();
}

TEST_F(OnboardingAppTest, TheHelpWindowShowsTheGuideAndCloses)
{
    auto app = start();
    app->openWindow(QStringLiteral("eu.orvask.brivalen.help"));
    HelpWindow *help = app->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    auto *view = help->findChild<MacJournalHelpView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Aide Brivalen"));
    EXPECT_EQ(find<QLabel>(view, QStringLiteral("help.version"))->text(),
              QCoreApplication::applicationVersion());
    const QUrl guide = MacJournalHelpView::guideURL();
    // The scheme and the path are fixed, while the host only has to be present.
    EXPECT_TRUE(guide.isValid());
    EXPECT_EQ(guide.scheme(), QStringLiteral("https"));
    EXPECT_EQ(guide.path(), QStringLiteral("/brivalen/guide/"));
    EXPECT_FALSE(guide.host().isEmpty());
    QStringList headers;
    // Takes the text of every label in the view. The list compares whole strings, so a section
    // name that merely occurs within a longer paragraph does not count.
    for (auto *label : view->findChildren<QLabel *>())
        headers.append(label->text());
    for (const char *section : {"Écriture", "Dossiers", "Brouillons", "Synchronisation Nextcloud",
                                "Verrouillage", "Importer et exporter", "Corbeille", "À propos"})
        EXPECT_TRUE(headers.contains(QString::fromUtf8(section))) << section;

    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("help.close")), Qt::LeftButton);
    // Once the closed window is deleted the application must forget it, or the next opening would
    // reach for a window that is gone. The lines below check that a new one is made with its
    // content.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->helpWindow(), nullptr);
    app->openWindow(QStringLiteral("eu.orvask.brivalen.help"));
    ASSERT_NE(app->helpWindow(), nullptr);
    EXPECT_NE(app->helpWindow()->findChild<MacJournalHelpView *>(), nullptr);
}

} // namespace
} // namespace brivalen
