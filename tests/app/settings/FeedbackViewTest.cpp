/*
 * Follows a feedback message from typed text to the mailto link handed to the desktop. Two tests
 * call the Feedback functions directly, for the encoding of the link and for the subject, version
 * and technical lines. The two others work a shown FeedbackView with simulated keys and clicks,
 * finding its widgets by object name. The fixture registers its own receiver as the mailto
 * handler, so that no mail application starts and the links can be read back. That registration is
 * global to the process and is taken out after each test.
 */
#include "app/settings/FeedbackView.h"

#include "app/services/AppLanguageState.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Stands in for the desktop's mail application.
class MailReceiver : public QObject {
    Q_OBJECT
public:
    QList<QUrl> received;
public Q_SLOTS:
    // Has to stay a slot: QDesktopServices calls it by the name given as text in SetUp, so a
    // rename here would only show at run time.
    void open(const QUrl &url) { received.append(url); }
};

class FeedbackViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    }
    // Runs while m_mail still exists, so the handler is gone before its receiver is.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        test::resetShellState();
    }

    static QString body(const QUrl &url)
    {
        // QUrlQuery leaves a bare + as it is, so comparing decoded text cannot tell + from %2B.
        // The link test looks at the encoded bytes for that.
        return QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    }

    MailReceiver m_mail;
};

