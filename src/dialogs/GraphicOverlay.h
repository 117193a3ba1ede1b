#pragma once

#include "forms/Form.h"

namespace kestu::dialogs {

/// Shows a picture in a borderless, top-most window that never takes the focus. Its bounds are on the screen.
class TGraphicOverlay {
public:
    /// The window stays above the owner's, and goes when that closes.
    explicit TGraphicOverlay(forms::TForm& owner);

    const forms::TRect& Bounds() const { return fWindow.BoundsRect(); }
    /// A new size empties the buffer.
    void SetBounds(const forms::TRect& bounds);
    bool Visible() const { return fWindow.IsOpen(); }
    void SetVisible(bool visible);

    /// As large as the window. `Paint` shows it.
    platform::TBitmap& Buffer() { return fWindow.Buffer; }
    void Paint() { fWindow.Repaint(); }

private:
    class TPictureForm : public forms::TForm {
    public:
        platform::TBitmap Buffer;

    private:
        void Paint(forms::TCanvas& canvas) override { canvas.CopyImage(Buffer); }
    };

    forms::TWeak<forms::TForm> fOwner;
    TPictureForm fWindow;
};

} // namespace kestu::dialogs
