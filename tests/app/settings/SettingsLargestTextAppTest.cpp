#include "app/kit/AppDisplay.h"
#include "app/settings/SettingsView.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>

namespace brivalen::test {
namespace {

// Réglages as the application opens it, at the largest text size, on its narrowest window.
class SettingsLargestTextAppTest : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QLatin1String("accessible"));
        SettingsWindow *window = m_app->openSettings();
        ASSERT_TRUE(window);
        window->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        m_view = window->findChild<SettingsView *>();
        ASSERT_TRUE(m_view);
        QCoreApplication::processEvents();
    }

    QWidget *show(MacSettingsCategory category)
    {
        m_view->selectCategory(category);
        // A scroll bar shows or hides once the range it follows is known.
        QCoreApplication::processEvents();
        return m_view->page();
    }

    // The innermost scroll area around a widget of the page.
    static QScrollArea *areaOf(QWidget *widget)
    {
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up))
                return area;
        }
        return nullptr;
    }

    // The widget's place in its scroll area's visible part.
    static QRect inViewport(QWidget *widget, QScrollArea *area)
    {
        return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()};
    }

    // Whole at its size, and inside the visible page or reached by scrolling the page: sideways
    // only with a scroll bar to do it.
    static void expectWholeAndReachable(QWidget *widget)
    {
        SCOPED_TRACE(widget->metaObject()->className() + std::string(" ") +
                     widget->objectName().toStdString());
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width());
        QScrollArea *area = areaOf(widget);
        ASSERT_TRUE(area);
        const int visibleWidth = area->viewport()->width();
        if (inViewport(widget, area).right() >= visibleWidth)
            EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
        area->ensureWidgetVisible(widget, 0, 0);
        const QRect reached = inViewport(widget, area);
        EXPECT_GE(reached.left(), 0);
        EXPECT_LE(reached.right(), visibleWidth - 1)
            << reached.x() << "+" << reached.width() << " in " << visibleWidth;
        area->horizontalScrollBar()->setValue(0);
    }

    // Every button and text of the page.
    static QList<QWidget *> shownParts(QWidget *page)
    {
        QList<QWidget *> parts;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(page) || qobject_cast<QComboBox *>(widget->parentWidget()))
                continue;
            if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget))
                parts.append(widget);
        }
        return parts;
    }

    SettingsView *m_view = nullptr;
};

TEST_F(SettingsLargestTextAppTest, EveryPageShowsItsButtonsAndTextsWholeOrScrollsToThem)
{
    for (MacSettingsCategory category : availableMacSettingsCategories()) {
        SCOPED_TRACE(rawValue(category).toStdString());
        QWidget *page = show(category);
        ASSERT_TRUE(page);
        for (QWidget *part : shownParts(page))
            expectWholeAndReachable(part);
    }
}

// The calendars page needs no sideways scrolling: its heading wraps and its buttons go on as many
// rows as they need.
TEST_F(SettingsLargestTextAppTest, TheCalendarsPageWrapsItsHeadingAndButtons)
{
    QWidget *page = show(MacSettingsCategory::calendars);
    ASSERT_TRUE(page);
    auto *add = page->findChild<QPushButton *>(QStringLiteral("settings.calendars.add"));
    ASSERT_TRUE(add);
    QLabel *heading = nullptr;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Calendriers et tâches"))
            heading = label;
    }
    ASSERT_TRUE(heading);
    for (QWidget *part : QList<QWidget *>{heading, add}) {
        QScrollArea *area = areaOf(part);
        ASSERT_TRUE(area);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_LE(inViewport(part, area).right(), area->viewport()->width() - 1);
        expectWholeAndReachable(part);
    }
}

// The writing page needs no sideways scrolling, and no line of its texts begins with the colon
// or another mark that French typography keeps with the word before it.
TEST_F(SettingsLargestTextAppTest, TheWritingPageFitsItsWidthAndKeepsColonsWithTheirWords)
{
    QWidget *page = show(MacSettingsCategory::writing);
    ASSERT_TRUE(page);
    auto *area = qobject_cast<QScrollArea *>(page);
    if (!area)
        area = page->findChild<QScrollArea *>();
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
        << area->widget()->minimumSizeHint().width() << " for " << area->viewport()->width();
    int wrapped = 0;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(page) || !label->wordWrap() || label->text().isEmpty())
            continue;
        ++wrapped;
        EXPECT_LE(QRect(label->mapTo(area->viewport(), QPoint(0, 0)), label->size()).right(),
                  area->viewport()->width() - 1)
            << label->text().toStdString();
        // Its lines as the label breaks them at its width.
        QTextLayout layout(label->text(), label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            const QString begins = label->text().mid(line.textStart(), 1);
            EXPECT_FALSE(begins == u":" || begins == u";" || begins == u"!" || begins == u"?" ||
                         begins == u"»")
                << label->text().toStdString();
        }
        layout.endLayout();
    }
    EXPECT_GT(wrapped, 0);
}

// Buttons of the pages take the text size as the rows around them do.
TEST_F(SettingsLargestTextAppTest, ThePagesButtonsTakeTheTextSize)
{
    const double body = AppDisplay::shared().font(AppTextStyle::body).pointSizeF();
    QWidget *about = show(MacSettingsCategory::about);
    auto *erase = about->findChild<QPushButton *>(QStringLiteral("settings.eraseEverything"));
    ASSERT_TRUE(erase);
    EXPECT_DOUBLE_EQ(erase->font().pointSizeF(), body);
    QWidget *privacy = show(MacSettingsCategory::privacy);
    if (auto *vault = privacy->findChild<QToolButton *>(QStringLiteral("settings.privacy.vault")))
        EXPECT_DOUBLE_EQ(vault->font().pointSizeF(), body);
}

} // namespace
} // namespace brivalen::test
