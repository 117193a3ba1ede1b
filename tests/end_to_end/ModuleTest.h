#pragma once

#include "support/InstalledModule.h"

#include <gmock/gmock.h>

#include <cmath>
#include <future>

namespace kestu::test {

using host::NoteOn;
using host::TChannels;
using host::THostCall;
using host::THostProfile;
using host::TInstance;
using host::TMidiMessage;
using platform::TEffectRequest;
using platform::THostRequest;
using THostAnswer = std::optional<std::intptr_t>;

/// Pad 0 answers this note, pad 1 the next, and so on.
inline constexpr int FirstNote = 36;
/// The part of a centred layer that reaches each side.
inline const float CentreGain = std::sqrt(0.5f);

enum TPadParameter { ppPitch, ppVolume, ppBalance, ppVelToAmp };

constexpr int ParameterIndex(int pad, TPadParameter parameter)
{
    return 3 + 14 * pad + parameter;
}

constexpr TMidiMessage Controller(int frame, std::uint8_t number, std::uint8_t value)
{
    return {frame, {0xB0, number, value}};
}

/// Restores a state from a thread that the module may not ask questions on: a missing sample opens no dialog.
inline bool SetChunkUnattended(TInstance& instance, platform::TByteSpan chunk)
{
    return std::async(std::launch::async, [&] { return instance.SetChunk(chunk); }).get();
}

/// Plays through the built module. Its samples make the output easy to read: a pad that holds a steady level shows
/// its gain, and one that holds a ramp shows its speed.
class TModuleTest : public testing::Test {
protected:
    static constexpr int SampleFrames = 20000;

    /// Gives a pad a sample that is heard as `level` on each side.
    void SetSteadyPad(int pad, float level) { SetPad(pad, std::vector<float>(SampleFrames, level / CentreGain)); }

    void SetRampPad(int pad)
    {
        std::vector<float> ramp(SampleFrames);
        for (int i = 0; i < SampleFrames; ++i)
            ramp[i] = static_cast<float>(i) / SampleFrames;
        SetPad(pad, ramp);
    }

    /// How many frames of a ramp pad's sample pass in one frame of the output, at the end of a sound that began at 0.
    static float SpeedOf(const TChannels& sound)
    {
        return sound[0].back() / CentreGain * SampleFrames / static_cast<float>(sound[0].size() - 1);
    }

    /// An instance that holds `State`.
    std::unique_ptr<TInstance> Open(THostProfile profile = {})
    {
        auto instance = std::make_unique<TInstance>(Installed.Module(), std::move(profile));
        EXPECT_TRUE(SetChunkUnattended(*instance, State.Bytes()));
        return instance;
    }

    /// Silences what still sounds, and plays the messages.
    static TChannels Play(TInstance& instance, const std::vector<TMidiMessage>& messages, int frames = 1000)
    {
        instance.ProcessBlock(1, std::array{Controller(0, 120, 0)});
        return instance.Render(frames, messages);
    }

    static float LevelAfter(TInstance& instance, const std::vector<TMidiMessage>& messages)
    {
        return Play(instance, messages)[0].back();
    }

    static testing::Matcher<float> Near(float value) { return testing::FloatNear(value, 1e-5f); }

    TInstalledModule Installed;
    TState State;

private:
    void SetPad(int pad, const std::vector<float>& values)
    {
        State.SetLayer(pad, 0, Installed.WriteSample("Samples/Pad " + std::to_string(pad) + ".wav", values));
    }
};

} // namespace kestu::test
