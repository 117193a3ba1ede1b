/*
 * Runs the Linux desktop services in surroundings the tests make themselves: URI lists are
 * converted in memory, programs start from a temporary folder on PATH, and the XCB window system
 * is built with an empty DISPLAY. The tests without a display put their own window system in place
 * with ReplaceWindowSystem and restore the earlier one as their last step. That order matters,
 * since the replacement is a local object that dies with the test.
 */
#include "platform/ProbeWindow.h"
#include "platform/linux/Launcher.h"
#include "platform/linux/UriList.h"
#include "platform/linux/XcbWindowSystem.h"
#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/window/Shell.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <thread>

namespace kestu::platform {
namespace {

TEST(UriList, EscapesWhatMustBeAndTakesOnlyFiles)
{
    EXPECT_EQ(EncodeUriList({"/a b/é#%\n.wav", "/c"}), "file:///a%20b/%C3%A9%23%25%0A.wav\r\nfile:///c\r\n");

    using namespace std::string_view_literals;
    // The sv suffix keeps the closing NUL in the list, and the last path ends before it. A broken
    // escape is taken literally (/100%, /%4x), while a line with another scheme, no path, a
    // relative path or an escaped NUL is dropped.
    EXPECT_THAT(DecodeUriList("# note\r\nfile:///a%20b/%c3%A9\r\nhttp://x/y\nFILE://host/d\nfile:/100%\nfile:///%4x\n"
                              "file://\nfile:///cut%00.wav\nfile:relative\nfile:///last\0"sv),
                testing::ElementsAre("/a b/é", "/d", "/100%", "/%4x", "/last"));
}

TEST(Launcher, PassesOneArgumentUntouchedAndLeavesNoChild)
{
    const test::TTempFolder folder;
    // The script writes its arguments to one file and then renames it, so the loop below can't
    // read a half-written log.
    const std::string opener =
        folder.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.new\"; mv \"$0.new\" \"$0.log\"\n");
    chmod(opener.c_str(), S_IRWXU);
    // The folder comes first so that this xdg-open is found; the rest of PATH stays because the
    // script needs mv.
    const test::TScopedEnvironment path("PATH", folder.Path() + ":" + ReadEnvironmentVariable("PATH"));

    // The script ends every argument with a bar, so a split one would show. Revealing
    // /kits/kick.wav opens /kits, and --erase becomes ./--erase so that it can't pass for an
    // option.
    const struct {
        TShellRequest request;
        const char* arguments;
    } cases[] = {{{saOpen, "/a b/$(x); 'y\""}, "/a b/$(x); 'y\"|"},
                 {{saReveal, "/kits/kick.wav"}, "/kits|"},
                 {{saOpenWith, "--erase", opener}, "./--erase|"}};
    for (const auto& [request, arguments] : cases) {
        ASSERT_EQ(Launch(request), ShellSuccess);
        // waitpid gives -1 when there is no child at all; a running one would give 0 and an
        // unreaped one its process id.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        while (!FileExists(opener + ".log"))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(folder.Read("xdg-open.log"), arguments);
        // Without this the next case would find the old log and not wait for its own.
        RemoveFile(opener + ".log");
    }
    EXPECT_EQ(Launch({saOpenWith, "/x", folder / "missing"}), ShellFileNotFound);
    EXPECT_EQ(Launch({saOpenWith, "/x", folder.Write("no program")}), ShellAccessDenied);
}

TEST(Launcher, SaysInLinuxWordsThatNoProgramOpensFolders)
{
    const test::TTempFolder folder;
    // PATH is the temporary folder alone, which holds no xdg-open.
    const test::TScopedEnvironment display("DISPLAY", ""), path("PATH", folder.Path());
    TXcbWindowSystem system;
    IWindowSystem* const replaced = ReplaceWindowSystem(&system);
    for (const std::string& target : {folder.Path(), folder.Write("Kick.wav")}) {
        try {
            ShowFileInExplorer(target, NoWindow);
            ADD_FAILURE() << target << " was shown without xdg-open";
        } catch (const EShowFileException& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("No program to open folders"),
                                                     testing::HasSubstr("xdg-open")));
        }
    }
    ReplaceWindowSystem(replaced);
}

TEST(WithoutADisplay, EverythingFailsQuietly)
{
    const test::TScopedEnvironment display("DISPLAY", "");
    TXcbWindowSystem system;
    IWindowSystem* const replaced = ReplaceWindowSystem(&system);
    EXPECT_FALSE(system.HasDisplay());
    EXPECT_EQ(test::TProbeWindow({wkTopLevel}).Window, nullptr);
    // The condition stays false, so the loop can end here just because there is no display.
    EXPECT_FALSE(system.RunUntil([] { return false; }));
    system.SetClipboardText("text");
    system.PlaceWindow(1, {0, 0, 9, 9}, true);
    EXPECT_EQ(system.ClipboardText() + GetWindowClassName(1) + GetWindowCaption(1), "");
    EXPECT_EQ(system.WindowRectOf(1), std::nullopt);
    EXPECT_EQ(system.ForegroundWindow(), NoWindow);
    EXPECT_FALSE(IsKeyDown(vkShift));
    ReplaceWindowSystem(replaced);
}

} // namespace
} // namespace kestu::platform
