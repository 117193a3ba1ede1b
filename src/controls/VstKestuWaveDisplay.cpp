/*
 * Draws a sample's waveform into a cached image, lays markers and envelopes over it at each paint,
 * and lets the left button drag the markers. Setters that alter the waveform raise
 * `fSampleRedrawNeeded`, and `DrawControl` lowers it when it renders the image again. A press
 * picks a marker in `fBoundaryGrabbed`, moves and the release pass it to `DragMarker`, and `View`
 * supplies the mapping between pixels and frames for both painting and the mouse.
 */
#include "controls/VstKestuWaveDisplay.h"

#include "controls/WaveView.h"
#include "platform/system/Environment.h"
#include "platform/system/Numbers.h"
#include "platform/system/Require.h"

namespace kestu::controls {

using namespace platform;

namespace {

// Needs at least one frame, which callers make sure of through `HasSample`. The position is
// clamped before mirroring, and the result is held to the last frame: with 1000 frames, a result
// of 1000 becomes 999.
int MarkerFrameAt(const TWaveView& view, int x)
{
    const int frames = view.Sample.SampleFrames;
    return std::min(view.Mirrored(std::clamp(view.FrameAt(x), 0, frames)), frames - 1);
}

} // namespace

TVstKestuWaveDisplay::TVstKestuWaveDisplay()
{
    // Only the image expires here; the peaks are kept, because moving a marker leaves the frames
    // as they were.
    Sample.OnChanged = [this] {
        fSampleRedrawNeeded = true;
        Invalidate();
    };
}

void TVstKestuWaveDisplay::MarkWaveBitmapAsExpired()
{
    fPeaks.Clear();
    fSampleRedrawNeeded = true;
}

void TVstKestuWaveDisplay::CalcFirstLastSample(int& firstSample, int& lastSample) const
{
    const TWaveView view = View();
    firstSample = view.FirstFrame();
    // With the first frame at 100, 5 frames per pixel and a width of 200, the last is 1100.
    lastSample = Round(static_cast<float>(Width()) * view.FramesPerPixel() + static_cast<float>(firstSample));
}

void TVstKestuWaveDisplay::SetZoomLevel(float zoom)
{
    Require(zoom >= 1);
    // `|=` keeps a redraw that is already pending when the new value equals the old one.
    fSampleRedrawNeeded |= Change(fZoomLevel, zoom);
}

void TVstKestuWaveDisplay::SetVertGain(float gain)
{
    Require(gain > 0);
    fSampleRedrawNeeded |= Change(fVertGain, gain);
}

void TVstKestuWaveDisplay::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call stores the new size. A mere move keeps the image, which
    // depends on the size alone.
    if (width != Width() || height != Height())
        fSampleRedrawNeeded = true;
    TVstCustomControl::SetBounds(left, top, width, height);
}

TWaveView TVstKestuWaveDisplay::View() const
{
    return {Sample, Width(), Height(), fZoomLevel, fOffSet};
}

void TVstKestuWaveDisplay::DrawControl()
{
    if (fShowCopyBitmap && fCopyBitmap)
        Buffer().TransformImage(*fCopyBitmap);
    if (fShowSwapBitmap && fSwapBitmap)
        Buffer().TransformImage(*fSwapBitmap);
    // Returning here leaves the redraw flag as it is, so an expired waveform is still rendered
    // once the pictures are hidden or a sample is present. A picture that is switched on but not
    // set also hides the waveform.
    if (fShowCopyBitmap || fShowSwapBitmap || !HasSample())
        return;

    if (std::exchange(fSampleRedrawNeeded, false)) {
        DebugOutput("DrawSample Called");
        fSampleGraphic.SetSize(Width(), Height());
        // Cleared to full transparency, so that what lies behind the control shows around the
        // waveform.
        fSampleGraphic.BufferInterface().ClearAll(ColorToArgb(clWhite, 0));
        fPeaks.Summarise(Sample);
        DrawWaveform(fSampleGraphic.BufferInterface(), View(), fPeaks, fColorWave, fVertGain);
    }
    DrawStretched(fSampleGraphic.AsImage());
    DrawMarker(Sample.StartPoint(), fColorStartPoint);
    DrawMarker(Sample.EndPoint(), fColorEndPoint);
    if (AmpEnv.IsOn)
        DrawAmpEnvelope(BufferInterface(), View(), AmpEnv, fColorAmpEnv, fAmpEnvOpacity);
    if (PitchEnv.IsOn)
        DrawPitchEnvelope(BufferInterface(), View(), PitchEnv, fColorPitchEnv);
}

// The added half puts the line in the middle of a pixel column: at a width of 200, pixel 200 is
// drawn at 199.5.
void TVstKestuWaveDisplay::DrawMarker(int frame, TColor color)
{
    const TWaveView view = View();
    const double pixel = view.PixelOf(view.Mirrored(frame));
    // The sample's far end lies on the right edge, where a marker could not be seen.
    const double x = (pixel == Width() ? pixel - 1 : pixel) + 0.5;
    BufferInterface().SetLineColor(ColorToArgb(color));
    BufferInterface().Line(x, 0, x, Height());
}

void TVstKestuWaveDisplay::MouseDown(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstCustomControl::MouseDown(event);
    if (!alive || !HasSample() || !event.Shift.Left)
        return;
    const int frame = MarkerFrameAt(View(), event.Pos.X);
    // The nearer marker is taken, and a tie goes to the start: with markers at 100 and 500, a
    // press at frame 300 grabs the start. The press moves the marker without firing a change
    // event; that is left to `DragMarker`.
    if (std::abs(Sample.EndPoint() - frame) < std::abs(Sample.StartPoint() - frame)) {
        fBoundaryGrabbed = bgEnd;
        Sample.SetEndPoint(frame);
    } else {
        fBoundaryGrabbed = bgStart;
        Sample.SetStartPoint(frame);
    }
}

void TVstKestuWaveDisplay::MouseMove(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    TVstCustomControl::MouseMove(event);
    if (alive)
        DragMarker(fBoundaryGrabbed, event.Pos.X);
}

void TVstKestuWaveDisplay::MouseUp(const TMouseEvent& event)
{
    const forms::TLifeToken alive = Token();
    // The grab is cleared before the base call runs, so nothing called from there still sees a
    // drag; the local copy serves the final report.
    const TBoundary released = std::exchange(fBoundaryGrabbed, bgNone);
    TVstCustomControl::MouseUp(event);
    if (alive && event.Button == mbLeft)
        DragMarker(released, event.Pos.X);
}

void TVstKestuWaveDisplay::DragMarker(TBoundary marker, int x)
{
    // Checked on each call, since the sample may be unloaded in the middle of a drag.
    if (marker == bgNone || !HasSample())
        return;
    const int frame = MarkerFrameAt(View(), x);
    if (marker == bgStart)
        Sample.SetStartPoint(frame);
    else
        Sample.SetEndPoint(frame);
    // Fired last, so no member is needed after the handler returns.
    forms::Fire(marker == bgStart ? OnStartPointChanged : OnEndPointChanged, frame);
}

} // namespace kestu::controls
