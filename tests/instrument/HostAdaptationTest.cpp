/*
 * Checks how an editor's host is recognised and how its window is resized, on a headless desktop
 * with a chain of nested windows. THostFrames builds the chain and passes ResizeHostEditorWindow a
 * callback that notes the request and refuses it. The tests then compare the answer, whether the
 * host was asked, and the sizes and places the frames end up with. The version steers the path:
 * the same product is asked at 3000, but has its frames resized without being asked at 2999.
 */
#include "instrument/HostAdaptation.h"
#include "platform/headless/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

namespace kestu::instrument {
namespace {

using namespace platform;

/// An editor of 576 x 376 inside four windows of a host, each with a frame of 5 and 10 pixels inside its parent.
struct THostFrames {
    explicit THostFrames(const std::string& parentClass, const std::string& parentCaption = "")
    {
        TWindowHandle parent = NoWindow;
        // Runs from the outermost window inwards, since each window needs the handle of its
        // parent. Level 0 is the editor at 576 x 376; level 2 has a margin of 30 * 2 + 10 = 70 and
        // so measures 646 x 446. The class goes to the editor's parent alone, the caption to all
        // five windows.
        for (int level = 4; level >= 0; --level) {
            const int margin = 30 * level + (level > 0 ? 10 : 0);
            parent = Windows[level] =
                Desktop.AddForeignWindow({parent, level == 1 ? parentClass : "Other", parentCaption,
                                          TRect::FromSize(10, 10, 576 + margin, 376 + margin), level > 0 ? 5 : 0});
        }
    }

    /// Asks for 802 x 400, of a host that refuses.
    bool Resize(std::string_view hostName, int hostVersion)
    {
        return ResizeHostEditorWindow(802, 400, hostName, hostVersion, Windows[0], [this](int width, int height) {
            // Stays false when the callback is not called, and also when it is called with another
            // size.
            Asked = width == 802 && height == 400;
            return false;
        });
    }

    TPoint SizeOf(int level)
    {
        const TRect rect = *Desktop.WindowRectOf(Windows[level]);
        return {rect.Width(), rect.Height()};
    }

    THeadlessWindowSystem Desktop;
    /// The editor, its parent, and so on.
    std::array<TWindowHandle, 5> Windows{};
    bool Asked = false;
};

TEST(HostAdaptation, TellsTheHostByTheParentWindow)
{
    // Upper and lower case count, as "Plugin" and "plugin" show. The class "#32770" does not
    // settle the host, so there the caption decides.
    const std::array<const char*, 3> cases[] = {
        {"eXTVSTwin", "", "EnergyXT 1"},
        {"TVSTPanel", "", "FL Studio"},
        {"#32770", "FX", "Reaper"},
        {"#32770", "jBridge", "JBridge"},
        {"Plugin", "jBridge", "Podium"},
        {"plugin", "", "Unknown"},
        {"", "", "Unknown"},
    };
    for (const auto& [windowClass, caption, name] : cases) {
        const THostFrames frames(windowClass, caption);
        EXPECT_EQ(HostTypeToString(DetectHostFromWindowClass(frames.Windows[0])), name) << windowClass;
    }
    EXPECT_EQ(HostTypeToString(static_cast<THostType>(17)), "not defined.");
}

TEST(HostAdaptation, AsksTheHostsThatListen)
{
    const struct {
        const char* WindowClass;
        const char* Product;
        // What the resize answers, which may be true although the callback refuses.
        bool Answer;
    } cases[] = {
        {"AbletonVstPlugClass", "Live", false},     {"Other", "Any", false},    {"Other", "Samplitude", true},
        {"AfxFrameOrView42s", "Samplitude", false}, {"#32770", "REAPER", true},
    };
    for (const auto& host : cases) {
        THostFrames frames(host.WindowClass);
        EXPECT_EQ(frames.Resize(host.Product, 3000), host.Answer) << host.WindowClass << " in " << host.Product;
        EXPECT_TRUE(frames.Asked);
    }
}

TEST(HostAdaptation, ResizesTheFramesOfTheOthersAndKeepsTheirMargins)
{
    const struct {
        const char* WindowClass;
        const char* Caption;
        const char* Product;
        int Level;
        // The new editor size plus the margin of the level: 802 + 70 at level 2. The first row
        // keeps the old height, and the last keeps both old measures.
        TPoint Size;
    } cases[] = {
        {"VSTPluginEditor", "", "Cubase VST", 2, {802 + 70, 376 + 70}},
        {"SteinbergPluginWrapper", "", "Cubase VST", 2, {802 + 70, 400 + 70}},
        {"#32770", "", "REAPER", 2, {802 + 70, 400 + 70}},
        {"REAPERb32host", "", "REAPER", 1, {802 + 10, 400 + 10}},
        {"CakewalkVSTWndClass", "", "Cakewalk VST Wizard 4.5", 4, {802 + 10, 400 + 10}},
        {"CakewalkVSTWndClass", "", "Cakewalk VST Wizard 4.5", 1, {802, 400}},
        {"#32770", "jBridge", "Any", 3, {576 + 100, 376 + 100}},
    };
    for (const auto& host : cases) {
        SCOPED_TRACE(host.WindowClass);
        THostFrames frames(host.WindowClass, host.Caption);
        EXPECT_TRUE(frames.Resize(host.Product, 2999));
        EXPECT_EQ(frames.SizeOf(host.Level), host.Size);
        EXPECT_FALSE(frames.Asked);
    }
}

TEST(HostAdaptation, AFrameInsideTheHostsMainWindowStaysWhereItIs)
{
    THostFrames frames("VSTPluginEditor");
    const TPoint before = frames.Desktop.WindowRectOf(frames.Windows[2])->TopLeft();
    frames.Resize("Cubase VST", 2000);
    EXPECT_EQ(frames.Desktop.WindowRectOf(frames.Windows[2])->TopLeft(), before);
}

TEST(HostAdaptation, FailsWhenTheFrameIsNotThere)
{
    for (const char* windowClass : {"VSTPluginEditor", "SteinbergPluginWrapper", "#32770"}) {
        THeadlessWindowSystem desktop;
        // The chain ends at the editor's parent, so there is no window at level 2 to resize.
        const TWindowHandle parent = desktop.AddForeignWindow({.ClassName = windowClass, .Caption = "jBridge"});
        EXPECT_FALSE(ResizeHostEditorWindow(802, 376, "", 1, desktop.AddForeignWindow({.Parent = parent}), {}));
    }
}

} // namespace
} // namespace kestu::instrument
