#include "app/kit/FileChooser.h"

#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // A chooser as the application makes one, left in a folder with its answer.
    static void leaveChooserIn(const QString &folder, bool accepted)
    {
        const std::unique_ptr<QFileDialog> chooser(FileChooser::create(nullptr));
        chooser->setFileMode(QFileDialog::Directory);
        chooser->setDirectory(folder);
        chooser->open();
        QDialog &dialog = *chooser;
        accepted ? dialog.accept() : dialog.reject();
    }

    static QString qtSetting(const char *key)
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        return qt.value(QStringLiteral("FileDialog/") + QLatin1String(key))
            .toStringList()
            .join(QLatin1Char('|'));
    }

    QTemporaryDir m_root;
};

TEST_F(FileChooserTest, AChooserOpensWhereTheLastWasLeftWhileThatFolderExists)
{
    EXPECT_EQ(FileChooser::startFolder(), QDir::homePath());
    const QString first = m_root.filePath(QStringLiteral("Dictées"));
    const QString second = m_root.filePath(QStringLiteral("Exports"));
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));

    struct Step {
        const char *name;
        QString folder;
        bool accepted;
    };
    for (const Step &step : {Step{"cancelled", first, false}, Step{"chosen", second, true}}) {
        SCOPED_TRACE(step.name);
        leaveChooserIn(step.folder, step.accepted);
        EXPECT_EQ(FileChooser::startFolder(), step.folder);
        const std::unique_ptr<QFileDialog> next(FileChooser::create(nullptr));
        EXPECT_EQ(next->directory().absolutePath(), step.folder);
    }

    // A folder gone since: home.
    ASSERT_TRUE(QDir(second).removeRecursively());
    EXPECT_EQ(FileChooser::startFolder(), QDir::homePath());
    // The application's settings erased: home, whatever Qt's chooser still holds.
    leaveChooserIn(first, true);
    AppSettings::shared().removeAll();
    EXPECT_EQ(FileChooser::startFolder(), QDir::homePath());
}

// The folders a chooser went to make the application's own history, the one the next chooser
// offers; in the settings that Qt's chooser shares with every Qt application of the user, what
// it wrote of them is put back as it was, while its places stay.
TEST_F(FileChooserTest, TheFoldersVisitedMakeTheApplicationsHistoryAndStayOutOfQts)
{
    const QString outside =
        QUrl::fromLocalFile(m_root.filePath(QStringLiteral("Autre"))).toString();
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/history"), QStringList{outside});
        qt.setValue(QStringLiteral("FileDialog/lastVisited"), outside);
    }
    const QString first = m_root.filePath(QStringLiteral("Dictées"));
    const QString second = m_root.filePath(QStringLiteral("Exports"));
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));

    leaveChooserIn(first, false);
    leaveChooserIn(second, true);

    EXPECT_TRUE(FileChooser::history().contains(first));
    EXPECT_TRUE(FileChooser::history().contains(second));
    EXPECT_EQ(qtSetting("history"), outside);
    EXPECT_EQ(qtSetting("lastVisited"), outside);
    const std::unique_ptr<QFileDialog> next(FileChooser::create(nullptr));
    EXPECT_EQ(next->directory().absolutePath(), second);
    EXPECT_FALSE(next->history().contains(m_root.filePath(QStringLiteral("Autre"))));
    EXPECT_TRUE(next->history().contains(first));
    EXPECT_FALSE(next->sidebarUrls().isEmpty());
}

// After the application's settings are erased a chooser opens at home with nothing behind it:
// neither its "back" button nor its folder list leads to a folder visited before.
TEST_F(FileChooserTest, AfterTheSettingsAreErasedNothingVisitedBeforeCanBeReached)
{
    const QString visited = m_root.filePath(QStringLiteral("Dictées"));
    ASSERT_TRUE(QDir().mkpath(visited));
    leaveChooserIn(visited, true);

    AppSettings::shared().removeAll();

    const std::unique_ptr<QFileDialog> chooser(FileChooser::create(nullptr));
    chooser->open();
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::homePath());
    EXPECT_FALSE(chooser->history().contains(visited));
    auto *back = chooser->findChild<QAbstractButton *>(QStringLiteral("backButton"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isEnabled());
    back->click();
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::homePath());
    chooser->reject();
}

} // namespace
} // namespace brivalen
