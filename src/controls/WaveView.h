#pragma once

#include "controls/WavePeaks.h"

namespace kestu::controls {

/// How a zoomed and scrolled sample lies over a display's pixels. Frames count in the order shown, left to right.
struct TWaveView {
    float FramesPerPixel() const;
    /// The frame at the left edge.
    int FirstFrame() const;
    int FrameAt(int x) const;
    double PixelOf(double frame) const;
    /// Turns a frame of the sample into a frame as shown, and back: a reversed sample is shown mirrored.
    int Mirrored(int frame) const { return Sample.IsReversed ? Sample.SampleFrames - frame : frame; }

    /// Has at least one frame.
    const TSampleProperties& Sample;
    int Width;
    int Height;
    float Zoom;
    float Offset;
};

/// Draws the lowest to the highest value of each column, brighter between the markers, and the centre line. The
/// peaks come from the summary of the view's sample, or from its frames while the summary is empty.
void DrawWaveform(TCanvas canvas, const TWaveView& view, const TWavePeaks& summary, TColor color, float gain);

void DrawAmpEnvelope(TCanvas canvas, const TWaveView& view, const TAmpEnvProperties& envelope, TColor color,
                     std::uint8_t opacity);
void DrawPitchEnvelope(TCanvas canvas, const TWaveView& view, const TPitchEnvProperties& envelope, TColor color);

} // namespace kestu::controls
