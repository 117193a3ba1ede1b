#pragma once

#include "platform/window/Window.h"

#include <optional>
#include <string>
#include <vector>

namespace kestu::editor {

/// What an entry of the configuration goes by, from the kind that wins to the one that never matches.
enum TMatchType {
    mtWindowClass_WindowText,
    mtWindowClass,
    mtHostName_HostVersion,
    mtHostName_WindowClass,
    mtHostName,
    mtUnknown,
};

/// A host, and the window in which it shows the editor.
struct THostIdentity {
    std::string HostName;
    int HostVersion = 0;
    std::string WindowClass;
    std::string WindowText;
};

/// One "HostConfig" element of "HotkeyConfig.xml".
struct THostConfig {
    std::optional<std::string> HostName;
    std::optional<int> HostVersion;
    std::optional<std::string> WindowClass;
    std::optional<std::string> WindowText;
    std::string ConfigID;
    bool UseKeyHook = true;
    /// How many parents above the editor's window the hook's target lies.
    int HookLevel = 0;

    TMatchType MatchType() const;
    bool Matches(const THostIdentity& host) const;
};

/// What the configuration says of one editor.
struct TKeyHookTarget {
    /// The entry's name, or why there is none.
    std::string ConfigID;
    bool UseKeyHook = false;
    platform::TWindowHandle Handle = platform::NoWindow;
};

/// Says which hosts keep keys from a plug-in's window, and which of their windows gets them.
class TKeyboardHookConfig {
public:
    /// Never raises: a file that is missing or damaged asks for no hook.
    static TKeyHookTarget FindKeyHookTarget(const std::string& hostName, int hostVersion,
                                            platform::TWindowHandle editorWindow, const std::string& configFileName);

private:
    /// Raises when the file cannot be read or is malformed.
    explicit TKeyboardHookConfig(const std::string& configFileName);

    TKeyHookTarget GetTargetHandle(const THostIdentity& host, platform::TWindowHandle editorWindow) const;

    std::vector<THostConfig> fHostConfigs;
};

} // namespace kestu::editor
