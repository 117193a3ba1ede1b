#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

/// The work on which voices are measured: 16 pads of 16 stereo voices, each pad with a long sample of its own.
/// Its yardsticks are the benchmarks "FluidSynthVoices/Pitched" and "FluidSynthVoices/Unity".
namespace kestu::bench {

struct TVoiceWork {
    static constexpr int Pads = 16;
    static constexpr int SampleFrames = 4 * 44100;
    static constexpr int BlockSize = 256;

    float HostRate;
    int Semitones;
    int VoicesPerPad = 16;
};

constexpr TVoiceWork PitchedWork{48000, 1};
constexpr TVoiceWork UnityWork{44100, 0};

/// One channel of a pad's sample.
inline std::vector<float> WorkSignal(int pad, int channel)
{
    std::vector<float> signal(TVoiceWork::SampleFrames);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.5f * std::sin(static_cast<float>(i) * 0.001f * static_cast<float>(20 + 2 * pad + channel));
    return signal;
}

/// Times a player that has Silence(), HitEveryPad(), RenderBlock() and IsSounding(), per stereo voice and frame.
template <typename TPlayer>
void MeasureVoices(benchmark::State& state, const TVoiceWork& work, TPlayer& player)
{
    // Hits lie apart, as in music, so that no two voices read the same memory at the same time.
    constexpr int BlocksBetweenHits = 12;
    constexpr int TimedBlocks = 400;
    for (auto _ : state) {
        state.PauseTiming();
        player.Silence();
        for (int block = 0; block < work.VoicesPerPad * BlocksBetweenHits; ++block) {
            if (block % BlocksBetweenHits == 0)
                player.HitEveryPad();
            player.RenderBlock();
        }
        state.ResumeTiming();
        for (int block = 0; block < TimedBlocks; ++block)
            player.RenderBlock();
    }
    if (!player.IsSounding())
        state.SkipWithError("The voices did not sound to the end.");
    state.SetItemsProcessed(state.iterations() * TimedBlocks * work.BlockSize * work.Pads * work.VoicesPerPad);
}

} // namespace kestu::bench
