#include "app/library/LibraryColumns.h"
#include "app/services/AppLanguageState.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace brivalen::test {
namespace {

// Every text a person sees in a window: titles, labels, buttons, pickers, placeholders, the rows
// of lists and trees, the texts of drawn scenes and the menus, each with the kind and name of the
// widget that shows it.
void collectRows(const QAbstractItemView *view, const QModelIndex &parent, QStringList &texts,
                 const QString &where)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        texts << where + index.data(Qt::DisplayRole).toString();
        if (model->hasChildren(index))
            collectRows(view, index, texts, where);
    }
}

void collectMenu(const QList<QAction *> &actions, QStringList &texts)
{
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        texts << QStringLiteral("menu: ") + action->text();
        if (action->menu())
            collectMenu(action->menu()->actions(), texts);
    }
}

QStringList visibleTexts(QWidget *window)
{
    QStringList texts{QStringLiteral("window: ") + window->windowTitle()};
    const auto add = [&](const QWidget *widget, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('(') +
                         widget->objectName() + QStringLiteral("): ") + text;
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        add(widget, widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(widget, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(widget, button->text());
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(widget, combo->itemText(i));
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            add(widget, line->placeholderText());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(widget, group->title());
        else if (auto *menuBar = qobject_cast<QMenuBar *>(widget))
            collectMenu(menuBar->actions(), texts);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
            collectRows(view, view->rootIndex(), texts,
                        QStringLiteral("row(") + widget->objectName() + QStringLiteral("): "));
        if (auto *graphics = qobject_cast<QGraphicsView *>(widget); graphics && graphics->scene())
            for (const QGraphicsItem *item : graphics->scene()->items()) {
                if (!item->isVisible())
                    continue;
                if (auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                    add(widget, simple->text());
                else if (auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
                    add(widget, rich->toPlainText());
            }
    }
    texts.sort();
    return texts;
}

// What one of the two lists holds and the other does not.
QString differences(const QStringList &live, const QStringList &fresh)
{
    QStringList onlyLive = live;
    QStringList onlyFresh = fresh;
    for (const QString &text : fresh)
        onlyLive.removeOne(text);
    for (const QString &text : live)
        onlyFresh.removeOne(text);
    if (onlyLive.isEmpty() && onlyFresh.isEmpty())
        return {};
    return QStringLiteral("after the change only:\n  ") + onlyLive.join(QStringLiteral("\n  ")) +
           QStringLiteral("\nat a fresh start only:\n  ") + onlyFresh.join(QStringLiteral("\n  "));
}

class LiveLanguageTest : public LibraryAppFixture {
protected:
    // The library window on the calendar, its sidebar beside it, and the settings window on the
    // display page.
    void openViews()
    {
        clickSidebar(SidebarItem::calendar());
        // The day, whose title names no first day of the week.
        auto *day =
            m_window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.day"));
        ASSERT_TRUE(day);
        day->click();
        SettingsWindow *settings = m_app->openSettings();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
        auto *display =
            settings->findChild<QAbstractButton *>(QStringLiteral("settings.category.appearance"));
        ASSERT_TRUE(display);
        display->click();
        QCoreApplication::processEvents();
    }

    // The texts of the library window on the calendar, then on the home list, and of the
    // settings window.
    QList<QStringList> texts()
    {
        QList<QStringList> all;
        clickSidebar(SidebarItem::calendar());
        QTest::qWait(50);
        all << visibleTexts(m_window);
        clickSidebar(SidebarItem::allNotes());
        QTest::qWait(50);
        all << visibleTexts(m_window);
        all << visibleTexts(m_app->settingsWindow());
        return all;
    }

    void chooseLanguage(const QString &code)
    {
        auto *language =
            m_app->settingsWindow()->findChild<QComboBox *>(QStringLiteral("settings.language"));
        ASSERT_TRUE(language);
        const int index = language->findData(code);
        ASSERT_GE(index, 0);
        language->setCurrentIndex(index);
        Q_EMIT language->activated(index);
        QCoreApplication::processEvents();
    }

    // The application started again on the same vault, in the given language.
    void restart(const QString &language)
    {
        TearDown();
        m_window = nullptr;
        resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), language);
        AppLanguageState::shared().setLanguage(language);
        startApp();
    }
};

TEST_F(LiveLanguageTest, EveryOpenViewShowsTheChosenLanguageAsAtAFreshStart)
{
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
        SCOPED_TRACE(code.toStdString());
        // Started in the other language, switched with the windows open.
        restart(code == QLatin1String("en") ? QStringLiteral("fr") : QStringLiteral("en"));
        openViews();
        chooseLanguage(code);
        const QList<QStringList> live = texts();

        // Started in that language.
        restart(code);
        ASSERT_EQ(AppLanguageState::shared().effectiveLanguage(), code);
        openViews();
        const QList<QStringList> fresh = texts();
        const char *names[] = {"library window on the calendar", "library window on the home list",
                               "settings window"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(differences(live[i], fresh[i]), QString())
                << names[i] << "\n"
                << differences(live[i], fresh[i]).toStdString();
    }
}

} // namespace
} // namespace brivalen::test
