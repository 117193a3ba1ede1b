/*
 * Builds one dialog from aligned rows and runs it as an open, save or folder chooser. Enter
 * changes the folder and Refresh fills the list; selecting an entry fills in the name, and typing
 * a name clears the selection. Accept turns the input into a path and then enters a folder, shows
 * a problem or goes on to Finish, which stores the result and closes the dialog with mrOk. The
 * controls must exist before the first Enter, since it writes to them.
 */
#include "forms/FileChooserForm.h"

#include "forms/Button.h"
#include "forms/FolderList.h"
#include "forms/Prompts.h"
#include "forms/Theme.h"
#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace kestu::forms {

using namespace platform;

namespace {

constexpr int ChooserGap = 8;
constexpr int ChooserRowHeight = 23;
constexpr int ChooserLabelWidth = 66;

/// Where a dialog starts when it is told nothing.
std::string& LastChooserFolder()
{
    // Shared by all choosers of the process and lost when it ends; Finish sets it.
    static std::string folder;
    return folder;
}

std::string StartFolder(const TChooserRequest& request)
{
    // The first absolute folder that exists wins, in this order; the root is the last resort.
    for (const std::string& folder :
         {ExtractFileDir(request.FileName), request.InitialDir, LastChooserFolder(), GetSpecialFolderPath(sfHome)})
        if (IsAbsolutePath(folder) && DirectoryExists(folder))
            return folder;
    return {PathSeparator};
}

template <class T, class... TArgs>
T& AddAligned(TControl& row, TAlign align, int width, TArgs&&... args)
{
    T& control = row.AddAt<T>(0, 0, width, row.Height(), std::forward<TArgs>(args)...);
    // Margins come before the alignment, because they cause no layout while the control is still
    // alNone. The layout adds them to the width, so the gap does not narrow the control.
    control.SetMargins({.Left = align == alRight ? ChooserGap : 0});
    control.SetAlign(align);
    return control;
}

} // namespace

TFileChooserForm::TFileChooserForm(TChooserRequest request) : fRequest(std::move(request))
{
    SetCaption(fRequest.Title);
    Resizable = true;
    CenteredOnScreen = ChoosesFolder();
    SetSize(560, 420);
    SetPadding({.Left = 12, .Top = 12, .Right = 12, .Bottom = 12});
    BuildPlaceRow();
    BuildList();
    BuildNameRows();
    Enter(StartFolder(fRequest));
    // Set after Enter, which clears the name unless the dialog saves.
    fName->SetText(ExtractFileName(fRequest.FileName));
    fName->SetFocus();
}

TControl& TFileChooserForm::AddRow(TAlign align, int height)
{
    // The width of 0 does not matter: alignment to the top or bottom stretches the row.
    auto& row = AddAt<TControl>(0, 0, 0, height);
    row.SetMargins({.Bottom = align == alTop ? ChooserGap : 0});
    row.SetAlign(align);
    return row;
}

void TFileChooserForm::BuildPlaceRow()
{
    constexpr int ButtonWidth = 52;
    TControl& row = AddRow(alTop, ChooserRowHeight);
    AddAligned<TButton>(row, alLeft, ButtonWidth, "Up").OnClick = [this] { GoUp(); };
    auto& home = AddAligned<TButton>(row, alLeft, ButtonWidth, "Home");
    home.SetMargins({.Left = ChooserGap / 2, .Right = ChooserGap + 2});
    home.OnClick = [this] { Enter(GetSpecialFolderPath(sfHome)); };
    fPlace = &AddAligned<TLabel>(row, alClient, 0);
    fPlace->SetShowsPath(true);
}

void TFileChooserForm::BuildList()
{
    fList = &Add<TFolderList>();
    fList->Name = "Files";
    fList->SetAlign(alClient);
    fList->OnSelect = [this] { TakeSelectedName(); };
    // A folder chooser lists no files, so activating an entry there enters it, and the Choose
    // button accepts.
    fList->OnActivate = [this] {
        if (fList->IsFolderSelected())
            Enter(JoinPath(fFolder, fList->SelectedName()));
        else
            Accept();
    };
    fList->OnKeyDown = [this](const TKeyEvent& event) {
        if (event.Key == vkBack)
            GoUp();
        else if (event.Key == vkReturn && fList->IsFolderSelected())
            Fire(fList->OnActivate);
        else
            return false;
        return true;
    };
}

