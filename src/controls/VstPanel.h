#pragma once

#include "controls/VstDrawnControl.h"

namespace kestu::controls {

/// Holds controls, and the background that the transparent ones among them show.
class TCustomVstPanel : public TVstDrawnControl {
public:
    /// Drawn unscaled at the top left while `UseBackground` is set.
    const TSharedBitmap& Background() const { return fBackground; }
    void SetBackground(TSharedBitmap background) { Change(fBackground, std::move(background)); }
    bool UseBackground() const { return fUseBackground; }
    void SetUseBackground(bool use) { Change(fUseBackground, use); }
    bool ShowsBackground() const { return fUseBackground && fBackground; }

    /// A PNG file that is drawn over the background, to lay controls out against. A missing file shows nothing.
    const std::string& DesignTime_BackgroundImageFile() const { return fDesignTimeFile; }
    void SetDesignTime_BackgroundImageFile(std::string fileName);

protected:
    virtual void DrawBackground();

private:
    void DrawControl() final { DrawBackground(); }

    TSharedBitmap fBackground;
    bool fUseBackground = false;
    std::string fDesignTimeFile;
    TBitmap fDesignTimeImage;
};

class TVstPanel : public TCustomVstPanel {};

} // namespace kestu::controls
