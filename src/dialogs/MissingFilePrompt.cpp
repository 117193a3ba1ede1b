#include "dialogs/MissingFilePrompt.h"

#include "dialogs/FileNotFoundDialog.h"
#include "dialogs/SearchingDialog.h"
#include "forms/FileDialogs.h"

namespace kestu::dialogs {

using namespace forms;
using namespace shared;

TMissingFilePrompt::TMissingFilePrompt() = default;

TMissingFilePrompt::~TMissingFilePrompt() = default;

TMissingFileAnswer TMissingFilePrompt::AskAboutMissingFile(const std::string& fileName, int pad, int layer)
{
    if (!MayOpenForms())
        return mfIgnore;
    TFileNotFoundDialog2 dialog;
    dialog.SetMissingFileName(fileName);
    dialog.SetPadAndLayerIndex(pad, layer);
    const TModalResult result = dialog.ShowModal();
    return result == mrCancel ? mfIgnore : static_cast<TMissingFileAnswer>(result);
}

std::string TMissingFilePrompt::ChooseFile(const std::string& initialDir)
{
    TxpFileOpenDialog dialog;
    dialog.InitialDir = initialDir;
    return MayOpenForms() && dialog.ExecuteWithoutParent() ? dialog.FileName : "";
}

std::string TMissingFilePrompt::ChooseFolder()
{
    return MayOpenForms() ? ChooseSampleDirectory() : "";
}

void TMissingFilePrompt::BeginSearch(const std::string& searchInfo)
{
    std::thread::id nobody;
    if (!MayOpenForms() || !fSearchThread.compare_exchange_strong(nobody, std::this_thread::get_id()))
        return;
    fSearchingDialog = std::make_unique<TSearchingDialog>();
    fSearchingDialog->UpdateSearchInfo(searchInfo);
    fSearchingDialog->Show();
}

void TMissingFilePrompt::UpdateSearchPath(const std::string& folder)
{
    if (ShowsSearch())
        fSearchingDialog->UpdateSearchPath(folder);
}

void TMissingFilePrompt::EndSearch()
{
    if (!ShowsSearch())
        return;
    fSearchingDialog.reset();
    fSearchThread = std::thread::id();
}

} // namespace kestu::dialogs
