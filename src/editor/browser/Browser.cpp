#include "editor/browser/Browser.h"

namespace kestu::editor {

TBrowser::TBrowser(TEditorWindow& window) : TRegion(window) {}

void TBrowser::AddRootNodes() {}

void TBrowser::ToggleBrowser() {}

platform::TBytes TBrowser::SaveTreeState() const
{
    return {};
}

void TBrowser::LoadTreeState(platform::TByteSpan) {}

} // namespace kestu::editor
