/*
 * Walks the rename and delete dialog state from request to outcome. A begin call sets the target,
 * a confirm call hands out the change to run and marks the state as working, and changeFinished
 * must follow to free it again. Until then a further request has no effect.
 */
#include "app/library/JournalOrganizationManagerState.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Group = JournalOrganization::Group;
using ManagerState = JournalOrganizationManagerState;

TEST(JournalOrganizationManagerStateTest, RenameRunsOnceWithTheTrimmedName)
{
    ManagerState state;
    state.beginRename(Group::tag, QStringLiteral("Voyage"));
    EXPECT_TRUE(state.isRenaming());
    EXPECT_EQ(state.name(), QStringLiteral("Voyage"));
    state.setName(QStringLiteral(" \n "));
    EXPECT_FALSE(state.canSaveRename());
    EXPECT_FALSE(state.confirmRename());
    state.setName(QStringLiteral("  Voyages "));
    const auto change = state.confirmRename();
    ASSERT_TRUE(change);
    // The target keeps the name given to beginRename, while the new name is the edited text
    // without its outer spaces: "  Voyages " becomes "Voyages".
    EXPECT_EQ(*change, (ManagerState::Change{{Group::tag, QStringLiteral("Voyage")},
                                             QStringLiteral("Voyages")}));
    EXPECT_TRUE(state.isWorking());
    EXPECT_FALSE(state.isRenaming());

    // A second request while the change runs is ignored.
    state.beginDelete(Group::collection, QStringLiteral("Été"));
    EXPECT_FALSE(state.confirmDelete());
    state.changeFinished(true);
    EXPECT_FALSE(state.isWorking());
    EXPECT_FALSE(state.target());
    EXPECT_FALSE(state.hasFailed());
}

TEST(JournalOrganizationManagerStateTest, RenamingToTheSameNameStillRunsAndFailuresShowTheAlert)
{
    ManagerState state;
    state.beginRename(Group::collection, QStringLiteral("Été"));
    // The name was not edited, yet a change is still handed out.
    ASSERT_TRUE(state.confirmRename());
    state.changeFinished(false);
    EXPECT_TRUE(state.hasFailed());
    EXPECT_FALSE(state.target());
    state.dismissFailure();
    EXPECT_FALSE(state.hasFailed());

    state.beginDelete(Group::tag, QStringLiteral("x"));
    state.cancel();
    EXPECT_FALSE(state.target());
    EXPECT_FALSE(state.confirmDelete());

    state.beginDelete(Group::tag, QStringLiteral("x"));
    // A change without a new name stands for a deletion.
    EXPECT_EQ(state.confirmDelete(),
              (ManagerState::Change{{Group::tag, QStringLiteral("x")}, std::nullopt}));
}

} // namespace
} // namespace brivalen
