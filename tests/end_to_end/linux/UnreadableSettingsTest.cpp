#include "../SettingsFiles.h"
#include "ReadFault.h"
#include "shared/ScopeGuard.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu::test {
namespace {

using namespace platform;

/// What is at a path, whatever it is.
std::string WhatIsAt(const std::string& path)
{
    if (IsLink(path))
        return "a link to " + std::filesystem::read_symlink(path).string();
    if (DirectoryExists(path))
        return "a folder";
    if (!FileExists(path))
        return "nothing";
    // An ordinary user who runs the tests may read a file of his own that its mode forbids him, for a moment.
    const std::filesystem::perms mode = std::filesystem::status(path).permissions();
    std::filesystem::permissions(path, mode | std::filesystem::perms::owner_read);
    const std::string bytes(AsChars(ReadFileBytes(path)));
    std::filesystem::permissions(path, mode);
    return "a file of " + std::to_string(*FileSize(path)) + " bytes, " +
           std::to_string(std::hash<std::string>()(bytes)) + ", mode " + std::to_string(static_cast<int>(mode));
}

/// Loads the module, makes an instance of it and unloads it, as the user `asUser` when that is not empty.
void LoadAndUnload(TInstalledModule& installed, std::optional<uid_t> asUser = std::nullopt)
{
    const uid_t user = geteuid();
    if (asUser && seteuid(*asUser) != 0)
        throw std::runtime_error("Cannot act as another user.");
    const shared::TScopeGuard back([&] {
        if (asUser) {
            EXPECT_EQ(seteuid(user), 0);
        }
    });
    host::TInstance{installed.Module()};
    installed.Unload();
}

/// Settings files that could not be read at all are left as they are, for the next load to read once the trouble has
/// gone: the module does not write its defaults over them, and a link to nothing stays that link.
TEST(UnreadableSettings, AreLeftAsTheyAre)
{
    const TTempFolder sources;
    const TSettingsFixture files[] = {OptionsFile(sources), MidiMapFile()};
    const struct {
        const char* what;
        std::function<void(const std::string& path, const std::string& whole)> make;
        bool readFault;
    } cases[] = {
        {"a read error", [](const std::string& path, const std::string& whole) { SaveFile(path, AsBytes(whole)); },
         true},
        {"a link whose target is gone",
         [](const std::string& path, const std::string&) {
             std::filesystem::create_symlink(path + " elsewhere", path);
         },
         false},
        {"a link to itself",
         [](const std::string& path, const std::string&) {
             std::filesystem::create_symlink(ExtractFileName(path), path);
         },
         false},
        {"a folder", [](const std::string& path, const std::string&) { ForceDirectories(path); }, false},
        {"a file too large to be settings",
         [](const std::string& path, const std::string& whole) {
             SaveFile(path, AsBytes(whole));
             std::filesystem::resize_file(path, 17 << 20);
         },
         false},
    };
    for (const auto& [what, make, readFault] : cases) {
        if (readFault && !TReadFault::Works)
            continue;
        TInstalledModule installed;
        std::vector<std::string> before;
        {
            std::vector<std::unique_ptr<TReadFault>> faults;
            for (const TSettingsFixture& file : files) {
                const std::string path = JoinPath(installed.DataDir, file.Name);
                make(path, file.Whole);
                before.push_back(WhatIsAt(path));
                if (readFault)
                    faults.push_back(std::make_unique<TReadFault>(path));
            }
            if (readFault) {
                EXPECT_THROW(ReadFileBytes(JoinPath(installed.DataDir, files[0].Name)), EFileError);
            }
            LoadAndUnload(installed);
        }
        for (int f = 0; f < 2; ++f) {
            const std::string path = JoinPath(installed.DataDir, files[f].Name);
            EXPECT_EQ(WhatIsAt(path), before[f]) << files[f].Name << ", " << what;
            EXPECT_EQ(WhatIsAt(path + " elsewhere"), "nothing") << files[f].Name << ", " << what;
            EXPECT_THAT(CopiesOf(path), testing::IsEmpty()) << files[f].Name << ", " << what;
        }
    }
}

TEST(UnreadableSettings, ThatTheUserMayNotReadAreLeftAsTheyAre)
{
    // Nothing is unreadable to the superuser, who acts here as an ordinary user.
    constexpr uid_t nobody = 65534;
    const std::optional<uid_t> asUser = geteuid() == 0 ? std::optional(nobody) : std::nullopt;
    const TTempFolder sources;
    const TSettingsFixture files[] = {OptionsFile(sources), MidiMapFile()};
    for (const auto mode : {std::filesystem::perms::owner_write, std::filesystem::perms::none}) {
        TInstalledModule installed;
        std::filesystem::permissions(installed.Folder.Path(), std::filesystem::perms(0755));
        std::filesystem::permissions(installed.DataDir, std::filesystem::perms::all);
        std::vector<std::string> before;
        for (const TSettingsFixture& file : files) {
            const std::string path = installed.Folder.Write("Kestu Data/" + file.Name, file.Whole);
            std::filesystem::permissions(path, mode);
            if (asUser) {
                EXPECT_EQ(chown(path.c_str(), nobody, static_cast<gid_t>(-1)), 0);
            }
            before.push_back(WhatIsAt(path));
        }
        try {
            LoadAndUnload(installed, asUser);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << error.what();
        }
        for (int f = 0; f < 2; ++f) {
            const std::string path = JoinPath(installed.DataDir, files[f].Name);
            EXPECT_EQ(WhatIsAt(path), before[f]) << files[f].Name << ", mode " << static_cast<int>(mode);
            EXPECT_THAT(CopiesOf(path), testing::IsEmpty()) << files[f].Name;
        }
    }
}

} // namespace
} // namespace kestu::test
