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
    window.RepaintAgainAndAgain(state, wave);
}
BENCHMARK(RepaintWaveform)->Arg(10000)->Arg(10000000);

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
    return pixels / (knob.Width() * knob.Height());
}

const TRatio TreePaintCost("Tree: painting 50,000 nodes against 500", "PaintTree/50000", "PaintTree/500", AtMost(3));
const TRatio WaveformPaintCost("Waveform: repainting 10,000,000 frames against 10,000", "RepaintWaveform/10000000",
                               "RepaintWaveform/10000", AtMost(1.25));
const TFigure KnobPaintArea("Knob: pixels repainted for each of its own", PixelsRepaintedPerKnobPixel, AtMost(1));

} // namespace
} // namespace kestu::bench
