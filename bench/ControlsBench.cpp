#include "Ratio.h"
#include "controls/EasyTreeView.h"
#include "controls/VstKestuWaveDisplay.h"
#include "controls/VstKnob.h"
#include "controls/VstPanel.h"
#include "forms/Form.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "support/Pictures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

namespace kestu::bench {
namespace {

using namespace controls;

/// An open window of the editor's size, filled by a panel with a background.
struct TSkinnedWindow {
    TSkinnedWindow()
    {
        Panel.SetBackground(test::SolidImage(802, 376, platform::clSilver));
        Panel.SetUseBackground(true);
        Form.SetSize(802, 376);
        Form.ShowInPlace();
    }

    platform::THeadlessWindow& Window() { return *Desktop.Find(Form.Handle()); }

    void RepaintAgainAndAgain(benchmark::State& state, forms::TControl& control)
    {
        Window().Update();
        for (auto _ : state) {
            control.Invalidate();
            Window().Update();
            Window().Blits.clear();
        }
    }

    platform::THeadlessWindowSystem Desktop;
    forms::TForm Form;
    TVstPanel& Panel = Form.AddAt<TVstPanel>(0, 0, 802, 376);
};

void PaintTree(benchmark::State& state)
{
    TSkinnedWindow window;
    auto& tree = window.Panel.AddAt<TEasyTreeView>(8, 12, 189, 312);
    tree.OnGetBackground = [&] { return window.Panel.Background(); };
    TETNode& root = tree.CreateRootNode();
    for (int i = 1; i < state.range(0); ++i)
        tree.CreateNode(root).SetCaption("Snare " + std::to_string(100000 + i) + ".wav");
    tree.DoExpand(root);
    tree.SetScrollPosY(0.5f);
    window.RepaintAgainAndAgain(state, tree);
}
BENCHMARK(PaintTree)->Arg(500)->Arg(50000);

void RepaintWaveform(benchmark::State& state)
{
    std::vector<float> frames(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = 0.8f * std::sin(static_cast<float>(i));
    TSkinnedWindow window;
    auto& wave = window.Panel.AddAt<TVstKestuWaveDisplay>(364, 25, 150, 64);
    wave.Sample.Loaded = wave.AmpEnv.IsOn = wave.PitchEnv.IsOn = true;
    wave.Sample.SampleFrames = static_cast<int>(frames.size());
    wave.Sample.Left = frames;
    wave.Sample.SetEndPoint(wave.Sample.SampleFrames - 1);
    window.Window().Update();

    // The start marker moves to and fro, as in a drag, and the part that plays is brighter, so each round draws the
    // waveform anew. Were the old picture copied instead, a waveform drawn from the sample would differ from it.
    auto moveMarker = [&, round = 0]() mutable {
        wave.Sample.SetStartPoint(++round % 2 == 0 ? 0 : wave.Sample.SampleFrames / 2);
        window.Window().Update();
        window.Window().Blits.clear();
    };
    moveMarker();
    const platform::TBitmap shown = window.Window().Pixels();
    wave.MarkWaveBitmapAsExpired();
    wave.Invalidate();
    if (window.Window().Pixels() != shown)
        state.SkipWithError("A moved marker did not draw the waveform anew.");
    for (auto _ : state)
        moveMarker();
}
BENCHMARK(RepaintWaveform)->Arg(10000)->Arg(10000000);

/// The pixels that a knob's move repaints, for each of its own; infinite when the window does not then show it as a
/// paint of the whole window does, as when the knob did not repaint.
double PixelsRepaintedPerKnobPixel()
{
    TSkinnedWindow window;
    auto& knob = window.Panel.AddAt<TVstKnob>(118, 285, 35, 35);
    window.Window().Update();
    window.Window().Blits.clear();
    knob.SetPos(0.5f);
    window.Window().Update();
    double pixels = 0;
    for (const TRect& area : window.Window().Blits)
        pixels += area.Width() * area.Height();

    const platform::TBitmap shown = window.Window().Pixels();
    window.Panel.Invalidate();
    if (window.Window().Pixels() != shown)
        return std::numeric_limits<double>::infinity();
    return pixels / (knob.Width() * knob.Height());
}

const TRatio TreePaintCost("Tree: painting 50,000 nodes against 500", "PaintTree/50000", "PaintTree/500", AtMost(3));
const TRatio WaveformPaintCost("Waveform: drawing 10,000,000 frames anew against 10,000, as a marker moves",
                               "RepaintWaveform/10000000", "RepaintWaveform/10000", AtMost(1.25));
const TFigure KnobPaintArea("Knob: pixels repainted for each of its own", PixelsRepaintedPerKnobPixel, AtMost(1));

} // namespace
} // namespace kestu::bench
