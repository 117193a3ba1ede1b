#pragma once

#include "engine/DrumPad.h"
#include "engine/PitchStepTable.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <random>

namespace kestu::engine {

using TSignal = std::vector<float>;

struct TStereo {
    explicit TStereo(std::size_t frames = 0) : Left(frames), Right(frames) {}
    bool operator==(const TStereo&) const = default;

    TSignal Left;
    TSignal Right;
};

inline TStereo Noise(std::size_t frames)
{
    std::minstd_rand random(static_cast<unsigned>(frames));
    TStereo noise(frames);
    for (TSignal* channel : {&noise.Left, &noise.Right})
        for (float& value : *channel)
            value = static_cast<float>(random() % 16001) / 10000 - 0.8f;
    return noise;
}

inline TStereo Level(float value, std::size_t frames = 1000)
{
    TStereo level;
    level.Left = level.Right = TSignal(frames, value);
    return level;
}

inline std::unique_ptr<audio::TAbSampleClass> SampleOf(const TStereo& sound)
{
    auto sample = std::make_unique<audio::TAbSampleClass>();
    sample->Init(2, static_cast<int>(sound.Left.size()), 44100, 32);
    std::ranges::copy(sound.Left, sample->MutableLeftBuffer().begin());
    std::ranges::copy(sound.Right, sample->MutableRightBuffer().begin());
    return sample;
}

inline TStereo Play(TDrumPad& pad, std::size_t frames)
{
    TStereo out(frames);
    pad.Process(out.Left, out.Right);
    return out;
}

/// A reset pad at 44100 Hz, and settings under which new layers are not normalised.
class TPadTest : public testing::Test {
protected:
    TPadTest()
    {
        shared::GetGlobals().Options.NormaliseSamples = false;
        BuildPitchStepTable(44100);
        Pad.ResetParameters();
    }

    /// The layer is panned hard left, where it comes out at its own level.
    TLayerPar& AddLayer(const TStereo& sound)
    {
        EXPECT_TRUE(Layers.LoadFromSample(*SampleOf(sound), 0, static_cast<int>(sound.Left.size())));
        TLayerPar& par = *Layers.GetLayerPar(Layers.SampleCount() - 1);
        par.SetSamplePan(0);
        return par;
    }

    /// Layers of the levels 1, 2, 4 and so on: their sum tells which of them play.
    void AddNumberedLayers(int count)
    {
        for (int i = 0; i < count; ++i)
            AddLayer(Level(static_cast<float>(1 << i)));
    }

    /// The first frame of a hit on the silenced pad.
    float Hit(float velocity = 1)
    {
        Pad.Kill();
        Pad.Trigger(velocity, 0, false);
        return NextFrame();
    }

    float NextFrame() { return Play(Pad, 1).Left[0]; }

    /// The first value of each layer's sample.
    static TSignal LevelsOf(const TLayerManager& layers)
    {
        TSignal levels;
        for (int i = 0; i < layers.SampleCount(); ++i)
            levels.push_back(layers.GetSampleClass(i)->GetSampleValue(0, 0));
        return levels;
    }

    std::string WriteWave(std::string_view name, const TStereo& sound) const
    {
        std::string path = Globals.Folder / name;
        EXPECT_TRUE(SampleOf(sound)->SaveSample(path));
        return path;
    }

    test::TScopedGlobals Globals;
    TDrumPad Pad{44100};
    TLayerManager& Layers = Pad.LayerManager();
};

} // namespace kestu::engine
