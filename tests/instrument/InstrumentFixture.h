#pragma once

#include "instrument/MasterEffect.h"
#include "instrument/RecordingHost.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <cmath>

namespace kestu::test {

/// An instance at 44100 Hz with its host, in fresh settings that leave samples at their own level.
///
/// Its samples hold one constant level, so what an output carries tells which pads are sounding.
class TInstrumentFixture : public testing::Test {
protected:
    /// Long enough for a choked or released voice to fade out.
    static constexpr int BlockFrames = 256;
    /// What the mixer has not written.
    static constexpr float Untouched = 99;
    static constexpr float Tolerance = 1e-4f;

    TInstrumentFixture()
    {
        Options.NormaliseSamples = false;
        instrument::SharedMidiMap().Clear();
    }

    /// Writes a mono file inside the temporary folder and answers its path.
    std::string WriteSample(std::string_view name, float level, int frames = 8000) const
    {
        audio::TAbSampleClass sample;
        sample.Init(1, frames, audio::StandardSampleRate, 32);
        std::ranges::fill(sample.MutableLeftBuffer(), level);
        const std::string path = Globals.Folder / name;
        platform::ForceDirectories(platform::ExtractFileDir(path));
        EXPECT_TRUE(sample.SaveSample(path));
        return path;
    }

    /// Adds a layer from a new file, "Sound 1.wav" and so on, and answers its path.
    std::string AddLayer(int pad, float level = 0.5f)
    {
        std::string path = WriteSample("Sound " + std::to_string(++fFileCount) + ".wav", level);
        Effect.LoadSample(pad, path);
        return path;
    }

    void Midi(int status, int data1, int data2)
    {
        platform::VstMidiEvent event;
        event.MidiData = {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                          static_cast<std::uint8_t>(data2), 0};
        Effect.ProcessMidiEvent(event);
    }

    /// By the default note map.
    void Hit(int pad, int velocity = 127) { Midi(instrument::msNoteOn, 36 + pad, velocity); }

    /// Plays a block and answers the last frame of each channel, with the centre pan's 3 dB taken back out.
    static std::vector<float> Outputs(instrument::TMasterEffect& effect, std::size_t channels)
    {
        std::vector<std::vector<float>> buffers(channels, std::vector<float>(BlockFrames, Untouched));
        std::vector<float*> outs;
        for (auto& buffer : buffers)
            outs.push_back(buffer.data());
        effect.ProcessAudioBlock(outs, BlockFrames);
        effect.ProcessBlockEnd();

        std::vector<float> levels;
        for (const auto& buffer : buffers)
            levels.push_back(buffer.back() == Untouched ? Untouched : buffer.back() * std::sqrt(2.0f));
        return levels;
    }

    /// The sum of the levels that sound on the first channel after a block.
    float Heard() { return Outputs(Effect, 2)[0]; }

    std::vector<int> PadsWith(bool (engine::TDrumPad::*property)() const) const
    {
        std::vector<int> pads;
        for (int i = 0; i < shared::PadCount; ++i)
            if ((Effect.Pads()[i].*property)())
                pads.push_back(i);
        return pads;
    }

    /// The pads that were hit since the last time.
    std::vector<int> TakeHits()
    {
        std::vector<int> pads = PadsWith(&engine::TDrumPad::HasBeenTriggered);
        for (engine::TDrumPad& pad : Effect.MutablePads())
            pad.SetHasBeenTriggered(false);
        return pads;
    }

    /// The level of each layer's sample.
    static std::vector<float> LayerLevels(const engine::TDrumPad& pad)
    {
        std::vector<float> levels;
        for (int i = 0; i < pad.LayerManager().SampleCount(); ++i)
            levels.push_back(pad.LayerManager().GetSampleClass(i)->GetSampleValue(0, 100));
        return levels;
    }

    std::vector<float> LayerLevels(int pad) const { return LayerLevels(Effect.Pads()[pad]); }

    TScopedGlobals Globals;
    shared::TKestuOptions& Options = shared::GetGlobals().Options;
    instrument::TMasterEffect Effect;
    TRecordingHost Host{Effect};

private:
    int fFileCount = 0;
};

} // namespace kestu::test
