/*
 * Helpers for tests that load and save kits: they hit a note, render it through all outputs and
 * reduce the sound to a left and a right level. TKitFixture adds fresh globals, a temporary folder
 * and an effect to work on.
 */
#pragma once

#include "instrument/MasterEffect.h"
#include "shared/FileUtils.h"
#include "support/KitFixtures.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

namespace kestu::instrument::kit_test {

using namespace test;
using namespace testing;

/// What one hit makes of all the outputs, channel after channel.
inline std::vector<float> RenderHit(TMasterEffect& effect, int note, int velocity = 127, int frames = 4096)
{
    // One run of memory, channel after channel: frame f of channel c lies at c * frames + f.
    std::vector<float> sound(static_cast<std::size_t>(effect.NumOutputs() * frames));
    std::vector<float*> outs;
    for (int channel = 0; channel < effect.NumOutputs(); ++channel)
        outs.push_back(sound.data() + channel * frames);
    effect.Trigger(0, note, velocity);
    effect.ProcessAudioBlock(outs, frames);
    // Tests call this in a row and expect each hit by itself, so playing is stopped after the
    // block.
    effect.SetPlayState(psHostStopped);
    return sound;
}

/// The levels, left and right, at which a hit plays a SteadyWave. A centred layer at volume 1 gives the wave's own.
inline std::array<float, 2> SteadyLevels(TMasterEffect& effect, int note, int velocity = 127)
{
    constexpr int frames = 500;
    const auto sound = RenderHit(effect, note, velocity, frames);
    // Reads frame 499 of each channel, at 499 and 999. The factor takes out the centre pan, so a
    // layer panned to one side can read higher than its wave.
    return {sound[frames - 1] * std::sqrt(2.0f), sound[2 * frames - 1] * std::sqrt(2.0f)};
}

inline auto AreLevels(float left, float right)
{
    return ElementsAre(FloatNear(left, 1e-3f), FloatNear(right, 1e-3f));
}

inline auto RaisesMessage(const std::string& message)
{
    // Needs a callable, as the matcher makes the call itself. The whole text must agree.
    return ThrowsMessage<std::runtime_error>(StrEq(message));
}

class TKitFixture : public Test {
protected:
    TKitFixture() { shared::GetGlobals().Options.NormaliseSamples = false; }

    std::string WriteWave(std::string_view name, float level) const { return Folder.Write(name, SteadyWave(level)); }

    std::vector<std::string> FilesIn(std::string_view name) const { return shared::ListFiles(Folder / name, "*"); }

    void MoveFolder(std::string_view from, std::string_view to) const
    {
        std::filesystem::rename(Folder / from, Folder / to);
    }

    static std::string SampleFileOf(const TMasterEffect& effect, int pad, int layer = 0)
    {
        return effect.Pads()[pad].LayerManager().GetSampleClass(layer)->Filename();
    }

    // Declared first, so the globals are set up before the effect and outlive it.
    const TScopedGlobals Globals;
    const TTempFolder Folder;
    TMasterEffect Effect;
};

} // namespace kestu::instrument::kit_test
