/*
 * Declares a panel whose whole look is one colour and four corner radii, which the setters change
 * and PaintToBackBuffer draws.
 */
#pragma once

#include "compositing/JuxWinControl.h"

#include <array>

namespace kestu::compositing {

/// A filled panel with rounded corners.
class TJuxPanel : public TJuxWinControl {
public:
    /// As "$AARRGGBB".
    std::string Color() const { return fColor.AsText(); }
    void SetColor(std::string_view color);
    // Clockwise from the top left corner.
    double CornerRadius1() const { return fCornerRadii[0]; }
    double CornerRadius2() const { return fCornerRadii[1]; }
    double CornerRadius3() const { return fCornerRadii[2]; }
    double CornerRadius4() const { return fCornerRadii[3]; }
    void SetCornerRadius2(double radius) { SetCornerRadius(fCornerRadii[1], radius); }
    void SetCornerRadii(double radius);

protected:
    void PaintToBackBuffer() override;

private:
    // Takes a reference into fCornerRadii, so that all the radius setters share one check for a
    // change.
    void SetCornerRadius(double& corner, double radius);

    // Opaque light grey, "$FFCCCCCC" as text.
    TKavrinColor fColor{255, 204, 204, 204};
    // Zeroed, so a new panel has square corners.
    std::array<double, 4> fCornerRadii{};
};

} // namespace kestu::compositing
