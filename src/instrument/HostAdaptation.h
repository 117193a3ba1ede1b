#pragma once

#include "platform/window/Window.h"

#include <functional>
#include <string_view>

/// What is known of how each host frames the editor. Interface thread.
namespace kestu::instrument {

enum THostType : int {
    htUnknown,
    htEnergyXT1,
    htEnergyXT2,
    htCubaseSX2,
    htCubase5,
    htReaper,
    htReaperBridge,
    htTracktion3,
    htFLStudio,
    htPodium,
    htAbletonLive,
    htAcidPro6,
    htSonar,
    htMultiTrackStudio,
    htSamplitude11,
    htStudioOne,
    htJBridge,
};

/// Tells the host by the class of the editor window's parent.
THostType DetectHostFromWindowClass(platform::TWindowHandle editorWindow);
std::string_view HostTypeToString(THostType host);

/// Asks the host itself for a width and a height, and answers whether it agreed.
using TSizeWindow = std::function<bool(int width, int height)>;

/// Makes the host's frame fit an editor of that size: by asking, or by moving the windows of hosts that do not listen.
/// Answers whether the editor may now take the size.
bool ResizeHostEditorWindow(int width, int height, std::string_view hostName, int hostVersion,
                            platform::TWindowHandle editorWindow, const TSizeWindow& sizeWindow);

} // namespace kestu::instrument
