/*
 * Shows the options in a modal dialog of tabbed pages and stores them when the user applies. Each
 * page is filled from the options as the form is constructed and then works on its own state.
 * Apply gathers all pages in one step, while Cancel just lets the form go. Hotkey diagnostics are
 * recorded before the form exists, because the status text is made once during construction.
 */
#include "editor/options/OptionsForm.h"

#include "editor/hotkeys/HotKeyCommands.h"
#include "editor/options/GeneralPage.h"
#include "editor/options/ListPage.h"
#include "forms/Button.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/Panel.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace forms;
using namespace shared;

namespace {

// The slashes mark where a value begins and ends, so an empty one shows as "//" and stray blanks
// can be seen.
std::vector<std::string> HotkeyStatusLines(const THotkeyDiagnostics& facts)
{
    return {"HostName = /" + facts.HostName + "/",
            "HostVersion = /" + std::to_string(facts.HostVersion) + "/",
            "WindowClass1 = /" + facts.WindowClass1 + "/",
            "WindowText1 = /" + facts.WindowText1 + "/",
            "WindowClass2 = /" + facts.WindowClass2 + "/",
            "WindowText2 = /" + facts.WindowText2 + "/",
            "WindowClass3 = /" + facts.WindowClass3 + "/",
            "WindowText3 = /" + facts.WindowText3 + "/",
            "",
            "Hotkey ConfigID = " + facts.HotkeyConfigID,
            std::string("Hotkey Handle Found = ") + (facts.HotkeyHandleFound ? "TRUE" : "FALSE")};
}

/// Edits copies of the options. Only "Apply" writes them back.
class TOptionsForm : public TForm {
public:
    // The members are initialised in the order of their declaration, and each page needs fPages.
    // FillHotkeysPage also reads fOptions, so that has to be set before it is called. The pages
    // are added in the order of their tabs.
    TOptionsForm(TKestuOptions& options, TOptionsPage page)
        : fOptions(options), fPages(AddAt<TPageControl>(8, 8, 615, 363)),
          fGeneral(
              fPages.AddPage("General").Add<TGeneralPage>(options, GetGlobals().WorkAroundPolicies.OutputsAreFixed())),
          fSampleDirs(fPages.AddPage("Sample Directories").Add<TListPage>(lkFolders, options.SampleDirs.Get())),
          fDrumKitDirs(fPages.AddPage("Drum Kit Directories").Add<TListPage>(lkFolders, options.DrumKitDirs.Get())),
          fSampleEditors(fPages.AddPage("Sample Editors").Add<TListPage>(lkPrograms, options.SampleEditors.Get())),
          fEnableHotKeys(FillHotkeysPage(fPages.AddPage("Hotkeys")))
    {
        SetCaption("Kestu: Options");
        SetSize(631, 411);
        // The enum value serves as the tab index, so TOptionsPage and the order of the AddPage
        // calls must agree.
        fPages.SetActivePageIndex(page);
        auto& apply = AddAt<TButton>(467, 378, 75, 25, "Apply", mrOk);
        apply.Default = true;
        apply.OnClick = [this] { FinaliseOptionChanges(); };
        // Has no click handler, so closing this way writes nothing.
        AddAt<TButton>(548, 378, 75, 25, "Cancel", mrCancel).Cancel = true;
    }

private:
    /// Answers the choice that enables them.
    TRadioButton& FillHotkeysPage(TControl& page) const
    {
        auto& choices = page.AddAt<TGroupBox>(27, 16, 547, 72, "Hotkeys");
        auto& enable = choices.AddAt<TRadioButton>(12, 22, 240, 17, "Enable (Recommended)");
        auto& disable = choices.AddAt<TRadioButton>(12, 43, 240, 17, "Disable");
        (fOptions.HotKeysEnabled ? enable : disable).SetChecked(true);

        auto& status = page.AddAt<TGroupBox>(27, 98, 547, 224, "Hotkey Status");
        // Read once here. Later changes to the diagnostics do not reach an open dialog.
        status.AddAt<TMemo>(12, 22, 523, 190).SetLines(HotkeyStatusLines(fOptions.Diagnostics.Get()));
        // One button is enough to keep, as FinaliseOptionChanges reads hotkeys as enabled exactly
        // when it is checked.
        return enable;
    }

    // The pages write to separate options, so their order does not matter, but a new page must be
    // added here or its edits are lost.
    void FinaliseOptionChanges()
    {
        fGeneral.WriteTo(fOptions);
        fOptions.SampleDirs = fSampleDirs.Entries();
        fOptions.DrumKitDirs = fDrumKitDirs.Entries();
        fOptions.SampleEditors = fSampleEditors.Entries();
        fOptions.HotKeysEnabled = fEnableHotKeys.Checked();
    }

    // The live options, not a copy. They are read during construction and written only by
    // FinaliseOptionChanges.
    TKestuOptions& fOptions;
    TPageControl& fPages;
    TGeneralPage& fGeneral;
    TListPage& fSampleDirs;
    TListPage& fDrumKitDirs;
    TListPage& fSampleEditors;
    TRadioButton& fEnableHotKeys;
};

} // namespace

void ShowOptionsForm(TEditorWindow& owner, TOptionsPage page)
{
    // Must come before the form is constructed, or the status page would show older facts.
    owner.HotKeys().RecordDiagnostics();
    // The form is a temporary and is gone at the end of this statement, before anyone is notified.
    TOptionsForm(GetGlobals().Options, page).ShowModal(&owner);
    // Runs after Cancel as well, so listeners must cope with options that have not changed.
    GetGlobals().Options.NotifyOptionsChanged();
}

} // namespace kestu::editor
