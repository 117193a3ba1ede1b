/*
 * Maps between a sample's frames and a display's pixels under zoom and scroll, and draws the
 * waveform and the envelopes by that mapping. Two frame orders meet here: buffers and markers
 * count as stored, pixels and envelope corners as shown, and `Mirrored` converts between them. The
 * waveform goes from columns to frames and draws their peaks; the envelopes go from frames to
 * pixels through `PixelOf`. The mapping divides by the width, the zoom and the number of frames,
 * so none of them may be 0.
 */
#include "controls/WaveView.h"

#include "platform/system/Numbers.h"

#include <cmath>

namespace kestu::controls {

using namespace platform;

namespace {

constexpr std::uint8_t PlayedOpacity = 180;
constexpr std::uint8_t UnplayedOpacity = 75;
constexpr std::uint8_t PitchEnvelopeOpacity = 150;

float ScrolledPixels(const TWaveView& view)
{
    // The whole sample is `width * Zoom` pixels wide. At width 400, zoom 4 and offset 0.5, 600 of
    // the 1200 hidden pixels lie to the left; an offset of 1 brings the sample's end to the right
    // edge.
    const auto width = static_cast<float>(view.Width);
    return (width * view.Zoom - width) * view.Offset;
}

/// Of both channels, over `count` frames that are moved to lie within the sample.
TPeaks PeaksFrom(const TSampleProperties& sample, const TWavePeaks& summary, int first, int count)
{
    // A reversed sample asks for frame `SampleFrames` in its first column, which is past the end;
    // moving the range back still finds values. A count above the sample's length starts at 0.
    first = std::max(0, std::min(first, sample.SampleFrames - count));
    const TPeaks peaks = summary.Peaks(sample, first, count);
    // Empty peaks are infinite and would give rows that cannot be drawn, so they become silence.
    return peaks.Low <= peaks.High ? peaks : TPeaks{0, 0};
}

/// Where the envelopes begin, as shown.
double FirstPlayedFrame(const TWaveView& view)
{
    // Mirroring swaps the order of the markers, so the smaller one is picked after it.
    return std::min(view.Mirrored(view.Sample.StartPoint()), view.Mirrored(view.Sample.EndPoint()));
}

double ShareOfSample(const TWaveView& view, float share)
{
    return Round(static_cast<double>(share) * view.Sample.SampleFrames);
}

/// The corners of the amplitude envelope: X in frames, Y in pixels.
std::vector<TPointF> AmpEnvelopeCorners(const TWaveView& view, const TAmpEnvProperties& envelope)
{
    const double top = 1;
    // Below the view, so that the edge which closes the path along the bottom stays out of sight.
    const double bottom = view.Height + 1;
    const double start = FirstPlayedFrame(view);
    if (envelope.EnvType == asAttackHoldDecay) {
        const double attackEnd = start + ShareOfSample(view, envelope.Attack);
        const double holdEnd = attackEnd + ShareOfSample(view, envelope.Hold);
        return {
            {start, bottom}, {attackEnd, top}, {holdEnd, top}, {holdEnd + ShareOfSample(view, envelope.Decay), bottom}};
    }
    if (envelope.EnvType != asAttackDecaySustainRelease)
        return {};

    // The cube gives short times more of the knob's travel: at a rate of 44100, a knob at 0.5
    // means 11025 frames and at 1 it means 88200, or two seconds.
    const auto frames = [&](double time) -> double { return Round(2.0 * view.Sample.SampleRate * time * time * time); };
    const double attackEnd = start + frames(envelope.Attack);
    const double decayEnd = attackEnd + frames(envelope.Decay);
    const double release = frames(envelope.Release);
    // The release is counted back from the sample's end. Where attack and decay leave no room for
    // it, the sustain has no length and the release runs past the end.
    const double sustainEnd = std::max(decayEnd, view.Sample.SampleFrames - release);
    // At a height of 100, a sustain of 1 lies on row 1, level with the attack's peak, 0.5 on row
    // 50 and 0 on row 99.
    const double sustain = Round((1.0 - envelope.Sustain) * (view.Height - 2)) + top;
    return {
        {start, bottom}, {attackEnd, top}, {decayEnd, sustain}, {sustainEnd, sustain}, {sustainEnd + release, bottom}};
}

} // namespace

float TWaveView::FramesPerPixel() const
{
    return static_cast<float>(Sample.SampleFrames) / static_cast<float>(Width) / Zoom;
}

int TWaveView::FirstFrame() const
{
    return Round((Zoom - 1) * Offset * static_cast<float>(Sample.SampleFrames) / Zoom);
}

int TWaveView::FrameAt(int x) const
{
    // The result is not limited to the sample: an `x` outside the display can give a negative
    // frame or one past the end.
    return Round((static_cast<float>(x) + ScrolledPixels(*this)) * FramesPerPixel());
}

double TWaveView::PixelOf(double frame) const
{
    return std::floor(static_cast<float>(frame) / FramesPerPixel() - ScrolledPixels(*this));
}

void DrawWaveform(TCanvas canvas, const TWaveView& view, const TWavePeaks& summary, TColor color, float gain)
{
    const TSampleProperties& sample = view.Sample;
    const int firstPlayed = std::min(sample.StartPoint(), sample.EndPoint());
    const int lastPlayed = std::max(sample.StartPoint(), sample.EndPoint());
    const double framesPerColumn = static_cast<double>(sample.SampleFrames) / view.Width / view.Zoom;
    // 1000 frames over 400 pixels at zoom 8 make 0.3125 frames a column, which rounds to 0; with
    // no frames to scan the column would show silence.
    const int scanned = std::max(Round(framesPerColumn), 1);
    const int middle = view.Height / 2;
    // At gain 1, value 1 falls on row 0, value 0 on the middle and -1 on `Height`. A higher gain
    // can push rows outside the view.
    const auto rowOf = [&](double value) {
        return (1 - (sample.IsInverted ? -value : value) * gain) * 0.5 * view.Height;
    };

    canvas.SetLineWidth(2);
    TPointF previous{0, static_cast<double>(middle)};
    for (int x = 0; x < view.Width; ++x) {
        const int frame = view.Mirrored(Round(x * framesPerColumn) + view.FirstFrame());
        const TPeaks peaks = PeaksFrom(sample, summary, frame, scanned);
        // `frame` is back in the stored order, as the markers are, so this holds for a reversed
        // sample too.
        const bool isPlayed = firstPlayed < frame && frame < lastPlayed;
        canvas.SetLineColor(ColorToArgb(color, isPlayed ? PlayedOpacity : UnplayedOpacity));
        // Joins the last column's highest value to this one's lowest, which keeps the trace
        // unbroken where a column holds a single frame.
        canvas.Line(previous.X, previous.Y, x, rowOf(peaks.Low));
        canvas.Line(x, rowOf(peaks.Low), x, rowOf(peaks.High));
        previous = {static_cast<double>(x), rowOf(peaks.High)};
    }

    canvas.SetLineWidth(1);
    canvas.SetLineColor(ColorToArgb(color, PlayedOpacity));
    canvas.Line(view.PixelOf(view.Mirrored(firstPlayed)), middle + 0.5, view.PixelOf(view.Mirrored(lastPlayed)),
                middle + 0.5);
}

void DrawAmpEnvelope(TCanvas canvas, const TWaveView& view, const TAmpEnvProperties& envelope, TColor color,
                     std::uint8_t opacity)
{
    TPath path;
    for (const TPointF& corner : AmpEnvelopeCorners(view, envelope))
        path.LineTo(view.PixelOf(corner.X) + 1, corner.Y);
    path.Close();
    canvas.SetLineWidth(1.5);
    canvas.SetLineColor(ColorToArgb(color));
    canvas.SetFillColor(ColorToArgb(color, opacity));
    canvas.DrawPath(path);
}

// The line starts at `L1`, reaches `L2` after `T1` and returns to level 0, the middle row, after
// `T2`, where it stays up to the sample's end. Level 1 is row 0 and level -1 is `Height`.
void DrawPitchEnvelope(TCanvas canvas, const TWaveView& view, const TPitchEnvProperties& envelope, TColor color)
{
    const auto rowOf = [&](double level) { return Round((0.5 - level / 2) * view.Height); };
    const int middle = view.Height / 2;
    const double start = FirstPlayedFrame(view);
    const double firstEnd = start + ShareOfSample(view, envelope.T1);
    TPath path;
    path.MoveTo(view.PixelOf(start), rowOf(envelope.L1));
    path.LineTo(view.PixelOf(firstEnd), rowOf(envelope.L2));
    path.LineTo(view.PixelOf(firstEnd + ShareOfSample(view, envelope.T2)), middle);
    path.LineTo(view.PixelOf(view.Sample.SampleFrames), middle);
    canvas.SetLineWidth(2.5);
    canvas.SetLineColor(ColorToArgb(color, PitchEnvelopeOpacity));
    canvas.NoFill();
    canvas.DrawPath(path);
}

} // namespace kestu::controls
