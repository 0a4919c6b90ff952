#include "core/foundation/DescribedError.h"
#include "core/foundation/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace brivalen {
namespace {

TEST(DescribedError, EveryExceptionHasAFrenchText)
{
    const FileSystemError described(FileOperation::readFile, QStringLiteral("/v/vault.json"),
                                    ENOENT);
    EXPECT_EQ(errorDescription(described), described.description());
    // A system error (a checksum that could not read its file is one) says what the system said.
    EXPECT_EQ(errorDescription(std::system_error(ENOSPC, std::generic_category(), "write")),
              QStringLiteral("espace disque insuffisant"));
    EXPECT_EQ(errorDescription(std::runtime_error("boom")),
              QStringLiteral("erreur inattendue (boom)"));
}

} // namespace
} // namespace brivalen
