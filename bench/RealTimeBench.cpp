#include "Ratio.h"
#include "instrument/MasterEffect.h"
#include "plugin/Entry.h"
#include "plugin/Plugin.h"
#include "support/BlockHost.h"
#include "support/InstalledModule.h"
#include "support/ScopedGlobals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <thread>

namespace kestu::bench {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using test::TBlockHost;

constexpr double BlockSeconds = TBlockHost::BlockFrames / TBlockHost::SampleRate;
/// Each phase, alone and then beside the other thread's work, plays this long at the pace of real time.
constexpr int BlocksPerPhase = static_cast<int>(3 / BlockSeconds);
constexpr int SampleSeconds = 8;
constexpr int PadCount = 16;
constexpr int FirstNote = 36;

/// Writes a stereo sample of 8 seconds, a steady tone of its own, and answers its path.
std::string WriteSample(const test::TTempFolder& folder, const std::string& name, int index)
{
    const int frames = SampleSeconds * 44100;
    std::vector<float> left(frames), right(frames);
    const double step = 2 * std::numbers::pi * (110.0 + 20.0 * index) / 44100;
    for (int i = 0; i < frames; ++i)
        left[i] = right[i] = static_cast<float>(0.25 * std::sin(step * i));
    return test::WriteSampleFile(folder, name, left, right);
}

/// Sixteen files in a folder of their own, "Sample 00.wav" to "Sample 15.wav".
std::vector<std::string> WriteSamples(const test::TTempFolder& folder)
{
    std::vector<std::string> files;
    for (int i = 0; i < PadCount; ++i)
        files.push_back(
            WriteSample(folder, "Samples/Sample " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".wav", i));
    return files;
}

/// A state whose pads each play one of the files, the first pad the file at `first`.
platform::TBytes StateOf(std::span<const std::string> files, int first)
{
    test::TState state;
    for (int pad = 0; pad < PadCount; ++pad)
        state.SetLayer(pad, 0, files[(first + pad) % files.size()]);
    return state.Bytes();
}

struct TCallTimes {
    /// In order, the shortest first.
    std::vector<double> Seconds;
    int BlocksHeard = 0;

    double Worst() const { return Seconds.back(); }
    double Percentile999() const
    {
        const auto rank = static_cast<std::size_t>(std::ceil(0.999 * static_cast<double>(Seconds.size())));
        return Seconds[std::max<std::size_t>(rank, 1) - 1];
    }
};

/// Plays a phase at the pace of real time, a note every fourth block on the pads in turn, and times each call.
TCallTimes PlayTimed(TBlockHost& host)
{
    const auto period = std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(BlockSeconds));
    TCallTimes times;
    times.Seconds.resize(BlocksPerPhase);
    const TClock::time_point start = TClock::now();
    for (int block = 0; block < BlocksPerPhase; ++block) {
        const auto note = block % 4 == 0 ? std::optional(FirstNote + block / 4 % PadCount) : std::nullopt;
        const TClock::time_point before = TClock::now();
        host.ProcessBlock(note);
        const TClock::time_point after = TClock::now();
        times.Seconds[block] = std::chrono::duration<double>(after - before).count();
        times.BlocksHeard += host.Heard() ? 1 : 0;
        std::this_thread::sleep_until(start + (block + 1) * period);
    }
    std::ranges::sort(times.Seconds);
    return times;
}

/// Answers whether to go on.
bool WaitUnlessStopped(const std::stop_token& stop, TClock::time_point until)
{
    while (!stop.stop_requested() && TClock::now() < until)
        std::this_thread::sleep_for(1ms);
    return !stop.stop_requested();
}

struct TFigures {
    double WorstAloneMilliseconds;
    double WorstAgainstBlock;
    double WorstAgainstAlone;
    double PercentileAgainstBlock;
};

