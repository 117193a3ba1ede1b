#pragma once

#include "controls/VstCustomControl.h"
#include "controls/WavePeaks.h"

namespace kestu::controls {

struct TWaveView;

using TPositionChange = std::function<void(int pos)>;

/// Shows a sample's waveform with its envelopes, and start and end markers that a left drag moves. The waveform is
/// kept as an image, drawn again only after it has expired, from a summary of the sample's peaks that is made once
/// for each sample; so its cost does not grow with the sample's length.
class TVstKestuWaveDisplay : public TVstCustomControl {
public:
    TVstKestuWaveDisplay();

    /// Makes the next paint read the sample again: call it after changing the sample's frames. A change of the markers,
    /// the zoom or the gain draws the waveform again from the summary of its peaks.
    void MarkWaveBitmapAsExpired();
    /// Repaints; call it after writing `Sample`, `AmpEnv` or `PitchEnv`.
    void DrawDisplay() { Invalidate(); }
    /// The frames at the left and the right edge.
    void CalcFirstLastSample(int& firstSample, int& lastSample) const;

    /// At least 1.
    float ZoomLevel() const { return fZoomLevel; }
    void SetZoomLevel(float zoom);
    /// How far the zoomed sample is scrolled, from 0 to 1.
    float OffSet() const { return fOffSet; }
    void SetOffSet(float offset) { fSampleRedrawNeeded |= Change(fOffSet, ClampToUnit(offset)); }
    /// Above 0.
    float VertGain() const { return fVertGain; }
    void SetVertGain(float gain);

    TColor ColorWave() const { return fColorWave; }
    void SetColorWave(TColor color) { fSampleRedrawNeeded |= Change(fColorWave, color); }
    TColor ColorStartPoint() const { return fColorStartPoint; }
    void SetColorStartPoint(TColor color) { Change(fColorStartPoint, color); }
    TColor ColorEndPoint() const { return fColorEndPoint; }
    void SetColorEndPoint(TColor color) { Change(fColorEndPoint, color); }
    TColor ColorAmpEnv() const { return fColorAmpEnv; }
    void SetColorAmpEnv(TColor color) { Change(fColorAmpEnv, color); }
    TColor ColorPitchEnv() const { return fColorPitchEnv; }
    void SetColorPitchEnv(TColor color) { Change(fColorPitchEnv, color); }
    std::uint8_t AmpEnvOpacity() const { return fAmpEnvOpacity; }
    void SetAmpEnvOpacity(std::uint8_t opacity) { Change(fAmpEnvOpacity, opacity); }

    /// Pictures that take the place of everything else while they are shown.
    const TSharedBitmap& CopyBitmap() const { return fCopyBitmap; }
    void SetCopyBitmap(TSharedBitmap bitmap) { Change(fCopyBitmap, std::move(bitmap)); }
    const TSharedBitmap& SwapBitmap() const { return fSwapBitmap; }
    void SetSwapBitmap(TSharedBitmap bitmap) { Change(fSwapBitmap, std::move(bitmap)); }
    bool ShowCopyBitmap() const { return fShowCopyBitmap; }
    void SetShowCopyBitmap(bool show) { Change(fShowCopyBitmap, show); }
    bool ShowSwapBitmap() const { return fShowSwapBitmap; }
    void SetShowSwapBitmap(bool show) { Change(fShowSwapBitmap, show); }

    void SetBounds(int left, int top, int width, int height) override;

    TSampleProperties Sample;
    TAmpEnvProperties AmpEnv;
    TPitchEnvProperties PitchEnv;

    /// With the dragged marker's frame: for every move of the mouse, and for the release.
    TPositionChange OnStartPointChanged, OnEndPointChanged;

protected:
    void DrawControl() override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;

private:
    enum TBoundary { bgNone, bgStart, bgEnd };

    bool HasSample() const { return Sample.Loaded && Sample.SampleFrames > 0 && Width() > 0; }
    TWaveView View() const;
    void DrawMarker(int frame, TColor color);
    void DragMarker(TBoundary marker, int x);

    float fZoomLevel = 1;
    float fOffSet = 0;
    float fVertGain = 1;
    TColor fColorWave = platform::clRed;
    TColor fColorStartPoint = platform::clBlack;
    TColor fColorEndPoint = platform::clBlack;
    TColor fColorAmpEnv = platform::clBlack;
    TColor fColorPitchEnv = platform::clBlack;
    std::uint8_t fAmpEnvOpacity = 100;
    TSharedBitmap fCopyBitmap;
    TSharedBitmap fSwapBitmap;
    bool fShowCopyBitmap = false;
    bool fShowSwapBitmap = false;
    TVstImageBuffer fSampleGraphic;
    TWavePeaks fPeaks;
    bool fSampleRedrawNeeded = true;
    TBoundary fBoundaryGrabbed = bgNone;
};

} // namespace kestu::controls
