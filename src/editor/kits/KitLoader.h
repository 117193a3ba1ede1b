#pragma once

#include "editor/Region.h"

namespace kestu::editor {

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
    void LoadNextDrumKit();
    void LoadPrevDrumKit();
};

} // namespace kestu::editor
