#include "dialogs/ModalShadow.h"

namespace kestu::dialogs {

using namespace platform;

namespace {

/// Halves go to the even integer.
constexpr std::uint8_t HalfBright(std::uint8_t channel)
{
    return static_cast<std::uint8_t>((channel + (channel >> 1 & 1)) / 2);
}

void DarkenBitmap(TBitmap& bitmap, const TRect& area)
{
    for (int y = area.Top; y < area.Bottom; ++y)
        for (TPixel& pixel :
             bitmap.Row(y).subspan(static_cast<std::size_t>(area.Left), static_cast<std::size_t>(area.Width()))) {
            const TRgba color = ToRgba(pixel);
            pixel = ToPixel({HalfBright(color.R), HalfBright(color.G), HalfBright(color.B), 255});
        }
}

} // namespace

void TModalShadow::ShowShadow()
{
    if (!Parent())
        return;
    SetBoundsRect(Parent()->ClientRect());
    BringToFront();
}

void TModalShadow::Paint(forms::TCanvas& canvas)
{
    // What lies beneath has just been painted, so the picture is never stale and never darkened twice.
    DarkenBitmap(canvas.Target(), canvas.ClipBox().Moved(canvas.Origin()));
}

} // namespace kestu::dialogs
