// Restores every input as a host's project, and plays what comes of it.

#include "instrument/MasterEffect.h"
#include "support/ScopedGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace kestu;
using instrument::TMasterEffect;

// The length of each block the effect has to render, which is also the distance between two
// channels in the buffer of PlayBlock.
constexpr int BlockFrames = 96;

void Require(bool condition)
{
    // abort() ends the process whatever the build type, where assert would vanish under NDEBUG,
    // and the fuzzer then keeps the input as a crash.
    if (!condition)
        std::abort();
}

/// A host that announces whatever it is asked to, so that the state decides the number of outputs.
void AcceptOutputChanges()
{
    shared::GetGlobals().HostProperties.HostName = "REAPER";
}

void PlayBlock(TMasterEffect& effect)
{
    // The channels lie one after another in a single buffer. With 4 outputs it has 384 floats, and
    // the pointers go to 0, 96, 192 and 288.
    std::vector<float> frames(static_cast<std::size_t>(effect.NumOutputs()) * BlockFrames);
    std::vector<float*> outs;
    for (std::size_t start = 0; start < frames.size(); start += BlockFrames)
        outs.push_back(&frames[start]);
    effect.ProcessAudioBlock(outs, BlockFrames);
    effect.ProcessBlockEnd();
    Require(std::all_of(frames.begin(), frames.end(), [](float value) { return std::isfinite(value); }));
}

void Play(TMasterEffect& effect)
{
    // A hard and then a soft stroke on each pad. The same number also serves as the controller
    // value below.
    for (const int velocity : {127, 30}) {
        for (const engine::TDrumPad& pad : effect.Pads()) {
            const shared::TPadRegion region = pad.Region();
            effect.Trigger(region.Channel & instrument::MidiChannelMask, region.HighNote, velocity);
        }
        PlayBlock(effect);
        for (const instrument::TKestuMidiPar& binding : instrument::SharedMidiMap().Items())
            effect.MidiManager().ProcessMidi(binding.MidiCC, velocity);
        effect.ReleasePad(0);
        PlayBlock(effect);
    }
    for (int index = 0; index < instrument::HostParameterCount; ++index) {
        const float value = effect.getParameter(index);
        // NaN fails both comparisons, so it aborts as well.
        Require(value >= 0 && value <= 1);
        effect.GetParDisplay(index);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TScopedGlobals globals;
    AcceptOutputChanges();

    TMasterEffect effect({48000});
    // A refused chunk is a valid outcome and ends the run quietly; the checks below hold only for
    // an accepted one.
    if (effect.SetChunk({data, size})) {
        Require(instrument::TOutputLayout::IsValidCount(effect.NumOutputs()) && !effect.ExtraInfo().IsKestuBusy());
        Play(effect);
    }
    return 0;
}
