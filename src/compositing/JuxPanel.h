#pragma once

#include "compositing/JuxWinControl.h"

#include <array>

namespace kestu::compositing {

/// A filled panel with rounded corners.
class TJuxPanel : public TJuxWinControl {
public:
    /// Clockwise from the top left corner.
    using TCornerRadii = std::array<double, 4>;

    /// As "$AARRGGBB".
    std::string Color() const { return fColor.AsText(); }
    void SetColor(std::string_view color);
    const TCornerRadii& CornerRadii() const { return fCornerRadii; }
    void SetCornerRadii(const TCornerRadii& radii);

protected:
    void PaintToBackBuffer() override;

private:
    TKavrinColor fColor{255, 204, 204, 204};
    TCornerRadii fCornerRadii{};
};

} // namespace kestu::compositing