void TFileChooserForm::BuildNameRows()
{
    // The rows join from the top down, which is also the order of the tab stops.
    const bool hasTypes = !fRequest.FileTypes.empty();
    const int pitch = ChooserRowHeight + ChooserGap;
    // One pitch is 23 + 8 = 31. With file types the height is 2 * 31 + 23 + 16 = 101, without them
    // 70; either way 39 remain below the name rows for the buttons, which are 25 high.
    TControl& rows = AddRow(alBottom, (hasTypes ? 2 : 1) * pitch + ChooserRowHeight + 2 * ChooserGap);
    const auto addRow = [&rows](std::string caption) -> TControl& {
        auto& row = rows.AddAt<TControl>(0, 0, 0, ChooserRowHeight);
        row.SetMargins({.Top = ChooserGap});
        row.SetAlign(alTop);
        AddAligned<TLabel>(row, alLeft, ChooserLabelWidth, std::move(caption)).SetFontColor(Theme::TextDim);
        return row;
    };

    fName = &AddAligned<TEdit>(addRow(ChoosesFolder() ? "Folder:" : "File name:"), alClient, 0);
    fName->Name = "Name";
    // SetText does not fire this, so a name taken over from the list leaves the selection there
    // alone.
    fName->OnChange = [this] {
        fList->SetItemIndex(-1);
        fProblem->SetCaption({});
    };
    if (hasTypes) {
        std::vector<std::string> names;
        for (const TFileType& type : fRequest.FileTypes)
            names.push_back(type.Name);
        // FilterIndex counts from 1 and may be out of range: with three types, 0 gives the first
        // and 5 the last. The clamp needs at least one name, which hasTypes ensures.
        const int first = std::clamp(fRequest.FilterIndex, 1, static_cast<int>(names.size())) - 1;
        fTypes = &AddAligned<TComboBox>(addRow("File type:"), alClient, 0, std::move(names));
        fTypes->Name = "Type";
        fTypes->SetItemIndex(first);
        // Attached after the first index is set, because Refresh needs fProblem, which
        // BuildButtonRow makes later.
        fTypes->OnChange = [this] { Refresh(); };
    }
    BuildButtonRow(rows);
}

void TFileChooserForm::BuildButtonRow(TControl& rows)
{
    constexpr int ButtonWidth = 84;
    constexpr int ButtonHeight = 25;
    auto& row = rows.AddAt<TControl>(0, 0, 0, ButtonHeight);
    row.SetAlign(alBottom);
    fProblem = &AddAligned<TLabel>(row, alClient, 0);
    fProblem->SetFontColor(Theme::Accent);

    // Two buttons of 84 and the gap of 8, which is the left margin of the right button, make 176.
    auto& buttons = AddAligned<TControl>(row, alRight, 2 * ButtonWidth + ChooserGap);
    const char* action = ChoosesFolder() ? "Choose" : fRequest.Kind == ckSaveFile ? "Save" : "Open";
    auto& accept = AddAligned<TButton>(buttons, alLeft, ButtonWidth, action);
    accept.Default = true;
    accept.OnClick = [this] { Accept(); };
    AddAligned<TButton>(buttons, alRight, ButtonWidth, "Cancel", mrCancel).Cancel = true;
}

void TFileChooserForm::Enter(std::string_view folder)
{
    // A missing folder leaves the current folder, its list and the typed name untouched.
    if (!DirectoryExists(folder)) {
        fProblem->SetCaption("The folder does not exist.");
        return;
    }
    fFolder = ExcludeTrailingSeparator(CanonicalizePath(folder));
    fPlace->SetCaption(fFolder);
    // The name to save under travels along.
    if (fRequest.Kind != ckSaveFile)
        fName->SetText({});
    Refresh();
}

void TFileChooserForm::GoUp()
{
    // The name must be taken before Enter replaces fFolder.
    const std::string former = ExtractFileName(fFolder);
    Enter(ExtractFileDir(fFolder));
    // In a save dialog a selected folder would make Accept enter it instead of saving.
    if (fRequest.Kind == ckOpenFile)
        fList->SelectName(former);
}

