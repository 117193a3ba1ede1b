#pragma once

#include "editor/Region.h"

namespace kestu::editor {

/// The tree of sample and kit folders, with its sliders and preview controls, and the side panel that shows it.
class TBrowser : public TRegion {
public:
    explicit TBrowser(TEditorWindow& window);

    void AddRootNodes();
    void ToggleBrowser();

    /// The tree as it stands, to be shown again by the instance's next window.
    platform::TBytes SaveTreeState() const;
    void LoadTreeState(platform::TByteSpan state);
};

} // namespace kestu::editor
