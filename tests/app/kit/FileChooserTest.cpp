#include "app/kit/FileChooser.h"

#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // A chooser as the application makes one, left in a folder with its answer.
    static void leaveChooserIn(const QString &folder, bool accepted)
    {
        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFileMode(QFileDialog::Directory);
        FileChooser::follow(&chooser);
        chooser.setDirectory(folder);
        chooser.open();
        QDialog &dialog = chooser;
        accepted ? dialog.accept() : dialog.reject();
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
        QFileDialog next;
        next.setOption(QFileDialog::DontUseNativeDialog);
        FileChooser::follow(&next);
        EXPECT_EQ(next.directory().absolutePath(), step.folder);
    }

    // A folder gone since: home.
    ASSERT_TRUE(QDir(second).removeRecursively());
    EXPECT_EQ(FileChooser::startFolder(), QDir::homePath());
    // The application's settings erased: home, whatever Qt's chooser still holds.
    leaveChooserIn(first, true);
    AppSettings::shared().removeAll();
    EXPECT_EQ(FileChooser::startFolder(), QDir::homePath());
}

} // namespace
} // namespace brivalen
