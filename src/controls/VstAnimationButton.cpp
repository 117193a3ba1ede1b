/*
 * Draws the button from its lamp state and the mouse: a skin image when there is one, else a plain
 * tinted face, with the caption centred on top. The constructor asks for repaints on hover, since
 * the picture depends on it.
 */
#include "controls/VstAnimationButton.h"

namespace kestu::controls {
namespace {

constexpr std::uint8_t PlainOffTint = 16;
constexpr std::uint8_t PlainOnTint = 80;
// Added to either of the others, which gives 36 for off and 100 for on.
constexpr std::uint8_t PlainHoverTint = 20;

} // namespace

TVstAnimationButton::TVstAnimationButton(std::string caption) : fCaption(std::move(caption))
{
    RepaintOnHover();
}

void TVstAnimationButton::DrawControl()
{
    const TVstBitmapReference& resting = fIsButtonOn ? ButtonOn : ButtonBackground;
    const TVstBitmapReference& hovered = fIsButtonOn ? ButtonOnWhileMouseOver : ButtonOffWhileMouseOver;
    // Without a hover image the resting one stays under the mouse.
    const TVstBitmapReference& image = IsMouseOver() && hovered.BitmapIsAssigned() ? hovered : resting;
    if (image.BitmapIsAssigned())
        DrawStretched(image.AsImage());
    else if (!ButtonBackground.BitmapIsAssigned() && !StandsOnSkin())
        DrawPlainFace(Font().Color, (fIsButtonOn ? PlainOnTint : PlainOffTint) + (IsMouseOver() ? PlainHoverTint : 0));

    Buffer().DrawText(fCaption, Font(), AlignCenter, AlignCenter, ClientRect());
}

} // namespace kestu::controls
