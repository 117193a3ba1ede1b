#include "editor/skin/Skin.h"

namespace kestu::editor {

platform::TColor SkinColorToInt(std::string_view)
{
    return {};
}

bool TSkin::Load()
{
    return {};
}

std::string TSkin::LoadError() const
{
    return {};
}

platform::TSharedBitmap TSkin::Image(std::string_view) const
{
    return {};
}

void TSkin::Dress(controls::TVstAnimationButton&, const TButtonInfo&) const {}

void TSkin::DressAsWideButton(controls::TVstAnimationButton&) const {}

void TSkin::Dress(controls::TVstKnob&, const TKnobInfo&) const {}

void TSkin::Dress(controls::TVstPanel&, std::string_view) const {}

void TSkin::Dress(controls::TVstLabel&, std::string_view) const {}

} // namespace kestu::editor
