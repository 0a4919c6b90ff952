#include "app/audio/ImportView.h"
#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarSettingsView.h"
#include "app/compose/JournalWrappingButton.h"
#include "app/kit/TagChip.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestWait.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace brivalen::test {
namespace {

// Names as a user or a server writes them, each with an '&' that Qt would otherwise take for the
// mark of a keyboard shortcut.
const QStringList names = {QStringLiteral("R&D Paris"), QStringLiteral("Famille & amis"),
                           QStringLiteral("Tom && Jerry"), QStringLiteral("&Travail")};

// The text a widget shows (what assistive technologies read from it, with its shortcut marks
// resolved as they are drawn) and the shortcut it would register.
QString shownText(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

template <typename T> T *withShownText(QWidget &root, const QString &name, const QString &text)
{
    for (T *widget : root.findChildren<T *>(name))
        if (shownText(widget) == text)
            return widget;
    return nullptr;
}

class NamesAsWrittenTest : public LibraryAppFixture {
protected:
    // The application's one calendar account, labelled and holding one collection of that name.
    void seedAccount(const QString &name)
    {
        seedAppCalendars(*m_app, {}, name);
        AppEnvironment &environment = m_app->environment();
        CalendarSettingsStore store(environment.layout(), environment.fileSystem());
        CalendarSettings settings = store.load();
        settings.accounts[0].label = name;
        store.save(settings);
        QFuture<void> reload = m_app->calendars().reload();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return reload.isFinished(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(m_app->calendars().accounts().value(0).label, name);
    }
};

// Réglages › Calendriers and the account editor show an account's and a calendar's names as the
// server and the user wrote them, and neither takes a keyboard shortcut from them.
TEST_F(NamesAsWrittenTest, CalendarAccountsAndCalendarsShowTheirNamesAndTakeNoShortcut)
{
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        seedAccount(name);
        CalendarSettingsView page(m_app->calendars());
        page.resize(700, 600);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

        auto *section = withShownText<QGroupBox>(page, QString(), name);
        ASSERT_TRUE(section) << "no section titled with the account's name";
        EXPECT_TRUE(QKeySequence::mnemonic(section->title()).isEmpty());

        auto *row = page.findChild<QPushButton *>(QStringLiteral("settings.calendars.account"));
        ASSERT_TRUE(row);
        row->click();
        CalendarAccountEditor *editor = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            editor = page.findChild<CalendarAccountEditor *>();
            return editor && editor->isVisible();
        }));
        auto *collection =
            withShownText<QCheckBox>(*editor, QStringLiteral("calendars.editor.collection"), name);
        ASSERT_TRUE(collection) << "no calendar check box with the calendar's name";
        EXPECT_TRUE(QKeySequence::mnemonic(collection->text()).isEmpty());
        editor->close();
    }
}

// The audio import, opened with files as the application opens it, names each file's group by the
// file's own name.
TEST_F(NamesAsWrittenTest, TheAudioImportShowsFileNamesAsWritten)
{
    QList<QUrl> files;
    for (const QString &name : names)
        files.append(QUrl::fromLocalFile(
            makeTone(m_root.filePath(name + QStringLiteral(".wav")), 0.2, 48000, 1)));
    model().enqueueAudioImport(files);
    ImportView *sheet = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = m_window->findChild<ImportView *>(QStringLiteral("libraryImportSheet"));
        return sheet && sheet->isVisible() && sheet->model();
    }));
    // Every file is analysed and has its group.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QList<ImportModel::Item> &items = sheet->model()->items();
        return items.size() == names.size() &&
               std::all_of(items.begin(), items.end(), [](const ImportModel::Item &item) {
                   return item.status == ImportModel::Status::ready;
               });
    }));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        auto *group = withShownText<QGroupBox>(*sheet, QString(), name + QStringLiteral(".wav"));
        ASSERT_TRUE(group) << "no group titled with the file's name";
        EXPECT_TRUE(QKeySequence::mnemonic(group->title()).isEmpty());
    }
    model().clearImportQueue();
}

// The buttons that draw a title or a tag of their own (links to notes and places, tag chips)
// register no shortcut from it.
TEST_F(NamesAsWrittenTest, TitleButtonsAndTagChipsTakeNoShortcutFromAName)
{
    QWidget holder;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        auto *title = new JournalWrappingButton(&holder, 2);
        title->setTitle(name);
        EXPECT_EQ(shownText(title), name);
        auto *chip = new TagChip(name, false, std::nullopt, &holder);
        for (QAbstractButton *button :
             {static_cast<QAbstractButton *>(title), static_cast<QAbstractButton *>(chip)})
            EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
    }
}

