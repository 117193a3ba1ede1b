/*
 * Paints a control into its own back buffer and then copies that to the canvas. The background
 * comes first, from the parent panel's buffer or a plain colour, and DrawControl draws over it.
 */
#include "controls/VstDrawnControl.h"

#include "controls/VstPanel.h"

namespace kestu::controls {

void TVstDrawnControl::SetBounds(int left, int top, int width, int height)
{
    // An empty size leaves the buffer as it was.
    if (width > 0 && height > 0)
        fBackBuffer.SetSize(width, height);
    TControl::SetBounds(left, top, width, height);
}

void TVstDrawnControl::Paint(TCanvas& canvas)
{
    // Only the canvas's clip box is brought up to date. That serves the children too: theirs lies within it.
    platform::TAgg2D& renderer = BufferInterface();
    // A new renderer drops whatever settings the last DrawControl left behind.
    renderer = platform::TAgg2D(fBackBuffer.PixelMap());
    renderer.SetClipBox(canvas.ClipBox());

    // A transparent control whose direct parent is not a panel is filled with its colour instead.
    const auto* panel = fTransparent ? dynamic_cast<const TCustomVstPanel*>(Parent()) : nullptr;
    if (panel)
        renderer.CopyImage(panel->BackBuffer().AsImage(), BoundsRect(), {});
    else
        renderer.ClearAll(ColorToArgb(Color()));
    DrawControl();
    fBackBuffer.DrawTo(canvas);
}

bool TVstDrawnControl::StandsOnSkin() const
{
    // Looks through all ancestors, not just the parent, so a control nested in a plain panel still
    // finds a skin further out.
    for (const TControl* parent = Parent(); parent; parent = parent->Parent())
        if (const auto* panel = dynamic_cast<const TCustomVstPanel*>(parent); panel && panel->ShowsBackground())
            return true;
    return false;
}

void TVstDrawnControl::DrawPlainFace(TColor ink, std::uint8_t tint)
{
    constexpr std::uint8_t OutlineOpacity = 110;
    constexpr double CornerRadius = 2;
    // Works on a copy, so the colours set here do not carry over into what DrawControl draws next.
    platform::TAgg2D renderer = BufferInterface();
    renderer.SetFillColor(ColorToArgb(ink, tint));
    renderer.SetLineColor(ColorToArgb(ink, OutlineOpacity));
    // The half-pixel inset puts the outline on pixel centres.
    renderer.RoundedRect(0.5, 0.5, Width() - 0.5, Height() - 0.5, CornerRadius);
}

} // namespace kestu::controls
