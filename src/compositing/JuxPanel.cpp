/*
 * Paints a rounded rectangle in one colour into the back buffer, and asks for a repaint only when
 * a setter really changes a value.
 */
#include "compositing/JuxPanel.h"

namespace kestu::compositing {

void TJuxPanel::SetColor(std::string_view color)
{
    // Parsed first, so text that is refused leaves the old colour in place.
    const TKavrinColor parsed = TKavrinColor::FromText(color);
    if (std::exchange(fColor, parsed) != parsed)
        Invalidate();
}

void TJuxPanel::SetCornerRadii(double radius)
{
    for (double& corner : fCornerRadii)
        SetCornerRadius(corner, radius);
}

void TJuxPanel::SetCornerRadius(double& corner, double radius)
{
    if (std::exchange(corner, radius) != radius)
        Invalidate();
}

void TJuxPanel::PaintToBackBuffer()
{
    // Clears to the fill colour at alpha 0, so the area outside the rounded corners stays
    // see-through.
    BackBuffer().KavrinInterface().ClearAll(fColor.WithAlpha(0));
    platform::TAgg2D& renderer = BackBuffer().BufferInterface();
    renderer.NoLine();
    renderer.SetFillColor(fColor.AsRgba());
    renderer.RoundedRect(0, 0, Width(), Height(), fCornerRadii[0], fCornerRadii[1], fCornerRadii[2], fCornerRadii[3]);
}

} // namespace kestu::compositing
