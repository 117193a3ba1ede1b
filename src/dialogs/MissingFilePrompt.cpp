/*
 * Puts the questions and the progress of a file search on screen from whichever thread calls. A
 * one-off question takes a turn at the window system for the length of its call, while the search
 * dialog spans several calls, so BeginSearch stores its turn and the calling thread's id.
 * UpdateSearchPath and EndSearch then act only on that same thread.
 */
#include "dialogs/MissingFilePrompt.h"

#include "dialogs/FileNotFoundDialog.h"
#include "dialogs/SearchingDialog.h"
#include "forms/FileDialogs.h"

namespace kestu::dialogs {

using namespace forms;
using namespace shared;

TMissingFilePrompt::TMissingFilePrompt() = default;

// Defined here because the header only declares TSearchingDialog, and its unique_ptr needs the
// complete type to destroy it.
TMissingFilePrompt::~TMissingFilePrompt() = default;

TMissingFileAnswer TMissingFilePrompt::AskAboutMissingFile(const std::string& fileName, int pad, int layer)
{
    const platform::TInterfaceTurn turn;
    if (!turn || !MayOpenForms())
        return mfIgnore;
    TFileNotFoundDialog2 dialog;
    dialog.SetMissingFileName(fileName);
    dialog.SetPadAndLayerIndex(pad, layer);
    const TModalResult result = dialog.ShowModal();
    // Results other than a cancel are cast unchanged, so the dialog's modal results must equal the
    // values of TMissingFileAnswer.
    return result == mrCancel ? mfIgnore : static_cast<TMissingFileAnswer>(result);
}

std::string TMissingFilePrompt::ChooseFile(const std::string& initialDir)
{
    const platform::TInterfaceTurn turn;
    if (!turn || !MayOpenForms())
        return "";
    TxpFileOpenDialog dialog;
    dialog.InitialDir = initialDir;
    return dialog.ExecuteWithoutParent() ? dialog.FileName : "";
}

std::string TMissingFilePrompt::ChooseFolder()
{
    const platform::TInterfaceTurn turn;
    return turn && MayOpenForms() ? ChooseSampleDirectory() : "";
}

void TMissingFilePrompt::BeginSearch(const std::string& searchInfo)
{
    std::thread::id nobody;
    auto turn = std::make_unique<platform::TInterfaceTurn>();
    // The exchange succeeds only while no thread holds the search, so a second BeginSearch leaves
    // the first dialog alone. It comes last, so that a refused turn claims nothing.
    if (!*turn || !MayOpenForms() || !fSearchThread.compare_exchange_strong(nobody, std::this_thread::get_id()))
        return;
    // The dialog shows until the search ends, and the window system is this thread's meanwhile.
    fSearchTurn = std::move(turn);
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
    // The dialog goes while the turn is still held. The id is cleared last, since from then on
    // another thread may claim these members.
    fSearchingDialog.reset();
    fSearchTurn.reset();
    fSearchThread = std::thread::id();
}

} // namespace kestu::dialogs
