#include "app/library/LibraryTimelineView.h"
#include "app/services/AppSettings.h"
#include "tests/app/library/LibraryAppFixture.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace brivalen::test {
namespace {

// Walks the whole application's window as a new user would: every visible and enabled item of
// the menu bar and of the toolbar's "Plus" menu is triggered, and each must change something the
// user can see. What an item opened is closed before the next one.
class WalkingTest : public LibraryAppFixture {
protected:
    // What the user sees, summed up: the open windows and dialogs, the window's navigation and
    // detail state, and the text size.
    QString seen()
    {
        QStringList parts;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                parts.append(QStringLiteral("%1:%2").arg(
                    QString::fromLatin1(top->metaObject()->className()), top->objectName()));
        }
        parts.sort();
        const LibraryViewModel::State &s = model().state();
        parts.append(QString::number(int(s.workspaceSection)));
        parts.append(QString::number(s.showJournalComposer));
        parts.append(QString::number(s.searching));
        parts.append(QString::number(s.journalPath.size()));
        parts.append(QString::number(s.openedMemo.has_value()));
        parts.append(s.selectedDay.date().toString(Qt::ISODate));
        parts.append(QString::number(s.calendarDestination.has_value()));
        QWidget *focused = QApplication::focusWidget();
        parts.append(focused ? focused->objectName() : QString());
        parts.append(AppSettings::shared().string(QLatin1String(AppSettings::textSize),
                                                  QStringLiteral("system")));
        return parts.join(u'|');
    }

    // Closes what an item opened: every window but the main one, every presentation of the window.
    void closeOpened()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != m_window && top->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(top))
                    dialog->done(QDialog::Rejected);
                else
                    top->close();
            }
        }
        model().dismissPresentations();
        model().update([](LibraryViewModel::State &s) { s.searching = false; });
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        model().selectSection(LibraryViewModel::WorkspaceSection::all);
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        QTest::qWait(50);
        m_window->activateWindow();
        QTest::qWaitForWindowActive(m_window);
        // The window's delays (closing what covered it) run out before the next item.
        QTest::qWait(700);
    }

    // Triggers item and waits for a visible change; false when nothing changed.
    bool hasEffect(QAction *item)
    {
        const QString before = seen();
        item->trigger();
        return QTest::qWaitFor([&] { return seen() != before; }, 3000);
    }
};

TEST_F(WalkingTest, EveryEnabledItemOfTheWindowDoesSomethingVisible)
{
    QStringList inert;
    QStringList walked;
    for (QAction *item : m_app->menus().actions()) {
        const QString name = item->objectName();
        // Quitting ends the walk; a new window is checked on its own below.
        if (name == QLatin1String("menu.quit"))
            continue;
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_app->menus().updateStates();
        if (!item->isVisible() || !item->isEnabled())
            continue;
        walked.append(name);
        if (!hasEffect(item))
            inert.append(name);
        closeOpened();
    }
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.write")));
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.help")));
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.searchEverywhere")));

    auto *more = view().findChild<QToolButton *>(QStringLiteral("journal.more"));
    ASSERT_TRUE(more);
    QStringList names;
    {
        QMenu *menu = more->menu();
        ASSERT_TRUE(menu);
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                names.append(action->objectName());
        }
        menu->hide();
    }
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : std::as_const(names)) {
        QMenu *menu = more->menu();
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        QAction *found = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == name)
                found = action;
        }
        menu->hide();
        if (!found) {
            inert.append(name + QStringLiteral(" (gone)"));
            continue;
        }
        if (!hasEffect(found))
            inert.append(name);
        closeOpened();
    }
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
}

} // namespace
} // namespace brivalen::test
