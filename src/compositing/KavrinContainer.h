#pragma once

#include "compositing/KavrinVisibleControl.h"

namespace kestu::compositing {

/// Holds composited controls. The outermost one builds the picture of them all, by blending their back buffers in
/// order, and rebuilds only the parts that have changed.
class TKavrinContainer : public TKavrinVisibleControl {
public:
    /// As "$AARRGGBB". It is not painted: the children cover the area.
    std::string Color() const { return fColor.AsText(); }
    void SetColor(std::string_view color) { fColor = TKavrinColor::FromText(color); }
    TKavrinImageBuffer& OffscreenBuffer() { return fOffscreenBuffer; }

    /// Rebuilds the region if a control in it has changed.
    void PaintRegion(const TRect& region);
    /// Rebuilds the region.
    void InvalidateRegion(const TRect& region);

protected:
    void Paint(TCanvas& canvas) override;
    void Resized() override;

private:
    /// A control as it lay when the picture was last painted.
    struct TLayer {
        const TKavrinVisibleControl* Control;
        TRect Bounds;

        bool operator==(const TLayer&) const = default;
    };

    static void ListLayers(const TControl& parent, std::vector<TLayer>& layers);
    void FollowRearrangement();

    TKavrinColor fColor{255, 238, 238, 238};
    TKavrinImageBuffer fOffscreenBuffer;
    std::vector<TLayer> fLayers;
};

} // namespace kestu::compositing
