/*
 * Measures how the sample browser copes with a large folder: expanding it, scrolling in it and, as
 * a yardstick, merely listing its files. The benchmarks take their folders from one function that
 * makes each size once, and the two that need a window open an editor on a headless desktop. The
 * ratios at the end set expanding against listing, and a long folder's scrolling against a short
 * one's.
 */
#include "Ratio.h"
#include "editor/EditorWindow.h"
#include "editor/browser/Browser.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "shared/FileUtils.h"
#include "support/ScopedGlobals.h"

#include <benchmark/benchmark.h>

#include <map>

namespace kestu::bench {
namespace {

/// A folder of so many empty samples, made once for the whole run. Call it before there is an editor, whose
/// temporary folder goes with it.
std::string FolderOfSamples(std::int64_t count)
{
    static std::map<std::int64_t, test::TTempFolder> folders;
    const auto [place, isNew] = folders.try_emplace(count);
    // Numbers from 100000 give the names equal length, so they sort by number as well as by text.
    // A count asked for before is not new, and its files are not written again.
    for (int i = 0; isNew && i < count; ++i)
        place->second.Write("Snare Room " + std::to_string(100000 + i) + ".wav");
    return place->second.Path();
}

/// An open editor whose browser shows one such folder, expanded.
struct TBrowsingEditor {
    explicit TBrowsingEditor(const std::string& folder)
    {
        shared::GetGlobals().Options.AddSampleDir("Samples", folder);
        Effect.SetBrowserIsVisible(true);
        Window.ShowInside(Desktop.AddForeignWindow({.Bounds = {0, 0, 802, 376}}));
        Window.PostCreateSetup();
        Window.Browser().AddRootNodes();
        Window.UpdateGUI();
        Paint();
    }

    void Paint()
    {
        Desktop.Pump();
        // Dropping the recorded blits keeps their list from growing with the rounds.
        Desktop.Find(Window.Handle())->Blits.clear();
    }

    // Members are built in this order and destroyed in reverse, so the window goes before the
    // effect it was given, and the desktop outlives both. Tree has to follow Window, from which it
    // is taken.
    platform::THeadlessWindowSystem Desktop;
    test::TScopedGlobals Globals;
    instrument::TMasterEffect Effect;
    editor::TEditorWindow Window{Effect};
    editor::TBrowserTree& Tree = Window.Browser().Tree();
};

void ListAndSortSamples(benchmark::State& state)
{
    const std::string folder = FolderOfSamples(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::ListFolderContents(folder));
}
BENCHMARK(ListAndSortSamples)->Arg(10000);

void ExpandBrowserFolder(benchmark::State& state)
{
    TBrowsingEditor editor(FolderOfSamples(state.range(0)));
    for (auto _ : state) {
        // Each round needs a closed folder to expand; the collapsing is part of the time.
        editor.Tree.CollapseAll();
        editor.Tree.DoExpand(editor.Tree.GetRootNode(0));
        editor.Paint();
    }
}
BENCHMARK(ExpandBrowserFolder)->Arg(10000);

void ScrollBrowserFolder(benchmark::State& state)
{
    TBrowsingEditor editor(FolderOfSamples(state.range(0)));
    editor.Tree.SetScrollPosY(0.5f);
    editor.Desktop.MoveMouse(editor.Tree.ClientToScreen({50, 50}));
    // Every second turn goes back the other way, so the view stays near the middle however many
    // rounds run.
    int notches = 1;
    for (auto _ : state) {
        editor.Desktop.TurnWheel(notches);
        editor.Paint();
        notches = -notches;
    }
}
BENCHMARK(ScrollBrowserFolder)->Arg(100)->Arg(10000);

const TRatio ExpandCost("Browser: expanding 10,000 samples against listing and sorting them",
                        "ExpandBrowserFolder/10000", "ListAndSortSamples/10000", AtMost(10));
const TRatio ScrollCost("Browser: scrolling 10,000 samples against 100", "ScrollBrowserFolder/10000",
                        "ScrollBrowserFolder/100", AtMost(1.25));

} // namespace
} // namespace kestu::bench
