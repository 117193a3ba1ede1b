#include "platform/system/Files.h"
#include "shared/KestuOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestu::shared {
namespace {

// A user may keep the options elsewhere and link to them from the data folder.
TEST(SettingsLinks, AreWrittenThroughAndALinkToNothingIsKept)
{
    const test::TTempFolder folder;
    const std::string link = folder / "Kestu.options", target = folder / "Elsewhere/Kestu.options";
    std::filesystem::create_symlink(target, link);
    TKestuOptions options;
    options.BrowserFontSize = 11;

    EXPECT_THROW(options.Save(link), platform::EFileError);
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_FALSE(platform::FileExists(target));

    folder.Write("Elsewhere/Kestu.options");
    options.Save(link);
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    TKestuOptions read;
    read.Load(target);
    EXPECT_EQ(read.BrowserFontSize, 11);
}

} // namespace
} // namespace kestu::shared
