#include "app/library/LibraryWindowModel.h"
#include "tests/app/library/LibraryFixture.h"

namespace brivalen {
namespace {

class LibraryWindowModelTest : public test::LibraryFixture {};

// The drafts list of the window reads the folder where the composer writes drafts, and none at
// all when the system gives no data folder.
TEST_F(LibraryWindowModelTest, TheDraftsListReadsTheDraftsFolderOfTheEnvironment)
{
    for (const bool hasDataFolder : {true, false}) {
        SCOPED_TRACE(hasDataFolder ? "data folder" : "no data folder");
        AppEnvironment environment(
            AppEnvironment::Folders{hasDataFolder ? m_root.filePath(QStringLiteral("Données"))
                                                  : QString(),
                                    m_root.filePath(QStringLiteral("tmp"))},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            m_clock);
        LibraryViewModel::Services services = windowServices(nullptr, m_windowScheduler);
        services.environment = &environment;
        LibraryViewModel window(std::move(services));
        EXPECT_EQ(window.windowModel().drafts().directory(), environment.draftsDirectory());
        EXPECT_EQ(environment.draftsDirectory().isEmpty(), !hasDataFolder);
    }
}

} // namespace
} // namespace brivalen
