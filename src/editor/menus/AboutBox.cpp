/*
 * Fills a memo dialog with the version, the platform, the support contacts and the credits, and
 * runs it modally over the window that asked for it.
 */
#include "editor/menus/AboutBox.h"

#include "dialogs/MemoDialog.h"
#include "editor/Support.h"
#include "platform/system/Version.h"

namespace kestu::editor {
namespace {

// Version, platform and contacts are looked up when the box opens; the other lines are fixed text,
// including the three switches.
std::vector<std::string> AboutText()
{
    return {
        "Kestu: Percussion Sampler - Version " + platform::GetPluginVersionText() + " " + platform::GetPlatformName(),
        "Sixteen pads, eight layers each. Made by Ostrelwick.",
        "",
        "----",
        "Optimization: ON",
        "Overflow Checking: OFF",
        "Range Checking: OFF",
        "----",
        "",
        "Help: " + std::string(SupportUrl),
        "Mail: " + std::string(SupportEmail),
        "",
        "With thanks to the authors of the libraries that Kestu calls:",
        "  on Linux, Cairo, Expat, PCRE2, XCB and xkbcommon;",
        "  on Windows, Boost.Regex.",
        "",
        "Product names belong to their owners.",
    };
}

class TAboutBox : public dialogs::TMemoDialogForm {
public:
    TAboutBox()
    {
        constexpr int Side = 500;
        SetCaption("About");
        StayOnTop = true;
        OkButton.SetCaption("OK");
        MemoText.SetLines(AboutText());
        SetSize(Side, Side);
    }
};

} // namespace

void ShowAboutBox(forms::TForm& owner)
{
    // The temporary lives until the end of this statement, so the form is destroyed right after
    // ShowModal returns.
    TAboutBox().ShowModal(&owner);
}

} // namespace kestu::editor
