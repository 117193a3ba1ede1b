#pragma once

#include "forms/Form.h"
#include "platform/window/WindowSystem.h"

// The system's own dialogs where it has them, else drawn ones. All are modal, belong to `CurrentForm()`, and act as
// cancelled without a display. Interface thread only.
namespace kestu::forms {

/// Which of the Windows dialogs is used: the classic one or the item dialog.
enum TxpMode { WinXP, WinVista };

/// What the open and the save dialog share: one interface, whatever the system and its version.
class TxpFileDialog {
public:
    /// True when the user confirms: `FileName` is then the chosen path, else it is empty. Throws without a parent.
    bool Execute(TWindowHandle parentWnd);
    /// The same for a caller that may have no window, such as a project being restored with the editor closed.
    bool ExecuteWithoutParent();

    std::string FileName;
    /// Names and masks in turn: "Kits|*.dkt;*.kit|All Files|*.*".
    std::string Filter;
    /// Counted from 1.
    int FilterIndex = 1;
    /// Without its point; added to a name typed without an extension.
    std::string DefaultExt;
    std::string InitialDir;
    std::string Title;
    TxpMode xpMode;

protected:
    TxpFileDialog(platform::TChooserKind kind, std::string title);

private:
    bool Run(TWindowHandle parentWnd);

    platform::TChooserKind fKind;
};

/// Accepts only files that exist.
class TxpFileOpenDialog : public TxpFileDialog {
public:
    TxpFileOpenDialog() : TxpFileDialog(platform::ckOpenFile, "Open File") {}
};

/// Asks before it answers a file that exists.
class TxpFileSaveDialog : public TxpFileDialog {
public:
    TxpFileSaveDialog() : TxpFileDialog(platform::ckSaveFile, "Save") {}
};

/// A folder of the file system; empty when the user cancels.
std::string BrowseForFolder(std::string_view title);
std::string ChooseSampleDirectory();

} // namespace kestu::forms
