/*
 * Builds a kit folder whose symbolic links form a loop, reads it with ReadKitFolders and checks
 * that the one real folder and its kit come back once.
 */
#include "editor/menus/KitFolders.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace kestu::editor {
namespace {

TEST(KitFolderLinks, ACycleOfLinksListsEachFolderOnce)
{
    const test::TScopedGlobals globals;
    const std::string kit = globals.Folder.Write("Kits/Rock/a.dkt");
    ASSERT_EQ(symlink("..", (globals.Folder / "Kits/Rock/Up").c_str()), 0);
    // "Up" leads from Rock back to Kits and "Same" is a second name for Rock, so following links
    // blindly would go round for ever or list Rock twice.
    ASSERT_EQ(symlink("Rock", (globals.Folder / "Kits/Same").c_str()), 0);
    shared::GetGlobals().Options.DrumKitDirs = shared::TTextInfoBundle{{"Mine", globals.Folder / "Kits"}};

    const std::vector<TKitFolder> roots = ReadKitFolders();
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(roots[0].Folders.size(), 1u);
    EXPECT_THAT(roots[0].Folders[0].Kits, testing::ElementsAre(kit));
    EXPECT_TRUE(roots[0].Folders[0].Folders.empty());
}

} // namespace
} // namespace kestu::editor
