#include "app/audio/ImportView.h"
#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarSettingsView.h"
#include "app/compose/JournalWrappingButton.h"
#include "app/kit/TagChip.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestWait.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>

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

} // namespace
} // namespace brivalen::test
