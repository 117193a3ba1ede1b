#pragma once

#include "controls/VstCustomKnob.h"

namespace kestu::controls {

/// A knob that shows one frame of a strip of images, or without a strip a circle with a pointer.
class TVstKnob : public TVstCustomKnob {
public:
    /// `NumberOfGlyphs` frames side by side, from the lowest position to the highest.
    const TSharedBitmap& ImageStrip() const { return fImageStrip; }
    void SetImageStrip(TSharedBitmap strip) { Change(fImageStrip, std::move(strip)); }
    /// At least 1.
    int NumberOfGlyphs() const { return fNumberOfGlyphs; }
    void SetNumberOfGlyphs(int count);

    TColor LineColor() const { return fLineColor; }
    void SetLineColor(TColor color) { Change(fLineColor, color); }
    float LineWidth() const { return fLineWidth; }
    void SetLineWidth(float width) { Change(fLineWidth, width); }
    bool ShowBorder() const { return fShowBorder; }
    void SetShowBorder(bool show) { Change(fShowBorder, show); }
    TColor ColorBorder() const { return fColorBorder; }

protected:
    void DrawControl() override;

private:
    void DrawFrame(const TBitmap& strip);
    void DrawDial();

    TSharedBitmap fImageStrip;
    int fNumberOfGlyphs = 1;
    TColor fLineColor = platform::clBlack;
    float fLineWidth = 5;
    bool fShowBorder = false;
    TColor fColorBorder = platform::clBlack;
};

} // namespace kestu::controls