TEST_F(FeedbackViewTest, TheMailLinkCarriesEveryCharacterIntact)
{
    // Mixes the characters that have a meaning in a query (+ = & % # ?) with leading blanks, a
    // line break and text outside Latin-1. The 20000 letters would reveal a link cut short.
    const QString message = QStringLiteral("  1+1=2 & 50% #tag ?x\nligne deux 😀 中文 ") +
                            QString(20000, QLatin1Char('a'));
    const QUrl url = Feedback::mailURL(QStringLiteral("support@example.org"),
                                       QStringLiteral("[Brivalen] Bug — 1.0 (?)"), message,
                                       QStringLiteral("App: Brivalen 1.0 (?)"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@example.org"));
    const QByteArray encoded = url.toEncoded();
    // Some readers of a query take a bare + for a space, so 1+1 has to travel as 1%2B1.
    EXPECT_FALSE(encoded.contains('+'));
    EXPECT_TRUE(encoded.contains("%2B"));
    EXPECT_EQ(body(url), message + QString::fromUtf8("\n\n\u2014\nApp: Brivalen 1.0 (?)"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QString::fromUtf8("[Brivalen] Bug \u2014 1.0 (?)"));
    // Subject and body only: the & inside the message did not split it into a further item.
    EXPECT_EQ(QUrlQuery(url).queryItems().size(), 2);
}

TEST_F(FeedbackViewTest, SubjectVersionAndTechnicalBlock)
{
    EXPECT_EQ(Feedback::versionText(QStringLiteral("1.4"), QStringLiteral("57")),
              QStringLiteral("1.4 (57)"));
    // Version and build are replaced by a question mark independently of each other.
    EXPECT_EQ(Feedback::versionText(std::nullopt, std::nullopt), QStringLiteral("? (?)"));
    EXPECT_EQ(Feedback::versionText(QStringLiteral("1.4"), std::nullopt),
              QStringLiteral("1.4 (?)"));
    const QList<QPair<Feedback::Kind, QString>> words = {{Feedback::Kind::bug, "Bug"},
                                                         {Feedback::Kind::suggestion, "Suggestion"},
                                                         {Feedback::Kind::question, "Question"}};
    // Set before diagnostics() is called: its last line names the application's locale, expected
    // here to start with en.
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    for (const auto &[kind, word] : words)
        EXPECT_EQ(Feedback::subject(kind, QStringLiteral("1.4 (57)")),
                  QString::fromUtf8("[Brivalen] ") + word + QString::fromUtf8(" \u2014 1.4 (57)"));

    const QStringList lines = Feedback::diagnostics().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("App: Brivalen ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("System: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Device: ")));
    // The label "Device: " is 8 characters long, so a longer line has something after it.
    EXPECT_GT(lines[2].size(), 8);
    EXPECT_EQ(lines[3], QStringLiteral("Language: ") + appLocale().name());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Language: en")));
}

TEST_F(FeedbackViewTest, SendingHandsTheMessageToTheMailApplication)
{
    FeedbackView view(Feedback::Kind::bug);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto *send = view.findChild<QPushButton *>(QStringLiteral("feedback.send"));
    auto *message = view.findChild<QPlainTextEdit *>(QStringLiteral("feedback.message"));
    auto *prompt = view.findChild<QLabel *>(QStringLiteral("feedback.prompt"));
    ASSERT_TRUE(send && message && prompt);
    EXPECT_EQ(prompt->text(),
              QStringLiteral("Ce que vous faisiez, ce qui s'est passé, ce que vous attendiez."));

    // Only blanks: nothing to send.
    QTest::keyClicks(message, QStringLiteral("   "));
    // Return adds a line break to the three blanks, which still leaves nothing to send. This text
    // stays in the field and comes back in the checks below.
    QTest::keyClick(message, Qt::Key_Return);
    EXPECT_FALSE(send->isEnabled());
    QTest::keyClicks(message, QStringLiteral("C++ plante"));
    EXPECT_TRUE(send->isEnabled());

    // Changing the kind keeps the text and changes the prompt and the subject.
    QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("feedback.kind.suggestion")),
                      Qt::LeftButton);
    EXPECT_EQ(view.kind(), Feedback::Kind::suggestion);
    EXPECT_EQ(prompt->text(),
              QStringLiteral("Ce qui vous manque, et ce que ça vous permettrait de faire."));
    EXPECT_EQ(message->toPlainText(), QStringLiteral("   \nC++ plante"));

    // Emptied to show that the link takes what the field holds, not a fresh call to diagnostics().
    auto *diagnostics = view.findChild<QPlainTextEdit *>(QStringLiteral("feedback.diagnostics"));
    diagnostics->clear();
    QTest::mouseClick(send, Qt::LeftButton);

    ASSERT_EQ(m_mail.received.size(), 1);
    const QUrl url = m_mail.received.constFirst();
    EXPECT_EQ(url.path(), Feedback::supportAddress());
    EXPECT_TRUE(url.toEncoded().contains("C%2B%2B"));
    // The message goes out untrimmed, with its leading blanks and line break. The separator stays
    // even though nothing follows it.
    EXPECT_EQ(body(url), QString::fromUtf8("   \nC++ plante\n\n\u2014\n"));
    EXPECT_TRUE(QUrlQuery(url)
                    .queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded)
                    .startsWith(QStringLiteral("[Brivalen] Suggestion")));
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

// Registering the scheme again replaces the handler from SetUp. MailReceiver has no slot called
// missing, so the link reaches nobody and the view has to offer the address instead.
TEST_F(FeedbackViewTest, WithoutAMailApplicationTheAddressCanBeCopied)
{
    // A handler that cannot take the link stands for a desktop without a mail application.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "missing");
    FeedbackView view(Feedback::Kind::bug);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::keyClicks(view.findChild<QPlainTextEdit *>(QStringLiteral("feedback.message")),
                     QStringLiteral("Bonjour"));
    QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("feedback.send")),
                      Qt::LeftButton);

    // The click has returned while the alert is still open, so the view must show it without
    // blocking. A nested event loop would hold the test at the click.
    auto *alert = view.findChild<QMessageBox *>(QStringLiteral("feedback.fallback"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().contains(Feedback::supportAddress()));
    // "Annuler" keeps the sheet and its text.
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("feedback.fallbackCancel")),
                      Qt::LeftButton);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.findChild<QPlainTextEdit *>(QStringLiteral("feedback.message"))->toPlainText(),
              QStringLiteral("Bonjour"));
    // Delivers the deletion of the closed alert, so that the search after the second click cannot
    // find the old one under the same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("feedback.send")),
                      Qt::LeftButton);
    alert = view.findChild<QMessageBox *>(QStringLiteral("feedback.fallback"));
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("feedback.copyAddress")),
                      Qt::LeftButton);
    // Copying the address ends the exchange: the view closes too, whereas cancelling left it open.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Feedback::supportAddress());
    EXPECT_FALSE(view.isVisible());
}

} // namespace
} // namespace brivalen

#include "FeedbackViewTest.moc"
