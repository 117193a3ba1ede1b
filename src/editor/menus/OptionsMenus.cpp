// The menus of the skin, the preferences, help and diagnosis.

#include "dialogs/MemoDialog.h"
#include "editor/EditorWindow.h"
#include "editor/Support.h"
#include "editor/commands/EditorCommands.h"
#include "editor/menus/AboutBox.h"
#include "editor/menus/MenuBuilders.h"
#include "editor/options/OptionsForm.h"
#include "editor/skin/Skin.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "platform/window/Shell.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"
#include "shared/TextUtils.h"

namespace kestu::editor {

using forms::TMenu;
using shared::GetGlobals;

namespace {

// These strings go to the host unchanged as the question, so their spelling and letter case must
// stay as they are; only the displayed text is altered.
constexpr std::string_view HostCapabilities[] = {
    "sizeWindow",
    "sendVstEvents",
    "sendVstMidiEvent",
    "sendVstTimeInfo",
    "receiveVstEvents",
    "receiveVstMidiEvent",
    "reportConnectionChanges",
    "acceptIOChanges",
    "offline",
    "openFileSelector",
    "closeFileSelector",
    "startStopProcess",
    "shellCategory",
    "sendVstMidiEventFlagIsRealtime",
};

// Lists the subfolders of the skins folder, one item each. The folder is read anew whenever the
// options menu is built, so a skin added meanwhile shows up at the next opening.
TMenu SkinMenu(TEditorWindow& window)
{
    const std::string& skins = GetGlobals().Directories.KestuSkinsDir;
    // The skin that is shown, which is not the one of the option while that is unset or gone.
    const std::string current =
        platform::ExtractFileName(platform::ExcludeTrailingSeparator(window.Skin().Directory()));

    TMenu items;
    for (const std::string& name : shared::ListSubFolders(skins)) {
        // The full path is built now and kept by value, because name refers to a list that ends
        // with the loop.
        const auto choose = [&window, folder = platform::JoinPath(skins, name)] {
            // LoadSkin takes no folder, so the option has to be set before the call. The path is
            // stored with a trailing separator, which is why the current skin's directory is
            // stripped of it before its last part is compared with the folder names.
            GetGlobals().Options.CurSkinDirectory = platform::IncludeTrailingSeparator(folder);
            window.LoadSkin();
        };
        items.push_back({.Caption = name, .OnClick = choose, .Checked = name == current});
    }
    return items;
}

// The folder is checked on the click, so the item is always offered and a missing folder leads to
// a message.
void ShowDataFolder(TEditorWindow& window)
{
    if (const std::string& folder = GetGlobals().Directories.KestuDataDir; platform::DirectoryExists(folder))
        ShowInFileManager(window, folder);
    else
        window.ShowMessage("Error: Can not locate Kestu data directory.");
}

// If the browser does not open, the message spells out the address so that the user can still
// reach it.
void ContactSupport(TEditorWindow& window)
{
    if (!platform::OpenUrlInBrowser(SupportUrl))
        window.ShowMessage("Unable to open internet browser. Please visit " + std::string(SupportUrl));
}

// Asks the host about each capability when the command runs and lists the answers as plain
// numbers. "sizeWindow" becomes "canDoSizeWindow : 1" if the host answers 1: the first letter is
// raised for display, while the question keeps the original name.
void ShowPluginContext(instrument::IPluginHost& host)
{
    const shared::TGlobalDirectories& folders = GetGlobals().Directories;
    std::vector<std::string> lines = {"== GLOBALS ==", "VST Directory : " + folders.KestuVstDir,
                                      "Data Directory : " + folders.KestuDataDir, "== HOST CAN DO'S =="};
    for (const std::string_view name : HostCapabilities)
        lines.push_back("canDo" + platform::UpperCase(name.substr(0, 1)) + std::string(name.substr(1)) + " : " +
                        std::to_string(host.CanHostDo(name)));
    dialogs::ShowMemoDialog("Plugin Context", std::move(lines));
}

std::string HostNameAndVersion()
{
    const shared::THostProperties& host = GetGlobals().HostProperties;
    return "Host: " + shared::QuoteString(host.HostName.Get()) +
           " - Version: " + shared::QuoteString(std::to_string(host.HostVersion.Get()));
}

// The exception is caught before it can leave the command, in contrast to the "Test Exception..."
// item of DebugMenu, whose exception passes on to whatever runs the command.
void RaiseAndHandleTestException()
{
    try {
        throw std::runtime_error("ERROR: This is a test exception.");
    } catch (const std::runtime_error&) {
        // That the host lives on is the test.
    }
}

} // namespace

TMenu OptionsMenu(TEditorWindow& window)
{
    // The command needs its own copy of this path, as the local ends with the function. The same
    // path decides visibility: without the PDF on disk at the time of building, the item is
    // hidden.
    const std::string manual = platform::JoinPath(GetGlobals().Directories.KestuDataDir, "Kestu Manual.pdf");
    return {
        forms::SubMenu("Skin", SkinMenu(window)),
        {"Preferences...", [&window] { ShowOptionsForm(window, shared::opGeneral); }},
        {.Caption = "Manual...",
         .OnClick = [manual] { platform::ShellOpenPath(manual); },
         .Visible = platform::FileExists(manual)},
        {"Show Data Folder...", [&window] { ShowDataFolder(window); }},
        {"Contact Support...", [&window] { ContactSupport(window); }},
        {"About...", [&window] { ShowAboutBox(window); }},
    };
}

// The host is queried only when an item is chosen, so opening the menu makes no calls to it.
TMenu DebugMenu(TEditorWindow& window)
{
    return {
        {"Get Plugin Context", [&window] { ShowPluginContext(window.MasterEffect().Host()); }},
        {"Get Project Path", [&window] { window.ShowMessage(window.MasterEffect().Host().GetProjectPath()); }},
        {"Show Host Name and Version", [&window] { window.ShowMessage(HostNameAndVersion()); }},
        {"Test Exception...", [] { throw std::runtime_error("Error: Unhandled test exception."); }},
        {"Test Handled Exception...", RaiseAndHandleTestException},
    };
}

} // namespace kestu::editor
