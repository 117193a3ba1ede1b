#include "Ratio.h"
#include "instrument/MasterEffect.h"
#include "plugin/Entry.h"
#include "plugin/Plugin.h"
#include "support/BlockHost.h"
#include "support/InstalledModule.h"
#include "support/ScopedGlobals.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
/// Each phase, alone and then beside the other thread's work, plays this long at the pace of real time: long enough
/// for the 99.9th percentile to lie below the few worst calls, which one preemption can make.
constexpr int BlocksPerPhase = static_cast<int>(6 / BlockSeconds);
/// As high as a host's audio thread is commonly given, above the system's own interrupt threads.
constexpr int AudioPriority = 70;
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

/// Where the system permits it, the calling thread plays under the real-time policy, as a host's audio thread does;
/// elsewhere it plays as it was.
class TAudioThreadPriority {
public:
    TAudioThreadPriority()
    {
        const sched_param priority{.sched_priority = AudioPriority};
        fIsRealTime = pthread_getschedparam(pthread_self(), &fPolicy, &fPriority) == 0 &&
                      pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
    }
    TAudioThreadPriority(const TAudioThreadPriority&) = delete;
    TAudioThreadPriority& operator=(const TAudioThreadPriority&) = delete;
    ~TAudioThreadPriority()
    {
        if (fIsRealTime)
            pthread_setschedparam(pthread_self(), fPolicy, &fPriority);
    }

    bool IsRealTime() const { return fIsRealTime; }

private:
    int fPolicy = SCHED_OTHER;
    sched_param fPriority{};
    bool fIsRealTime = false;
};

/// Whether the rows play at real-time priority: asked of a thread of its own, so that the process keeps its own.
bool PlaysInRealTime()
{
    bool isRealTime = false;
    std::thread([&] { isRealTime = TAudioThreadPriority().IsRealTime(); }).join();
    return isRealTime;
}

const std::string Priority = PlaysInRealTime() ? " (FIFO)" : " (normal priority)";

[[noreturn]] void Spin()
{
    volatile unsigned turns = 0;
    while (true)
        turns = turns + 1;
}

/// A process that only spins, on each of the machine's cores, for as long as it lasts.
class TBusyMachine {
public:
    TBusyMachine()
    {
        std::fflush(nullptr);
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
        fSpinners.reserve(cores);
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t child = fork();
            if (child == 0)
                Spin();
            if (child > 0)
                fSpinners.push_back(child);
        }
    }
    TBusyMachine(const TBusyMachine&) = delete;
    TBusyMachine& operator=(const TBusyMachine&) = delete;
    ~TBusyMachine()
    {
        for (const pid_t spinner : fSpinners)
            kill(spinner, SIGKILL);
        for (const pid_t spinner : fSpinners)
            waitpid(spinner, nullptr, 0);
    }

private:
    std::vector<pid_t> fSpinners;
};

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
    /// Each such call is a dropout.
    double CallsOverTheBlock() const
    {
        return static_cast<double>(Seconds.end() - std::ranges::upper_bound(Seconds, BlockSeconds));
    }
};

/// Plays a phase at the pace of real time, a note every fourth block on the pads in turn, and times each call. Where
/// the system permits it, it plays at real-time priority; threads that it starts would inherit that, so the other
/// thread is started before.
TCallTimes PlayTimed(TBlockHost& host)
{
    const TAudioThreadPriority priority;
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
    double PercentileAgainstBlock;
    double CallsOverTheBlock;
};

constexpr TFigures NoFigures{NAN, NAN, NAN};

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
        return NoFigures;
    }
    return {1e3 * alone.Worst(), busy.Percentile999() / BlockSeconds, busy.CallsOverTheBlock()};
}

/// (a) The built module, while another thread restores a state of 16 pads of 8-second samples every 300 ms; (d) the
/// same on a machine whose every core is kept busy meanwhile.
TFigures MeasureRestoring(bool onBusyMachine)
{
    test::TInstalledModule installed;
    const std::vector<std::string> files = WriteSamples(installed.Folder);
    const platform::TBytes states[] = {StateOf(files, 0), StateOf(files, 1)};
    const auto entry = reinterpret_cast<TBlockHost::TEntry>(installed.Module().FindEntry("VSTPluginMain"));
    TBlockHost host(entry);
    if (!host.SetChunk(states[0]))
        return NoFigures;
    std::optional<TBusyMachine> busy;
    if (onBusyMachine)
        busy.emplace();
    return Measure(onBusyMachine ? "Restoring on a busy machine" : "Restoring", host, [&](const std::stop_token& stop) {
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
        return NoFigures;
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
        return NoFigures;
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

TFigures MeasureRestoringQuietly()
{
    return MeasureRestoring(false);
}

TFigures MeasureRestoringOnBusyMachine()
{
    return MeasureRestoring(true);
}

/// Each scenario is measured once, for all its rows.
const TFigures& Measured(TFigures (*measure)())
{
    static std::map<TFigures (*)(), TFigures> figures;
    const auto found = figures.find(measure);
    return found != figures.end() ? found->second : figures.emplace(measure, measure()).first->second;
}

TFigure Row(const std::string& title, TFigures (*measure)(), double TFigures::*figure, TTarget target = {})
{
    return {"Real time" + Priority + ", " + title, [=] { return Measured(measure).*figure; }, target};
}

// A sound build keeps every call well inside its block, even beside a restore on a busy machine. One whose audio
// thread waits for a lock that another thread holds misses there: that thread may lose its core for milliseconds.
const std::string CallsOverTheBlock = ": calls over the block, of " + std::to_string(BlocksPerPhase);
constexpr auto Percentile = ": 99.9th percentile against the block";
constexpr auto WorstAlone = ": worst call alone, ms";
const TFigure RealTimeFigures[] = {
    Row("restoring" + std::string(WorstAlone), MeasureRestoringQuietly, &TFigures::WorstAloneMilliseconds),
    Row("restoring" + std::string(Percentile), MeasureRestoringQuietly, &TFigures::PercentileAgainstBlock, AtMost(0.5)),
    Row("restoring" + CallsOverTheBlock, MeasureRestoringQuietly, &TFigures::CallsOverTheBlock, AtMost(0)),
    Row("loading into playing pads" + std::string(WorstAlone), MeasureLoading, &TFigures::WorstAloneMilliseconds),
    Row("loading into playing pads" + std::string(Percentile), MeasureLoading, &TFigures::PercentileAgainstBlock,
        AtMost(0.5)),
    Row("loading into playing pads" + CallsOverTheBlock, MeasureLoading, &TFigures::CallsOverTheBlock, AtMost(0)),
    Row("editing and automating" + std::string(WorstAlone), MeasureEditing, &TFigures::WorstAloneMilliseconds),
    Row("editing and automating" + std::string(Percentile), MeasureEditing, &TFigures::PercentileAgainstBlock,
        AtMost(0.5)),
    Row("editing and automating" + CallsOverTheBlock, MeasureEditing, &TFigures::CallsOverTheBlock, AtMost(0)),
    Row("busy machine, restoring" + std::string(WorstAlone), MeasureRestoringOnBusyMachine,
        &TFigures::WorstAloneMilliseconds),
    Row("busy machine, restoring" + std::string(Percentile), MeasureRestoringOnBusyMachine,
        &TFigures::PercentileAgainstBlock, AtMost(0.5)),
    Row("busy machine, restoring" + CallsOverTheBlock, MeasureRestoringOnBusyMachine, &TFigures::CallsOverTheBlock,
        AtMost(0)),
};

} // namespace
} // namespace kestu::bench
