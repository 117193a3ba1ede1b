#pragma once

#include "dialogs/ProgressDialog.h"
#include "editor/Region.h"

namespace kestu::editor {

/// The names of a folder's kit files, sorted without regard to letter case.
std::vector<std::string> ListKitFiles(const std::string& folder);

/// Loads kits behind a progress dialog, and walks through the kits of the loaded one's folder.
class TKitLoader : public TRegion {
public:
    explicit TKitLoader(TEditorWindow& window);

    /// While this is true, a second load does nothing.
    bool IsActive() const;

    /// Raises what the engine raises.
    void LoadDrumKit(const std::string& fileName);
    /// Asks for a file first.
    void ChooseAndLoadDrumKit();
    void LoadNextDrumKit() { StepThroughKits(+1); }
    void LoadPrevDrumKit() { StepThroughKits(-1); }

private:
    void StepThroughKits(int step);

    dialogs::TProgressDialog fProgressDialog;

    /// The file that the last step tried, and the engine's kit file after it. They differ when it could not be loaded
    /// or names no kit, and the walk then goes on from the first.
    struct TLastStep {
        std::string TriedFile;
        std::string EngineFile;
    };
    std::optional<TLastStep> fLastStep;
};

} // namespace kestu::editor
