/*
 * Measures the finished plug-in module through a small host: many voices at once, a silent block,
 * and the memory that an instance and a kit take. A player hands the module a project and MIDI
 * messages, so the voices can be compared with FluidSynth's on the same work. Memory is read from
 * the C library's heap counters before and after a step, which holds as long as nothing else
 * allocates in between.
 */
#include "Ratio.h"
#include "VoiceWork.h"
#include "support/InstalledModule.h"

#include <algorithm>
#include <malloc.h>

namespace kestu::bench {
namespace {

constexpr int UsualBlockSize = 512;

/// The engine's work as a project: every pad with a stereo sample of its own.
test::TState ProjectFor(const TVoiceWork& work, const test::TInstalledModule& installed)
{
    test::TState state;
    for (int pad = 0; pad < work.Pads; ++pad) {
        const std::string name = "Pad " + std::to_string(pad) + ".wav";
        // The layer refers to a sample file written into the installed module's place, so the
        // project is of use only while that installation exists.
        state.SetLayer(pad, 0, installed.WriteSample(name, WorkSignal(pad, 0), WorkSignal(pad, 1)));
        state.Set(pad, "Pitch", std::to_string(work.Semitones));
    }
    return state;
}

class TModulePlayer {
public:
    explicit TModulePlayer(const TVoiceWork& work)
        : fInstance(fInstalled.Module(), {.SampleRate = work.HostRate, .BlockSize = work.BlockSize})
    {
        fInstance.SetChunk(ProjectFor(work, fInstalled).Bytes());
    }

    // Control change 120 is MIDI's All Sound Off. Like the notes, it merely waits here and has no
    // effect until RenderBlock passes it on.
    void Silence() { fWaiting.push_back({0, {0xB0, 120, 0}}); }

    void HitEveryPad()
    {
        for (int pad = 0; pad < TVoiceWork::Pads; ++pad)
            fWaiting.push_back(host::NoteOn(0, 36 + pad, 100));
    }

    void RenderBlock()
    {
        fInstance.ProcessBlock(TVoiceWork::BlockSize, fWaiting);
        // Without this the same notes would be sent again with every block.
        fWaiting.clear();
    }

    // Looks at the last frame of the first output, so it is true only once a rendered block ends
    // in sound.
    bool IsSounding() { return fInstance.Outputs()[0].back() != 0; }

private:
    // The installation comes first because the instance is made from its module, and it is
    // destroyed last.
    test::TInstalledModule fInstalled;
    host::TInstance fInstance;
    std::vector<host::TMidiMessage> fWaiting;
};

void ModuleVoices(benchmark::State& state)
{
    TModulePlayer player(PitchedWork);
    MeasureVoices(state, PitchedWork, player);
}
BENCHMARK(ModuleVoices);

/// One block of 32 outputs: rendered by an instance that has nothing to play, or merely cleared.
void SilentBlock(benchmark::State& state, bool byModule)
{
    test::TInstalledModule installed("Kestu 16 Out");
    host::TInstance instance(installed.Module(), {.BlockSize = UsualBlockSize});
    // Clearing covers just the outputs that the effect reports, so that both sides deal with the
    // same channels.
    const auto outputs = std::span(instance.Outputs()).first(instance.Effect().NumOutputs);
    for (auto _ : state) {
        if (byModule)
            instance.ProcessBlock(UsualBlockSize);
        else
            for (std::vector<float>& channel : outputs)
                std::fill(channel.begin(), channel.end(), 0.0f);
        // Makes the compiler treat the buffers as read, so it cannot drop the clearing as useless.
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(SilentBlock, Module, true);
BENCHMARK_CAPTURE(SilentBlock, Clearing, false);

double HeapInUse()
{
    // Large blocks are mapped separately and are missing from uordblks, so hblkhd is added; sample
    // buffers may well be among them.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The figure includes the small host's own buffers, and what the module sets up for its first instance.
double MegabytesOfAnEmptyInstance()
{
    test::TInstalledModule installed;
    const host::TModule& module = installed.Module();
    // Read after the module is at hand and before the instance exists, so installing is not
    // counted.
    const double before = HeapInUse();
    host::TInstance instance(module, {.BlockSize = UsualBlockSize});
    instance.ProcessBlock(UsualBlockSize);
    return (HeapInUse() - before) / 1e6;
}

double MemoryAgainstSampleSize()
{
    test::TInstalledModule installed;
    const platform::TBytes project = ProjectFor(UnityWork, installed).Bytes();
    host::TInstance instance(installed.Module(), {.BlockSize = UsualBlockSize});
    // The project's bytes are already on the heap at this reading, so they do not weigh on the
    // difference.
    const double before = HeapInUse();
    instance.SetChunk(project);
    instance.ProcessBlock(UsualBlockSize, std::array{host::NoteOn(0, 36)});
    // Divides by two channels of four-byte floats for every frame of every pad. A result of 1
    // means the heap grew by just the samples; the limit of 1.1 leaves a tenth for the rest.
    return (HeapInUse() - before) / (2.0 * sizeof(float) * TVoiceWork::SampleFrames * TVoiceWork::Pads);
}

// The first row's FluidSynthVoices is registered in another source file, which works because names
// are looked up when the rows are measured.
const TRatio ModuleRatios[] = {
    {"Module: speed against FluidSynth, 256 voices a semitone up at 48 kHz", "FluidSynthVoices/Pitched", "ModuleVoices",
     AtLeast(6)},
    {"Module: cost of a silent block of 32 outputs against clearing them", "SilentBlock/Module", "SilentBlock/Clearing",
     AtMost(2)},
};

const TFigure ModuleFigures[] = {
    {"Module: an empty instance at a block size of 512, in MB", MegabytesOfAnEmptyInstance, AtMost(4)},
    {"Module: memory that a kit adds, against its samples as floats", MemoryAgainstSampleSize, AtMost(1.1)},
};

} // namespace
} // namespace kestu::bench
