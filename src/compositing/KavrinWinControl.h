#pragma once

#include "compositing/KavrinVisibleControl.h"

namespace kestu::compositing {

/// Paints into a back buffer of its own, which the outermost container blends into the common picture.
/// Outside a container it shows nothing.
class TKavrinWinControl : public TKavrinVisibleControl {
public:
    ~TKavrinWinControl() override;

    TKavrinImageBuffer& BackBuffer() { return fBackBuffer; }
    std::uint8_t Opacity() const { return fOpacity; }
    void SetOpacity(std::uint8_t opacity);
    bool Transparent() const { return fTransparent; }
    void SetTransparent(bool transparent);

    /// Marks the back buffer for painting, and asks the scheduler for a repaint.
    void Invalidate() override;

    void PaintToContainer(const TRect& area) override;
    bool GetIsBackBufferDirty() const override { return fIsDirty; }
    bool GetIsTransparent() const override { return fTransparent; }
    std::string GetDisplayClass() const override { return DisplayClass; }
    void SetInvalidateRequired() override { fIsInvalidateRequired = true; }

    std::string DisplayClass;

protected:
    virtual void PaintToBackBuffer() {}

    void Paint(TCanvas& canvas) override;
    void Resized() override;

private:
    TKavrinImageBuffer fBackBuffer;
    std::uint8_t fOpacity = 255;
    bool fTransparent = false;
    bool fIsDirty = true;
    bool fIsInvalidateRequired = false;
};

} // namespace kestu::compositing
