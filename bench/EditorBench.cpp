/*
 * Times the three steps of opening the editor, and counts the pixels that an open editor repaints
 * while idle. Both measures run the same table of steps on a scene that holds a headless desktop,
 * an instrument with its kit loaded, and the window. The results are figures from plain functions,
 * so the timing is done here and not by Google Benchmark.
 */
#include "Ratio.h"
#include "editor/EditorWindow.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "platform/system/Paths.h"
#include "support/ScopedGlobals.h"

#include <algorithm>
#include <chrono>

namespace kestu::bench {
namespace {

/// The starter kit in the shipped skin, with the browser shown, on a desktop without a screen.
struct TEditorScene {
    TEditorScene()
    {
        const std::string data = platform::ExtractFilePath(KESTU_MODULE) + "Kestu Data/";
        shared::GetGlobals().Options.CurSkinDirectory = data + "Skins/Graphite";
        Effect.LoadDrumKit(data + "Drum Kits/Starter Kit.dkt");
        Effect.SetBrowserIsVisible(true);
    }

    void MakeControls()
    {
        Window = std::make_unique<editor::TEditorWindow>(Effect);
        Window->ShowInside(Desktop.AddForeignWindow({.Bounds = {0, 0, 802, 376}}));
    }

    void LoadSkin() { Window->PostCreateSetup(); }

    void Paint()
    {
        Window->UpdateGUI();
        Desktop.Pump();
    }

    platform::THeadlessWindowSystem Desktop;
    test::TScopedGlobals Globals;
    instrument::TMasterEffect Effect;
    // Declared last and so destroyed first, while the effect and the desktop still exist.
    std::unique_ptr<editor::TEditorWindow> Window;
};

using TOpeningStep = void (TEditorScene::*)();
// The order matters: LoadSkin and Paint use the window that MakeControls creates, and before it
// the pointer is null.
constexpr TOpeningStep OpeningSteps[] = {&TEditorScene::MakeControls, &TEditorScene::LoadSkin, &TEditorScene::Paint};

/// The least time that one step takes over several openings.
double MillisecondsOf(TOpeningStep measured)
{
    using TClock = std::chrono::steady_clock;
    TEditorScene scene;
    auto least = TClock::duration::max();
    for (int round = 0; round < 10; ++round) {
        // Every step runs in each round, since the later ones need the earlier, but a reading
        // counts for the measured step alone.
        for (const TOpeningStep step : OpeningSteps) {
            const auto start = TClock::now();
            (scene.*step)();
            if (step == measured)
                least = std::min(least, TClock::now() - start);
        }
        // Without a window the next round is an opening again. The desktop and the loaded kit
        // stay, so setting them up is in no reading.
        scene.Window.reset();
    }
    return std::chrono::duration<double, std::milli>(least).count();
}

double PixelsRepaintedAtRest()
{
    TEditorScene scene;
    for (const TOpeningStep step : OpeningSteps)
        (scene.*step)();
    auto& blits = scene.Desktop.Find(scene.Window->Handle())->Blits;
    // The opening's own paints are dropped, so that what is counted below comes from the
    // refreshes.
    blits.clear();
    for (int refresh = 0; refresh < 100; ++refresh) {
        // The steps add up to 100 times 100 ms, or ten seconds, with a pump after each to let
        // pending work paint.
        scene.Desktop.Advance(std::chrono::milliseconds(100));
        scene.Desktop.Pump();
    }
    double pixels = 0;
    // An area painted twice counts twice: two blits of 10 by 10 make 200 pixels.
    for (const platform::TRect& area : blits)
        pixels += area.Width() * area.Height();
    return pixels;
}

const TFigure EditorFigures[] = {
    {"Editor: pixels repainted by 100 refreshes with nothing changed", PixelsRepaintedAtRest, AtMost(0)},
    {"Editor opening: making the controls, ms", [] { return MillisecondsOf(&TEditorScene::MakeControls); }},
    {"Editor opening: reading and applying the skin, ms", [] { return MillisecondsOf(&TEditorScene::LoadSkin); }},
    {"Editor opening: the first refresh and paint, ms", [] { return MillisecondsOf(&TEditorScene::Paint); }},
};

} // namespace
} // namespace kestu::bench
