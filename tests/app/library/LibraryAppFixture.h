#pragma once

#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineModel.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryView.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// The whole application on a private vault: the main window is the library view.
class LibraryAppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetShellState();
        CaptureRequests::shared().setPending(std::nullopt);
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        startApp();
    }
    // Starts the application on the vault (the one under root when given) and waits for its
    // library to be loaded.
    void startApp(const QString &root = {})
    {
        const QString folder = root.isEmpty() ? m_root.path() : root;
        auto fake =
            fakePlatform(folder + QStringLiteral("/Brivalen"), folder + QStringLiteral("/tmp"));
        if (m_platformFileSystem)
            fake.platform.fileSystem = m_platformFileSystem;
        m_phase = fake.phase;
        m_authenticator = fake.authenticator;
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().model() && !model().model()->isLoading(); }));
    }
    void TearDown() override
    {
        // A step that failed may have left a sheet or an alert open over the window: closed
        // first, so that the application ends as it does after a case that passed.
        if (HasFailure())
            closeOpenDialogs();
        const bool windowOpen = m_app && m_window && m_app->mainWindows().contains(m_window);
        if (LibraryModel *library = windowOpen ? model().model() : nullptr;
            library && library->isWorkingFilesPassRunning()) {
            QSignalSpy finished(library, &LibraryModel::workingFilesPassFinished);
            EXPECT_TRUE(finished.wait(brivalen::test::waitLimitMs))
                << "the working-files pass never finished";
        }
        m_app.reset();
    }

    // Rejects every dialog still shown, the one in front first.
    static void closeOpenDialogs()
    {
        // Bounded: a dialog that opens another as it closes cannot keep this going.
        for (int round = 0; round < 100; ++round) {
            QDialog *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!shown) {
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                        shown = dialog;
            }
            if (!shown)
                break;
            shown->reject();
            // A dialog that refuses to close is hidden all the same.
            shown->hide();
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lets the pools end what they read (the journal's listing, its summaries) and the window
    // take it in, then lays every window out: a result landing after the layout would change what
    // is drawn after it was laid out, so what a test measures next is final, on any machine.
    static void settle()
    {
        ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
        settleWindowLayouts();
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    // Runs a command of the application's menus, as the user would pick it.
    void trigger(const char *name)
    {
        QAction *action = m_app->menus().action(QLatin1String(name));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }
    JournalEntryStore store() { return m_app->environment().journalStore(); }

    // The one current revision of a journal document in the vault.
    JournalEntry currentRevision(const QUuid &id)
    {
        QList<JournalEntryFile> files;
        for (const JournalEntryFile &file : store().contents().files) {
            if (file.id == id)
                files.append(file);
        }
        const QList<JournalEntryFile> current = store().currentRevisions(files);
        EXPECT_EQ(current.size(), 1);
        return store().load(current.value(0));
    }

    // A journal document of the kind written into the vault, dated yesterday.
    JournalEntryFile write(JournalDocument::Kind kind, const QString &text,
                           const QList<QUuid> &folders = {}, const QStringList &tags = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_app->environment().clock()->now().addDays(-1);
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        if (!tags.isEmpty())
            fields.organization = JournalOrganization::make(tags, {});
        return store().createEntry(fields);
    }

    // Reads the vault again and waits until the window lists this many journal documents.
    void reloadJournal(qsizetype count)
    {
        model().model()->reload();
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().state().journalSummaries.size() == count; }));
    }

    // Clicks a row of the sidebar as the user would.
    void clickSidebar(const SidebarItem &item)
    {
        LibrarySidebarView *sidebar = view().columns()->sidebar();
        const QModelIndex index = sidebar->sidebarModel().indexOf(item);
        ASSERT_TRUE(index.isValid());
        QTreeView *tree = sidebar->tree();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }

    // The texts of the pieces of that name on the timeline's page cards, in the order of the
    // rows.
    QStringList pageCardTexts(const QString &piece)
    {
        LibraryTimelineView *timeline = view().columns()->timeline();
        const LibraryTimelineModel &rows = timeline->listModel();
        QStringList texts;
        for (qsizetype i = 0; i < rows.rows().size(); ++i)
            if (rows.rows().at(i).kind == LibraryTimelineModel::RowKind::page)
                for (const JournalEntryLinkDelegate::Piece &shown :
                     timeline->delegate()
                         ->pageCard(rows.index(int(i)), timeline->list()->viewport()->width())
                         .pieces)
                    if (shown.objectName == piece)
                        texts << shown.text;
        return texts;
    }

    // The timeline's row of a memo.
    QModelIndex memoRow(const MemoID &id)
    {
        const LibraryTimelineModel &rows = view().columns()->timeline()->listModel();
        for (qsizetype row = 0; row < rows.rows().size(); ++row) {
            const std::optional<TimelineItem> &item = rows.rows().at(row).item;
            if (item && !item->isWritten() && item->memo().metadata.id == id)
                return rows.index(int(row));
        }
        return {};
    }

    // Opens the calendar from the sidebar, showing this period.
    CalendarOverviewView *openOverview(CalendarViewport period)
    {
        clickSidebar(SidebarItem::calendar());
        CalendarOverviewView *overview = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
            return overview && overview->isVisible();
        }));
        if (overview)
            overview->model().workspace().setPeriod(period);
        return overview;
    }

    QTemporaryDir m_root;
    // The file system the application runs on when a test sets one before it starts.
    FileSystemPointer m_platformFileSystem;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
    FakeScenePhaseSource *m_phase = nullptr;
    FakeAuthenticator *m_authenticator = nullptr;
};