/// Plays alone, then while `work` runs on another thread until it is told to stop. A phase in which the pads were
/// mostly silent, or a work that failed, gives no figures.
TFigures Measure(const char* name, TBlockHost& host, const std::function<bool(const std::stop_token&)>& work)
{
    for (int block = 0; block < PadCount * 4; ++block)
        host.ProcessBlock(block % 4 == 0 ? std::optional(FirstNote + block / 4) : std::nullopt);
    const TCallTimes alone = PlayTimed(host);
    bool worked = false;
    TCallTimes busy;
    {
        const std::jthread worker([&](const std::stop_token& stop) { worked = work(stop); });
        busy = PlayTimed(host);
    }
    if (!worked || std::min(alone.BlocksHeard, busy.BlocksHeard) < BlocksPerPhase * 9 / 10) {
        std::fprintf(stderr, "%s: the work failed, or the pads were silent in %d and %d of %d blocks.\n", name,
                     BlocksPerPhase - alone.BlocksHeard, BlocksPerPhase - busy.BlocksHeard, BlocksPerPhase);
        return {NAN, NAN, NAN, NAN};
    }
    return {1e3 * alone.Worst(), busy.Worst() / BlockSeconds, busy.Worst() / alone.Worst(),
            busy.Percentile999() / BlockSeconds};
}

/// (a) The built module, while another thread restores a state of 16 pads of 8-second samples every 300 ms.
TFigures MeasureRestoring()
{
    test::TInstalledModule installed;
    const std::vector<std::string> files = WriteSamples(installed.Folder);
    const platform::TBytes states[] = {StateOf(files, 0), StateOf(files, 1)};
    const auto entry = reinterpret_cast<TBlockHost::TEntry>(installed.Module().FindEntry("VSTPluginMain"));
    TBlockHost host(entry);
    if (!host.SetChunk(states[0]))
        return {NAN, NAN, NAN, NAN};
    return Measure("Restoring", host, [&](const std::stop_token& stop) {
        TClock::time_point next = TClock::now();
        for (int round = 1;; ++round) {
            if (!host.SetChunk(states[round % 2]))
                return false;
            if (!WaitUnlessStopped(stop, next += 300ms))
                return true;
        }
    });
}

/// An instance made in this process, so that its instrument can be reached as its editor reaches it, while the host
/// reaches it through its entries.
struct TInProcess {
    const test::TScopedGlobals Globals;
    const std::vector<std::string> Files = WriteSamples(Globals.Folder);
    TBlockHost Host{plugin::CreateEffect};
    instrument::TMasterEffect& Instrument =
        static_cast<plugin::APlugin&>(*platform::AudioEffect::Of(&Host.Effect())).MasterEffect();
};

/// (b) While another thread loads samples into the playing pads through the editor's operations, ten times a second.
TFigures MeasureLoading()
{
    TInProcess instance;
    if (!instance.Host.SetChunk(StateOf(instance.Files, 0)))
        return {NAN, NAN, NAN, NAN};
    instrument::TMasterEffect& instrument = instance.Instrument;
    const std::function<void(int, int)> loads[] = {
        [&](int pad, int round) { instrument.ReplaceSample(pad, 0, instance.Files[round % PadCount]); },
        [&](int pad, int) { instrument.LoadNextSample(pad, 0); },
        [&](int pad, int round) { instrument.LoadSample(pad, instance.Files[round % PadCount]); },
        [&](int pad, int) { instrument.LoadPrevSample(pad, 0); },
    };
    return Measure("Loading", instance.Host, [&](const std::stop_token& stop) {
        TClock::time_point next = TClock::now();
        for (int round = 0;; ++round) {
            loads[round / PadCount % std::size(loads)](round % PadCount, round);
            if (!WaitUnlessStopped(stop, next += 100ms))
                return true;
        }
    });
}

