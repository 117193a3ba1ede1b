// Drives an instance through loads, replacements, output changes, restores, blocks, suspends and resumes, in the
// order that the input chooses, and checks that what was asked lands whole and in order.

#include "instrument/MasterEffect.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace kestu;
using instrument::TMasterEffect;

constexpr int BlockFrames = 64;
constexpr int FileCount = 4;
constexpr int UsedPads = 3;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Holds one instrument for all inputs, with the sample files it may load and the state to which
// each run returns it.
class TTrial {
public:
    TTrial()
    {
        for (int i = 0; i < FileCount; ++i)
            fFiles.push_back(fFolder.Write("Samples/" + std::to_string(i) + ".wav",
                                           test::SteadyWave(0.1f * static_cast<float>(i + 1), 200)));
        fEffect.SetBlockSize(BlockFrames);
        // Saved once, before any input has touched the instrument.
        fFirstState = fEffect.GetChunk();
    }

    void Run(const std::uint8_t* data, std::size_t size)
    {
        // Every host is told of output changes in its own way; the first byte picks one.
        const char* hosts[] = {"Any", "REAPER", "Podium", "Cakewalk"};
        shared::GetGlobals().HostProperties.HostName = size > 0 ? hosts[data[0] % 4] : "Any";
        // Requests left over from the previous input land here, before the first state is restored
        // over them.
        fEffect.Suspend();
        Require(fEffect.SetChunk(fFirstState));
        platform::TBytes saved = fFirstState;

        // After the host byte come pairs of an operation and its value. A last byte without a
        // partner is ignored: of 4 bytes, the fourth is unused.
        for (std::size_t i = 1; i + 1 < size; i += 2) {
            const int value = data[i + 1];
            const int pad = value % UsedPads;
            // One value picks both pad and file: 200 gives pad 200 % 3 = 2 and file 66 % 4 = 2.
            // For a replacement it also gives the layer, 200 / 64 = 3.
            const std::string& file = fFiles[static_cast<std::size_t>(value / UsedPads % FileCount)];
            switch (data[i] % 12) {
            case 0: fEffect.Resume(); break;
            case 1: fEffect.Suspend(); break;
            case 2: fEffect.LoadSample(pad, file); break;
            case 3: fEffect.ReplaceSample(pad, value / 64, file); break;
            // Yields the even counts from 2 to 32.
            case 4: fEffect.ChangeNumOutputs(2 + 2 * (value % 16)); break;
            // Until operation 7 has saved a newer state, this restores the first one.
            case 5: Require(fEffect.SetChunk(saved)); break;
            case 6: PlayBlock(value); break;
            case 7: saved = fEffect.GetChunk(); break;
            case 8: value % 2 == 0 ? fEffect.LoadNextSample(pad, 0) : fEffect.LoadPrevSample(pad, 0); break;
            case 9: fEffect.PollRequests(); break;
            case 10: fEffect.ResetPad(pad); break;
            default: fEffect.LoadSamples(pad, fFiles); break;
            }
            // Checked after every operation, so the count has to be valid even while a change
            // still waits.
            Require(instrument::TOutputLayout::IsValidCount(fEffect.NumOutputs()));
        }

        // Whatever waited lands at a suspend, and a state saved then comes back as it was.
        fEffect.Suspend();
        for (const engine::TDrumPad& pad : fEffect.Pads())
            Require(pad.LayerManager().SampleCount() <= shared::MaxLayers);
        // Saving, restoring and saving again must give identical bytes, not merely an equivalent
        // state.
        const platform::TBytes last = fEffect.GetChunk();
        Require(fEffect.SetChunk(last));
        Require(fEffect.GetChunk() == last);
    }

private:
    void PlayBlock(int note)
    {
        // Notes stay within 36 to 38 and velocities within 1 to 127, so the velocity is never 0: a
        // value of 200 gives note 38 at velocity 74.
        fEffect.Trigger(0, 36 + note % UsedPads, 1 + note % 127);
        // There is room for the largest output count, whatever the current one is. The buffer
        // starts at zero, so outputs that are not written pass the check below.
        std::vector<float> frames(static_cast<std::size_t>(instrument::MaxOutputCount) * BlockFrames);
        std::vector<float*> outs;
        for (std::size_t start = 0; start < frames.size(); start += BlockFrames)
            outs.push_back(&frames[start]);
        fEffect.ProcessAudioBlock(outs, BlockFrames);
        fEffect.ProcessBlockEnd();
        for (const float value : frames)
            Require(std::isfinite(value));
    }

    const test::TScopedGlobals fGlobals;
    const test::TTempFolder fFolder;
    std::vector<std::string> fFiles;
    TMasterEffect fEffect;
    platform::TBytes fFirstState;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first call and kept, so the files are written once and Run has to restore the
    // state itself.
    static TTrial trial;
    trial.Run(data, size);
    return 0;
}