void TFileChooserForm::Refresh()
{
    // Refresh wipes the message, so a problem has to be shown after it, not before.
    fProblem->SetCaption({});
    fList->ShowFolder(fFolder, Mask());
}

std::string TFileChooserForm::Mask() const
{
    // fTypes is null when the request names no types. The empty mask then hides all files from a
    // folder chooser, and "*" shows them in the others.
    if (!fTypes)
        return ChoosesFolder() ? "" : "*";
    return fRequest.FileTypes[static_cast<std::size_t>(fTypes->ItemIndex())].Mask;
}

void TFileChooserForm::TakeSelectedName()
{
    fProblem->SetCaption({});
    // Selecting a folder in a file dialog keeps the file name typed so far.
    if (ChoosesFolder() || !fList->IsFolderSelected())
        fName->SetText(fList->SelectedName());
}

std::string TFileChooserForm::TypedPath() const
{
    std::string path = fName->Text();
    // Just "~" alone or before a separator means the home folder; a name such as "~old" stays a
    // plain name.
    if (path == "~" || path.starts_with(std::string{'~', PathSeparator}))
        path.replace(0, 1, GetSpecialFolderPath(sfHome));
    return CanonicalizePath(IsAbsolutePath(path) ? path : JoinPath(fFolder, path));
}

std::string TFileChooserForm::WithDefaultExt(const std::string& path) const
{
    // What follows the point in "Kit v1.2" is no extension, unless the chosen type takes it.
    const bool hasExtension = !ExtractFileExt(path).empty() && MatchesMask(ExtractFileName(path), Mask());
    // With the mask "*.dkt;*.kit" and the default "dkt", "Rock.kit" stays as it is, while "Kit
    // v1.2" becomes "Kit v1.2.dkt".
    if (hasExtension || fRequest.DefaultExt.empty() || HasExtension(path, "." + fRequest.DefaultExt))
        return path;
    return path + "." + fRequest.DefaultExt;
}

void TFileChooserForm::Accept()
{
    const std::string path = TypedPath();
    if (ChoosesFolder()) {
        if (DirectoryExists(path))
            Finish(ExcludeTrailingSeparator(path));
        else
            fProblem->SetCaption("The folder does not exist.");
    } else if (fList->IsFolderSelected()) {
        // Checked before the path, since the name field may still hold a file name while a folder
        // is selected.
        Enter(JoinPath(fFolder, fList->SelectedName()));
    } else if (DirectoryExists(path)) {
        // The text named a folder; a save dialog would otherwise carry it along as the file name.
        fName->SetText({});
        Enter(path);
    } else if (fName->Text().ends_with(PathSeparator)) {
        // A separator at the end asks for a folder, so the text must not go on to the file checks
        // below.
        fProblem->SetCaption("The folder does not exist.");
    } else if (fRequest.Kind == ckOpenFile) {
        AcceptFileToOpen(path);
    } else {
        AcceptFileToSave(WithDefaultExt(path));
    }
}

void TFileChooserForm::AcceptFileToOpen(const std::string& path)
{
    // The name as typed comes first: "Rock" opens "Rock" if that file exists, and "Rock.dkt" only
    // if it does not.
    if (FileExists(path))
        Finish(path);
    else if (FileExists(WithDefaultExt(path)))
        Finish(WithDefaultExt(path));
    else
        fProblem->SetCaption("The file does not exist.");
}

void TFileChooserForm::AcceptFileToSave(const std::string& path)
{
    const std::string question = "\"" + ExtractFileName(path) + "\" already exists. Do you want to replace it?";
    // The question is put last and just for an existing file; declining it leaves the dialog open.
    // The path has its extension by now, so the check concerns the file that would be replaced.
    if (!DirectoryExists(ExtractFileDir(path)))
        fProblem->SetCaption("The folder does not exist.");
    else if (DirectoryExists(path))
        fProblem->SetCaption("A folder has that name.");
    else if (!FileExists(path) || Confirm("Replace File", question, "Replace"))
        Finish(path);
}

void TFileChooserForm::Finish(std::string path)
{
    // The path is read here before the next line moves it away.
    LastChooserFolder() = ChoosesFolder() ? path : ExtractFileDir(path);
    fChosenPath = std::move(path);
    EndModal(mrOk);
}

} // namespace kestu::forms