// Every button, group and menu item of the application's windows, with the names of the vault in
// them: each shows a name as written and takes no shortcut from it. The windows, their sheets
// and their menus (filled as they are about to show) are walked, so that a place added later
// that shows a name is checked too.
TEST_F(NamesAsWrittenTest, EveryButtonAndMenuItemShowsItsNameAsWritten)
{
    // Each name with a word of it that no text of the application holds.
    const QList<std::pair<QString, QString>> marked = {
        {QStringLiteral("R&D Paris"), QStringLiteral("Paris")},
        {QStringLiteral("Famille & amis"), QStringLiteral("amis")},
        {QStringLiteral("Tom && Jerry"), QStringLiteral("Jerry")},
        {QStringLiteral("&Travail"), QStringLiteral("Travail")}};
    // A memo tagged with a name, cited by a note whose title is a name, on a page with a name as
    // its tag and another as its collection.
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.tags = {QStringLiteral("Tom && Jerry")};
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_app->environment().clock()->now().addDays(-1);
    fields.text = QStringLiteral("&Travail\nÉcouter [le mémo](brivalen://memo/") +
                  memo.metadata.id.rawValue() + QStringLiteral(").");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    fields.organization = JournalOrganization::make({QStringLiteral("Famille & amis")},
                                                    {QStringLiteral("R&D Paris")});
    store().createEntry(fields);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return model().model()->memos().size() == 1 &&
               model().state().journalSummaries.size() == 1 &&
               m_app->environment().searchNotes(QString()).size() == 1;
    }));
    // The memo in the window, and in its sheet over the workspace with the note that cites it.
    model().openMemo(model().model()->memos().constFirst());
    model().knowledgeNavigation().openLinkedMemo(memo.metadata.id.rawValue());
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        for (QPushButton *button : m_window->findChildren<QPushButton *>())
            if (button->isVisible() && button->text().contains(QStringLiteral("Travail")))
                return true;
        return false;
    }));

    QStringList seen, faults;
    const auto check = [&](const QString &raw, const QString &where) {
        for (const auto &[name, word] : marked) {
            if (!raw.contains(word))
                continue;
            // What Qt draws: "&&" as "&", a single "&" marking the letter after it.
            QString drawn = raw;
            drawn.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            drawn.remove(QLatin1Char('&'));
            drawn.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            seen << where + QStringLiteral(": ") + raw;
            if (!QKeySequence::mnemonic(raw).isEmpty() || !drawn.contains(name))
                faults << where + QStringLiteral(" shows \"") + drawn + QStringLiteral("\" for \"") +
                              name + QStringLiteral("\"");
        }
    };
    const auto walkActions = [&](const QList<QAction *> &actions, const QString &where,
                                 const auto &self) -> void {
        for (QAction *action : actions) {
            check(action->text(), where + QStringLiteral(" › ") + action->text());
            if (QMenu *menu = action->menu()) {
                Q_EMIT menu->aboutToShow();
                self(menu->actions(), where + QStringLiteral(" › ") + menu->objectName(), self);
            }
        }
    };
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->window() != window || !button->isVisible())
                continue;
            check(button->text(), QStringLiteral("button ") + button->objectName());
            if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu()) {
                Q_EMIT tool->menu()->aboutToShow();
                walkActions(tool->menu()->actions(), QStringLiteral("menu of ") + tool->objectName(),
                            walkActions);
            }
        }
        for (QGroupBox *group : window->findChildren<QGroupBox *>())
            if (group->window() == window && group->isVisible())
                check(group->title(), QStringLiteral("group ") + group->objectName());
        for (QMenuBar *bar : window->findChildren<QMenuBar *>())
            walkActions(bar->actions(), QStringLiteral("menu bar"), walkActions);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The walk reached the places that show these names: the memo's tag and the note citing it,
    // and the timeline's filter menu with its tags and collections.
    const QString all = seen.join(QLatin1Char('\n'));
    for (const QString &expected : {QStringLiteral("journal.filters.tags"),
                                    QStringLiteral("journal.filters.collections")})
        EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(),
                                [&](const QString &line) { return line.contains(expected); }))
            << expected.toStdString() << " not walked:\n" << all.toStdString();
    for (const auto &[name, word] : marked)
        EXPECT_TRUE(all.contains(word)) << word.toStdString() << " never seen:\n"
                                        << all.toStdString();
}

} // namespace
} // namespace brivalen::test