// Every button and text shown inside a widget stands whole: as wide as its text, as high as its
// lines, and inside each widget around it up to the root, which would cut it off, or up to a
// scroll area, which scrolls to it.
inline void expectShownWhole(QWidget *root)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        const auto *label = qobject_cast<QLabel *>(widget);
        if (!(button && !button->text().isEmpty()) && !(label && !label->text().isEmpty()))
            continue;
        const std::string name = (button ? button->text() : label->text()).toStdString() + " (" +
                                 widget->objectName().toStdString() + ")";
        if (button && button->hasHeightForWidth()) {
            // A button that wraps its title shows it whole on as many lines as its width needs.
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
            EXPECT_GE(widget->height(), button->heightForWidth(widget->width())) << name;
        } else if (button) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
        } else {
            EXPECT_GE(widget->width(), label->wordWrap() ? 1 : widget->minimumSizeHint().width())
                << name;
            const int lines = label->wordWrap() ? label->heightForWidth(widget->width())
                                                : widget->minimumSizeHint().height();
            EXPECT_GE(widget->height(), lines) << name;
        }
        for (QWidget *up = widget; up != root; up = up->parentWidget()) {
            QWidget *around = up->parentWidget();
            // What a scroll area holds beyond its visible part is reached by scrolling it, but
            // only downwards where it never scrolls sideways.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(around->parentWidget());
                area && area->viewport() == around) {
                if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                    const QRect placed(widget->mapTo(around, QPoint(0, 0)), widget->size());
                    EXPECT_TRUE(placed.left() >= 0 && placed.right() < around->width())
                        << name << " from " << placed.x() << " to " << placed.right()
                        << " in the " << around->width() << " wide view of "
                        << area->objectName().toStdString() << ", which never scrolls sideways";
                }
                break;
            }
            const QRect placed(widget->mapTo(around, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(around->rect().contains(placed))
                << name << " at " << placed.x() << "," << placed.y() << " " << placed.width()
                << "×" << placed.height() << " in " << around->metaObject()->className() << " "
                << around->objectName().toStdString() << " " << around->width() << "×"
                << around->height();
        }
    }
}

// The whole application at the text size a test's parameter names ("system", "accessible"), put
// back to the system's size after each test.
class LibraryAppAtTextSizeFixture : public LibraryAppFixture,
                                    public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        if (HasFatalFailure())
            return;
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QLatin1String(GetParam()));
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        LibraryAppFixture::TearDown();
    }
};

} // namespace brivalen::test
