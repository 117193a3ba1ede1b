#include "editor/kits/KitLoader.h"

namespace kestu::editor {

TKitLoader::TKitLoader(TEditorWindow& window) : TRegion(window) {}

bool TKitLoader::IsActive() const
{
    return {};
}

void TKitLoader::LoadDrumKit(const std::string&) {}

void TKitLoader::ChooseAndLoadDrumKit() {}

void TKitLoader::LoadNextDrumKit() {}

void TKitLoader::LoadPrevDrumKit() {}

} // namespace kestu::editor
