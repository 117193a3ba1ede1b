#include "editor/hotkeys/KeyboardHookConfig.h"

#include "platform/system/Files.h"
#include "platform/system/NativeXml.h"
#include "platform/system/Numbers.h"
#include "platform/window/WindowSystem.h"

namespace kestu::editor {

using namespace platform;

namespace {

THostConfig ReadHostConfig(const TXmlNode& node)
{
    const auto given = [&](std::string_view name) {
        return node.HasAttribute(name) ? std::optional(node.ReadAttribute(name)) : std::nullopt;
    };
    THostConfig config;
    config.HostName = given("HostName");
    if (const auto version = given("HostVersion"))
        config.HostVersion = TryStrToInt(*version).value_or(0);
    config.WindowClass = given("WindowClass");
    config.WindowText = given("WindowText");
    config.ConfigID = node.ReadAttribute("ConfigID");
    config.UseKeyHook = TryStrToBool(node.ReadAttribute("UseKeyHook", "true")).value_or(false);
    config.HookLevel = TryStrToInt(node.ReadAttribute("HookLevel")).value_or(0);
    return config;
}

} // namespace

TMatchType THostConfig::MatchType() const
{
    if (!HostName && !HostVersion && WindowClass)
        return WindowText ? mtWindowClass_WindowText : mtWindowClass;
    if (!HostName || WindowText || (HostVersion && WindowClass))
        return mtUnknown;
    if (HostVersion)
        return mtHostName_HostVersion;
    return WindowClass ? mtHostName_WindowClass : mtHostName;
}

bool THostConfig::Matches(const THostIdentity& host) const
{
    const auto fits = [](const auto& wanted, const auto& actual) { return !wanted || *wanted == actual; };
    return MatchType() != mtUnknown && fits(HostName, host.HostName) && fits(HostVersion, host.HostVersion) &&
           fits(WindowClass, host.WindowClass) && fits(WindowText, host.WindowText);
}

TKeyHookTarget TKeyboardHookConfig::FindKeyHookTarget(const std::string& hostName, int hostVersion,
                                                      TWindowHandle editorWindow, const std::string& configFileName)
{
    if (!FileExists(configFileName))
        return {"Error: No Config File"};
    const TWindowHandle parent = AncestorOf(editorWindow, 1);
    const THostIdentity host{hostName, hostVersion, GetWindowClassName(parent), GetWindowCaption(parent)};
    try {
        return TKeyboardHookConfig(configFileName).GetTargetHandle(host, editorWindow);
    } catch (const std::exception&) {
        return {"Error"};
    }
}

TKeyboardHookConfig::TKeyboardHookConfig(const std::string& configFileName)
{
    TNativeXml document;
    if (!document.LoadFromFile_Safe(configFileName))
        throw EReadError();
    for (const TXmlNode* node : document.Root()->FindNodes("HostConfig"))
        fHostConfigs.push_back(ReadHostConfig(*node));
}

TKeyHookTarget TKeyboardHookConfig::GetTargetHandle(const THostIdentity& host, TWindowHandle editorWindow) const
{
    const THostConfig* best = nullptr;
    for (const THostConfig& config : fHostConfigs)
        if (config.Matches(host) && (!best || config.MatchType() < best->MatchType()))
            best = &config;
    if (!best)
        return {"No Config Match"};
    return {best->ConfigID, best->UseKeyHook, best->UseKeyHook ? AncestorOf(editorWindow, best->HookLevel) : NoWindow};
}

} // namespace kestu::editor
