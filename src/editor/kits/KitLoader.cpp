#include "editor/kits/KitLoader.h"

#include "dialogs/MissingFilePrompt.h"
#include "dialogs/SelectGuruEngineDialog.h"
#include "editor/EditorWindow.h"
#include "editor/commands/FileChoosers.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"

#include <algorithm>

namespace kestu::editor {

using namespace platform;

namespace {

/// So that a quick load does not merely flash.
constexpr std::chrono::milliseconds ProgressLingerTime(250);

/// A damaged kit counts, since the engine can say more of it than that its format is unknown.
bool IsWorthLoading(const std::string& fileName)
{
    return kitfiles::GetDrumKitFileType(fileName) != kitfiles::dfUnknown || kitfiles::IsMalformedXmlKit(fileName);
}

} // namespace

std::vector<std::string> ListKitFiles(const std::string& folder)
{
    std::vector<std::string> names = shared::ListFiles(folder, "*.*");
    std::erase_if(names, [&](const std::string& name) { return !kitfiles::IsDrumKitFile(JoinPath(folder, name)); });
    return names;
}

TKitLoader::TKitLoader(TEditorWindow& window) : TRegion(window), fProgressDialog(window)
{
    fProgressDialog.SetTitle("Kestu");
    fProgressDialog.SetShowButton(false);
    fProgressDialog.SetDialogText("Loading drum kit...");

    // Neither needs this window, so both may outlive it.
    MasterEffect.SetMissingFilePrompt(std::make_shared<dialogs::TMissingFilePrompt>());
    MasterEffect.SetOnChooseGuruEngine(dialogs::ChooseGuruEngine);
}

bool TKitLoader::IsActive() const
{
    // The engine's flag also covers a load that an earlier window of this instance began.
    return MasterEffect.IsDrumKitLoading();
}

void TKitLoader::LoadDrumKit(const std::string& fileName)
{
    if (!IsWorthLoading(fileName)) {
        Window.ShowMessage("This drum kit format is not supported.");
        return;
    }
    if (IsActive())
        return;

    fLastStep.reset();
    instrument::TExtraInfo& info = MasterEffect.ExtraInfo();
    info.SetOnUpdateProgress([this, &info] { fProgressDialog.Update(info.ProgressText(), info.Progress()); });
    const auto endProgress = [&] {
        info.SetOnUpdateProgress({});
        fProgressDialog.Hide(ProgressLingerTime);
    };
    fProgressDialog.Show();
    // Not in a destructor: hiding starts a timer, which allocates, and a load may fail because memory has run out.
    try {
        MasterEffect.LoadDrumKit(fileName);
    } catch (...) {
        endProgress();
        throw;
    }
    endProgress();
}

void TKitLoader::ChooseAndLoadDrumKit()
{
    shared::TKestuOptions& options = shared::GetGlobals().Options;
    const std::string fileName = ChooseFileToOpen(Window, fkKit, options.LastDrumKitDir.Get());
    if (fileName.empty())
        return;
    if (!kitfiles::IsDrumKitFile(fileName)) {
        Window.ShowMessage("This is not a supported drum kit format.");
        return;
    }
    options.LastDrumKitDir = ExtractFileDir(fileName);
    LoadDrumKit(fileName);
}

void TKitLoader::StepThroughKits(int step)
{
    const std::string engineFile = MasterEffect.DrumKitInfo().Filename;
    const std::string current = fLastStep && fLastStep->EngineFile == engineFile ? fLastStep->TriedFile : engineFile;
    const std::string folder = ExtractFilePath(current);
    if (folder.empty() || IsActive())
        return;

    const std::vector<std::string> kits = ListKitFiles(folder);
    const auto found = std::find(kits.begin(), kits.end(), ExtractFileName(current));
    const std::ptrdiff_t index = (found == kits.end() ? -1 : found - kits.begin()) + step;
    if (index < 0 || index >= std::ssize(kits))
        return;

    // Ready before the load, which may fail because memory has run out: then the engine keeps its kit.
    TLastStep tried{JoinPath(folder, kits[static_cast<std::size_t>(index)]), engineFile};
    try {
        LoadDrumKit(tried.TriedFile);
    } catch (...) {
        fLastStep = std::move(tried);
        throw;
    }
    tried.EngineFile = MasterEffect.DrumKitInfo().Filename;
    fLastStep = std::move(tried);
}

} // namespace kestu::editor
