/*
 * Paints the caption in the label's font, centred vertically, and then the outline around the
 * control if it is switched on.
 */
#include "controls/VstLabel.h"

namespace kestu::controls {

using namespace forms;

void TVstLabel::DrawControl()
{
    const TVstAlignment across = fAlignment == taLeftJustify ? AlignNear
                                 : fAlignment == taCenter    ? AlignCenter
                                                             : AlignFar;
    Buffer().DrawText(fCaption, Font(), across, AlignCenter, ClientRect());
    if (fOutline) {
        platform::TAgg2D& renderer = BufferInterface();
        // `DrawText` left the text's colour as the fill, which would otherwise cover the caption.
        renderer.NoFill();
        renderer.SetLineColor(ColorToArgb(fOutLineColor));
        renderer.Rectangle(0, 0, Width(), Height());
    }
}

} // namespace kestu::controls
