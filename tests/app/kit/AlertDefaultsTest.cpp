/*
 * Checks how message boxes behave while an AlertDefaults object is alive: which button Return and
 * Escape press, and how wide the window gets. The tests show real boxes, send them real key events
 * and read back the button the box reports as clicked. Window activation and focus matter for
 * that, so each step waits for the window before going on.
 */
#include "app/kit/AlertDefaults.h"

#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class AlertDefaultsTest : public ::testing::Test {
protected:
    // Runs once the fixture is constructed, so m_defaults already exists when the shell state is
    // reset.
    void SetUp() override { test::resetShellState(); }
    // No test calls it. It only has to be alive while the boxes are shown, which being a member of
    // the fixture ensures.
    AlertDefaults m_defaults;
};

struct Button {
    const char *text;
    QMessageBox::ButtonRole role;
};

// What Return and Escape answer on an alert, by the buttons it offers in the order they were
// added and the default it was given.
TEST_F(AlertDefaultsTest, ReturnNeverTakesTheDestructiveChoice)
{
    using Role = QMessageBox::ButtonRole;
    struct Row {
        const char *name;
        QList<Button> buttons;
        const char *given; // the default the alert asked for, or none
        const char *onReturn;
        const char *onEscape;
    };
    // Return takes the requested default unless that button is destructive, and then falls back to
    // the reject button, even where an accept button such as "Réessayer" is offered. Escape gives
    // the reject button in each row.
    const QList<Row> rows = {
        {"destructive first",
         {{"Supprimer", Role::DestructiveRole}, {"Annuler", Role::RejectRole}},
         nullptr,
         "Annuler",
         "Annuler"},
        {"destructive last",
         {{"Annuler", Role::RejectRole}, {"Remplacer l’audio", Role::DestructiveRole}},
         nullptr,
         "Annuler",
         "Annuler"},
        {"destructive asked as default",
         {{"Tout supprimer", Role::DestructiveRole}, {"Annuler", Role::RejectRole}},
         "Tout supprimer",
         "Annuler",
         "Annuler"},
        {"two destructive choices",
         {{"Réessayer", Role::AcceptRole},
          {"Supprimer seulement sur cet appareil", Role::DestructiveRole},
          {"Annuler", Role::RejectRole}},
         "Supprimer seulement sur cet appareil",
         "Annuler",
         "Annuler"},
        {"a safe default stays",
         {{"Supprimer", Role::DestructiveRole},
          {"Garder", Role::AcceptRole},
          {"Annuler", Role::RejectRole}},
         "Garder",
         "Garder",
         "Annuler"},
        {"nothing destructive",
         {{"Annuler", Role::RejectRole}, {"Continuer", Role::AcceptRole}},
         "Continuer",
         "Continuer",
         "Annuler"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Answering closes the box, so each key gets a fresh one.
        for (const bool escape : {false, true}) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Question ?"),
                            QStringLiteral("Question ?"), QMessageBox::NoButton);
            for (const Button &button : row.buttons) {
                QPushButton *added = box.addButton(QString::fromUtf8(button.text), button.role);
                // Compares the characters, since two equal literals need not share an address.
                if (row.given && qstrcmp(row.given, button.text) == 0)
                    box.setDefaultButton(added);
            }
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            // The key goes to the widget that has the focus, as a typed one would. Return can
            // press a focused button instead of the default one, so both have to be right.
            QWidget *focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            QTest::keyClick(focused, escape ? Qt::Key_Escape : Qt::Key_Return);
            ASSERT_TRUE(test::waitFor([&] { return !box.isVisible(); }));
            // A box that closed without any button being pressed would give null here.
            ASSERT_TRUE(box.clickedButton());
            EXPECT_EQ(box.clickedButton()->text(),
                      QString::fromUtf8(escape ? row.onEscape : row.onReturn))
                << (escape ? "Escape" : "Return");
        }
    }
}

// An alert's window is wide enough for a title bar to show its whole title, however short its
// text and buttons.
TEST_F(AlertDefaultsTest, TheAlertIsWideEnoughForItsTitle)
{
    for (const QString &title : {QStringLiteral("Replace this entry's audio?"),
                                 QStringLiteral("Remplacer l’audio de cette entrée ?")}) {
        SCOPED_TRACE(title.toStdString());
        QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::NoButton);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.show();
        // The width is read only after the window is on screen, when its layout has been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QFont bold = QApplication::font();
        // Bold text usually runs wider than regular, which makes this the stricter measure of the
        // title.
        bold.setBold(true);
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(title) + 120);
    }
}

} // namespace
} // namespace brivalen
