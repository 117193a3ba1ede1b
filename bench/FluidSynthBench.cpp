/*
 * Gives FluidSynth the same signals and voice counts as the engine's benchmarks, to serve as the
 * other side of the speed ratios. The player loads each pad's two channels as separate mono
 * samples, starts voices on them directly without a sound font, and renders block by block through
 * the calls that MeasureVoices expects of a player.
 */
#include "VoiceWork.h"

#include <fluidsynth.h>

#include <array>
#include <memory>

namespace kestu::bench {
namespace {

/// Linear interpolation, no reverb or chorus, and two mono voices for each stereo one.
class TFluidPlayer {
public:
    explicit TFluidPlayer(const TVoiceWork& work) : fWork(work)
    {
        fluid_settings_setnum(fSettings.get(), "synth.sample-rate", work.HostRate);
        // The settings are complete before the synth is created from them. With a lower polyphony,
        // new voices would displace those still playing.
        fluid_settings_setint(fSettings.get(), "synth.polyphony", 2 * VoiceCount());
        fluid_settings_setint(fSettings.get(), "synth.reverb.active", 0);
        fluid_settings_setint(fSettings.get(), "synth.chorus.active", 0);
        fSynth.reset(new_fluid_synth(fSettings.get()));
        fluid_synth_set_interp_method(fSynth.get(), -1, FLUID_INTERP_LINEAR);
        // Even indices are left channels and odd ones right: samples 6 and 7 both belong to pad 3.
        for (int i = 0; i < 2 * work.Pads; ++i)
            AddSample(WorkSignal(i / 2, i % 2));
    }

    void Silence()
    {
        fluid_synth_all_sounds_off(fSynth.get(), -1);
        // The block rendered here lets the synth finish the voices that were just told to stop.
        RenderBlock();
    }

    void HitEveryPad()
    {
        for (std::size_t i = 0; i < fSamples.size(); ++i) {
            fluid_voice_t* voice =
                fluid_synth_alloc_voice(fSynth.get(), fSamples[i].get(), 0, RootKey + fWork.Semitones, 127);
            // The pan runs from -500, fully left, to 500, fully right, which puts the two mono
            // voices back together as a stereo pair.
            fluid_voice_gen_set(voice, GEN_PAN, i % 2 == 0 ? -500 : 500);
            fluid_synth_start_voice(fSynth.get(), voice);
        }
    }

    void RenderBlock()
    {
        fluid_synth_write_float(fSynth.get(), fWork.BlockSize, fLeft.data(), 0, 1, fRight.data(), 0, 1);
    }

    bool IsSounding() const
    {
        // An exact count also catches voices that ended early or were displaced. The sample looked
        // at is the first of the block rendered last.
        return fluid_synth_get_active_voice_count(fSynth.get()) == VoiceCount() && fLeft[0] != 0;
    }

private:
    static constexpr int RootKey = 60;

    template <typename T>
    using TOwned = std::unique_ptr<T, void (*)(T*)>;

    int VoiceCount() const { return 2 * fWork.Pads * fWork.VoicesPerPad; }

    void AddSample(const std::vector<float>& signal)
    {
        std::vector<short> words;
        // The cast cuts off the fraction, so 0.5 becomes 16383; values have to lie within -1 to 1
        // to fit a short.
        for (const float value : signal)
            words.push_back(static_cast<short>(value * 32767));
        fSamples.emplace_back(new_fluid_sample(), delete_fluid_sample);
        // The last argument has the synth library copy the data, as the local vector is gone when
        // this returns.
        fluid_sample_set_sound_data(fSamples.back().get(), words.data(), nullptr, fWork.SampleFrames, 44100, 1);
        fluid_sample_set_pitch(fSamples.back().get(), RootKey, 0);
    }

    TVoiceWork fWork;
    // Samples and settings are declared before the synth, so they are still there when it is
    // destroyed.
    std::vector<TOwned<fluid_sample_t>> fSamples;
    TOwned<fluid_settings_t> fSettings{new_fluid_settings(), delete_fluid_settings};
    TOwned<fluid_synth_t> fSynth{nullptr, delete_fluid_synth};
    std::array<float, TVoiceWork::BlockSize> fLeft{}, fRight{};
};

void FluidSynthVoices(benchmark::State& state, const TVoiceWork& work)
{
    TFluidPlayer player(work);
    MeasureVoices(state, work, player);
}
BENCHMARK_CAPTURE(FluidSynthVoices, Pitched, PitchedWork);
BENCHMARK_CAPTURE(FluidSynthVoices, Unity, UnityWork);

} // namespace
} // namespace kestu::bench
