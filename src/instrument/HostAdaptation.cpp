/*
 * Recognises the host by the window class of the editor's parent and makes the host's frame fit a
 * new editor size. One table serves both the detection and the display names. Depending on the
 * host, the resize asks through the callback or measures a frame and places it anew with its
 * borders kept. Frames are found a fixed number of ancestors above the editor, so those numbers
 * depend on how each host nests its windows.
 */
#include "instrument/HostAdaptation.h"

#include "platform/window/WindowSystem.h"

#include <array>

namespace kestu::instrument {

using namespace platform;

namespace {

// A host with up to three window classes. Places left over stay empty, and the search skips them.
struct TKnownHost {
    THostType Type;
    std::string_view Name;
    std::array<std::string_view, 3> FrameClasses{};
};

// The search takes the first match, so a class entered twice would go to the earlier host. An
// entry without classes, such as JBridge, is here for its name and is not found by class.
constexpr TKnownHost KnownHosts[] = {
    {htUnknown, "Unknown"},
    {htEnergyXT1, "EnergyXT 1", {"eXTSAwin", "eXTVSTiwin", "eXTVSTwin"}},
    {htEnergyXT2, "EnergyXT 2", {"XT2APP", "XT3APP"}},
    {htCubaseSX2, "Cubase SX 2", {"VSTPluginEditor"}},
    {htCubase5, "Cubase 5", {"SteinbergPluginWrapper"}},
    {htReaper, "Reaper", {"#32770"}},
    {htReaperBridge, "Reaper 32bit Bridge", {"REAPERb32host"}},
    {htTracktion3, "Tracktion 3", {"JUCE_253899123"}},
    {htFLStudio, "FL Studio", {"TWPControl", "TVSTPanel"}},
    {htPodium, "Podium", {"Plugin"}},
    {htAbletonLive, "Ableton Live", {"AbletonVstPlugClass"}},
    {htAcidPro6, "Acid Pro 6", {"SF.VSTiUIPageSite"}},
    {htSonar, "Sonar", {"CakewalkVSTWndClass"}},
    {htMultiTrackStudio, "MultiTrackStudio", {"TMyPanel"}},
    {htSamplitude11, "Samplitude 11", {"AfxFrameOrView42s"}},
    {htStudioOne, "Presonus Studio One", {"CCLWindowClass"}},
    {htJBridge, "JBridge"},
};

constexpr int FirstReaperThatResizes = 3000;

THostType HostWithFrameClass(std::string_view frameClass)
{
    for (const TKnownHost& host : KnownHosts)
        for (const std::string_view known : host.FrameClasses)
            if (!known.empty() && known == frameClass)
                return host.Type;
    return htUnknown;
}

/// Sizes a frame, where it stands, so that what now covers `inner` can take the new size.
bool FitFrameAround(TWindowHandle frame, const std::optional<TRect>& inner, int width, int height)
{
    const std::optional<TRect> outer = WindowSystem().WindowRectOf(frame);
    // Without both rectangles there is no border to work out, so nothing is moved.
    if (!outer || !inner)
        return false;
    // The difference between outer and inner size is kept as the border: a frame 420 wide around
    // 400 has 20 to spare, so a new width of 600 gives a frame of 620.
    WindowSystem().PlaceWindow(frame,
                               TRect::FromSize(outer->Left, outer->Top, outer->Width() - inner->Width() + width,
                                               outer->Height() - inner->Height() + height),
                               false);
    return true;
}

bool FitGrandparent(TWindowHandle editor, int width, int height)
{
    // Everything between the grandparent's outer edge and the editor's window counts as border
    // here.
    return FitFrameAround(AncestorOf(editor, 2), WindowSystem().WindowRectOf(editor), width, height);
}

bool FitClientArea(TWindowHandle frame, int width, int height)
{
    return FitFrameAround(frame, WindowSystem().ClientRectOf(frame), width, height);
}

/// For a frame that is a child of the host's main window.
bool WidenGrandparent(TWindowHandle editor, int width)
{
    const TWindowHandle frame = AncestorOf(editor, 2);
    const std::optional<TRect> inner = WindowSystem().WindowRectOf(editor);
    const std::optional<TRect> outer = WindowSystem().WindowRectOf(frame);
    if (!inner || !outer)
        return false;
    // A child window is placed relative to its parent, so the corner of the parent's client area
    // is taken off: a frame at 300 over a client area that starts at 100 goes to 200.
    TRect bounds = outer->Moved(-WindowSystem().ClientRectOf(AncestorOf(editor, 3)).value_or(TRect{}).TopLeft());
    // Only the right edge moves; the frame keeps its height.
    bounds.Right += width - inner->Width();
    WindowSystem().PlaceWindow(frame, bounds, true);
    return true;
}

bool FitCakewalkFrames(TWindowHandle editor, int width, int height)
{
    FitClientArea(AncestorOf(editor, 4), width, height);
    const TWindowHandle parent = AncestorOf(editor, 1);
    if (parent != NoWindow)
        WindowSystem().PlaceWindow(parent, {0, 0, width, height}, false);
    // The direct parent alone decides the answer; whether the outer frame could be fitted is not
    // passed on.
    return parent != NoWindow;
}

/// For hosts that resize and then answer that they did not.
bool TellHost(const TSizeWindow& sizeWindow, int width, int height)
{
    sizeWindow(width, height);
    return true;
}

} // namespace

THostType DetectHostFromWindowClass(TWindowHandle editorWindow)
{
    const TWindowHandle parent = AncestorOf(editorWindow, 1);
    const THostType host = HostWithFrameClass(GetWindowClassName(parent));
    // Both use the system's own dialog class.
    return host == htReaper && GetWindowCaption(parent) == "jBridge" ? htJBridge : host;
}

std::string_view HostTypeToString(THostType host)
{
    for (const TKnownHost& known : KnownHosts)
        if (known.Type == host)
            return known.Name;
    return "not defined.";
}

bool ResizeHostEditorWindow(int width, int height, std::string_view hostName, int hostVersion,
                            TWindowHandle editorWindow, const TSizeWindow& sizeWindow)
{
    // The window class chooses the way. The host's name is looked at only for the classes that
    // leave the matter open.
    switch (DetectHostFromWindowClass(editorWindow)) {
    case htCubaseSX2: return WidenGrandparent(editorWindow, width);
    case htCubase5: return FitGrandparent(editorWindow, width, height);
    case htReaper:
        // From version 3000 on Reaper is asked, and its answer is not believed; at 2999 its frame
        // is still moved from here.
        return hostVersion >= FirstReaperThatResizes ? TellHost(sizeWindow, width, height)
                                                     : FitGrandparent(editorWindow, width, height);
    case htReaperBridge: return FitClientArea(AncestorOf(editorWindow, 1), width, height);
    case htJBridge: {
        const TWindowHandle frame = AncestorOf(editorWindow, 3);
        return WindowSystem().WindowRectOf(frame) && WindowSystem().ClientRectOf(frame);
    }
    case htUnknown:
    case htSonar:
    case htStudioOne:
        // This name leads to the Cakewalk frames whichever of the three types was detected.
        if (hostName == "Cakewalk VST Wizard 4.5")
            return FitCakewalkFrames(editorWindow, width, height);
        return hostName == "Samplitude" ? TellHost(sizeWindow, width, height) : sizeWindow(width, height);
    default: return sizeWindow(width, height);
    }
}

} // namespace kestu::instrument
