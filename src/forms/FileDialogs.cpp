/*
 * Turns the different file and folder questions into one request and answers with a path, or with
 * an empty string for a cancelled dialog. AskForPath is the common way through: it uses the
 * choosers of the window system, or TFileChooserForm where there are none.
 */
#include "forms/FileDialogs.h"

#include "forms/FileChooserForm.h"
#include "platform/system/Environment.h"

#include <stdexcept>

namespace kestu::forms {

using namespace platform;

namespace {

/// A name that is left over without its mask is ignored.
std::vector<TFileType> ParseFilter(std::string_view filter)
{
    // Starts with one empty part, so that back() is valid from the first character on.
    std::vector<std::string> parts(1);
    for (const char character : filter)
        if (character == '|')
            parts.emplace_back();
        else
            parts.back() += character;
    std::vector<TFileType> types;
    // "Kits|*.dkt|All" has three parts: the first two make a type, and at index 2 no mask follows.
    // An empty filter has one part and gives no types.
    for (std::size_t index = 0; index + 1 < parts.size(); index += 2)
        types.push_back({parts[index], parts[index + 1]});
    return types;
}

std::string AskForPath(const TChooserRequest& request)
{
    if (!WindowSystem().HasChoosers()) {
        TFileChooserForm form(request);
        return form.ShowModal() == mrOk ? form.ChosenPath() : "";
    }

    const TWeak<TForm> owner = CurrentForm();
    // Tells a call that had no form from one whose form has gone; the first may go on, the second
    // counts as cancelled.
    const bool hadOwner = static_cast<bool>(owner);
    const auto isOrphaned = [&] { return hadOwner && (!owner || owner->HasClosed()); };
    // Cancelling input may itself close the form, so isOrphaned is asked before the dialog as well
    // as after it.
    if (owner)
        owner->CancelInput();
    const std::string path = isOrphaned() ? "" : WindowSystem().Choose(request);
    // The system's dialog outlives an editor that the host has closed; nobody is left to act on its answer.
    return isOrphaned() ? "" : path;
}

TWindowHandle CurrentWindow()
{
    return CurrentForm() ? CurrentForm()->Handle() : NoWindow;
}

} // namespace

TxpFileDialog::TxpFileDialog(TChooserKind kind, std::string title)
    : Title(std::move(title)), xpMode(IsVistaOrLater() ? WinVista : WinXP), fKind(kind)
{}

bool TxpFileDialog::Execute(TWindowHandle parentWnd)
{
    if (parentWnd == NoWindow)
        throw std::invalid_argument("ParentWnd cannot be 0.");
    return Run(parentWnd);
}

bool TxpFileDialog::ExecuteWithoutParent()
{
    return Run(CurrentWindow());
}

bool TxpFileDialog::Run(TWindowHandle parentWnd)
{
    const THandlerScope scope;
    const bool isClassic = xpMode == WinXP;
    // The old FileName goes in as the suggestion and is then replaced, so cancelling clears it.
    // The classic mode ignores FilterIndex and starts with the first type.
    FileName = AskForPath({.Kind = fKind,
                           .Parent = parentWnd,
                           .Title = Title,
                           .InitialDir = InitialDir,
                           .FileName = FileName,
                           .DefaultExt = DefaultExt,
                           .FileTypes = ParseFilter(Filter),
                           .FilterIndex = isClassic ? 1 : FilterIndex,
                           .Classic = isClassic});
    return !FileName.empty();
}

std::string BrowseForFolder(std::string_view title)
{
    return AskForPath({.Kind = ckFolder, .Parent = CurrentWindow(), .Title = std::string(title)});
}

std::string ChooseSampleDirectory()
{
    return BrowseForFolder("Choose Sample Directory");
}

} // namespace kestu::forms