/// (c) While another thread edits the playing pads and their layers, and automates the host's parameters, a thousand
/// times a second each.
TFigures MeasureEditing()
{
    TInProcess instance;
    if (!instance.Host.SetChunk(StateOf(instance.Files, 0)))
        return {NAN, NAN, NAN, NAN};
    instrument::TMasterEffect& instrument = instance.Instrument;
    const auto level = [](int round) { return static_cast<float>(round % 10) / 10; };
    const std::function<void(int, int)> edits[] = {
        [&](int pad, int round) {
            instrument.SetKestuPar(pad, 0, instrument::pnSampleVolume, 0.5f + level(round) / 2);
        },
        [&](int pad, int round) { instrument.SetKestuPar(pad, 0, instrument::pnSampleDecay, level(round)); },
        [&](int pad, int round) { instrument.SetKestuPar(pad, -1, instrument::pnPadPitch, level(round)); },
        [&](int pad, int round) { instrument.SetPadVoiceMode(pad, round % 2 ? shared::vmMono : shared::vmPoly); },
        [&](int pad, int round) { instrument.SetLayerMode(pad, round % 2 ? shared::lmRoundRobin : shared::lmSingle); },
        [&](int pad, int round) {
            instrument.SetVelocityRange(pad, 0, {0, 0.5f + level(round) / 2});
        },
        [&](int pad, int round) { instrument.SetLayerAmpEnvIsOn(pad, 0, round % 2 == 0); },
        [&](int pad, int round) { instrument.SetLoopStart(pad, 0, round % 100); },
        [&](int pad, int round) { instrument.SetPadFxType(pad, round % 2 ? "Lp" : "None"); },
        [&](int pad, int round) { instrument.SetLayerIsSampleReversed(pad, 0, round % 2 == 1); },
    };
    const int parameters = instance.Host.Effect().NumParams;
    return Measure("Editing", instance.Host, [&](const std::stop_token& stop) {
        TClock::time_point next = TClock::now();
        for (int round = 0;; ++round) {
            edits[round % std::size(edits)](round % PadCount, round / PadCount);
            instance.Host.SetParameter(round % parameters, level(round));
            if (!WaitUnlessStopped(stop, next += 1ms))
                return true;
        }
    });
}

/// Each scenario is measured once, for all its rows.
const TFigures& Measured(TFigures (*measure)())
{
    static std::map<TFigures (*)(), TFigures> figures;
    const auto found = figures.find(measure);
    return found != figures.end() ? found->second : figures.emplace(measure, measure()).first->second;
}

TFigure Row(const char* title, TFigures (*measure)(), double TFigures::*figure, TTarget target = {})
{
    return {title, [=] { return Measured(measure).*figure; }, target};
}

const TFigure RealTimeFigures[] = {
    Row("Real time, restoring 16 pads of 8 s: worst call alone, ms", MeasureRestoring,
        &TFigures::WorstAloneMilliseconds),
    Row("Real time, restoring 16 pads of 8 s: worst call, against the block", MeasureRestoring,
        &TFigures::WorstAgainstBlock, AtMost(1)),
    Row("Real time, restoring 16 pads of 8 s: worst call, against it alone", MeasureRestoring,
        &TFigures::WorstAgainstAlone, AtMost(3)),
    Row("Real time, restoring 16 pads of 8 s: 99.9th percentile, against the block", MeasureRestoring,
        &TFigures::PercentileAgainstBlock, AtMost(1)),
    Row("Real time, loading into playing pads: worst call alone, ms", MeasureLoading,
        &TFigures::WorstAloneMilliseconds),
    Row("Real time, loading into playing pads: worst call, against the block", MeasureLoading,
        &TFigures::WorstAgainstBlock, AtMost(1)),
    Row("Real time, loading into playing pads: worst call, against it alone", MeasureLoading,
        &TFigures::WorstAgainstAlone, AtMost(3)),
    Row("Real time, loading into playing pads: 99.9th percentile, against the block", MeasureLoading,
        &TFigures::PercentileAgainstBlock, AtMost(1)),
    Row("Real time, editing and automating: worst call alone, ms", MeasureEditing, &TFigures::WorstAloneMilliseconds),
    Row("Real time, editing and automating: worst call, against the block", MeasureEditing,
        &TFigures::WorstAgainstBlock, AtMost(1)),
    Row("Real time, editing and automating: worst call, against it alone", MeasureEditing, &TFigures::WorstAgainstAlone,
        AtMost(3)),
    Row("Real time, editing and automating: 99.9th percentile, against the block", MeasureEditing,
        &TFigures::PercentileAgainstBlock, AtMost(1)),
};

} // namespace
} // namespace kestu::bench
