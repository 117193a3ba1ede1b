#pragma once

#include "controls/EasyTreeView.h"
#include "controls/VstVectorSlider.h"
#include "editor/skin/Skin.h"

namespace kestu::editor {

/// The tree's two scroll bars. Each shows only while it is needed, and otherwise leaves its room to the tree.
class TBrowserSliders {
public:
    /// Takes the tree's two scroll events.
    TBrowserSliders(forms::TControl& panel, controls::TEasyTreeView& tree);
    TBrowserSliders(const TBrowserSliders&) = delete;
    TBrowserSliders& operator=(const TBrowserSliders&) = delete;

    void ApplySkin(const TSkin& skin);

private:
    void BrowserScrollXChange();
    void BrowserScrollYChange();

    controls::TEasyTreeView& fTree;
    controls::TVstVectorSlider& fHorizontal;
    controls::TVstVectorSlider& fVertical;
};

} // namespace kestu::editor
