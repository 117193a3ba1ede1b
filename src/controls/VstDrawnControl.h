#pragma once

#include "controls/VstImageBuffer.h"
#include "forms/Control.h"

namespace kestu::controls {

/// A control that paints into a back buffer of its own. A transparent one starts from the buffer of the panel that it
/// stands on, so it shows that panel's background and hides any sibling beneath it. Any other starts from `Color`.
class TVstDrawnControl : public forms::TControl {
public:
    TVstDrawnControl() { SetColor(platform::clBtnFace); }

    bool Transparent() const { return fTransparent; }
    void SetTransparent(bool transparent) { Change(fTransparent, transparent); }
    const TVstImageBuffer& BackBuffer() const { return fBackBuffer; }

    void SetBounds(int left, int top, int width, int height) override;

protected:
    /// Draws over the background, with a renderer that has its default settings and is clipped to what needs painting.
    virtual void DrawControl() {}

    TVstImageBuffer& Buffer() { return fBackBuffer; }
    platform::TAgg2D& BufferInterface() { return fBackBuffer.BufferInterface(); }
    /// Draws the image scaled to fill the control.
    void DrawStretched(const platform::TAgg2DImage& image) { BufferInterface().TransformImage(image, ClientRect()); }

    /// Whether a panel that holds the control has a background image.
    bool StandsOnSkin() const;
    /// What stands in for a face when there is no skin: an outlined box, tinted with `ink` by `tint` of 255.
    void DrawPlainFace(TColor ink, std::uint8_t tint);

    /// Stores a property and repaints, unless it has that value already. Answers whether it changed.
    template <class T>
    bool Change(T& field, std::type_identity_t<T> value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        Invalidate();
        return true;
    }

private:
    void Paint(TCanvas& canvas) final;

    TVstImageBuffer fBackBuffer;
    bool fTransparent = true;
};

} // namespace kestu::controls
