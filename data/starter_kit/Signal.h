#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The few tools from which the starter kit's sounds are made. Times are seconds, frequencies hertz.
namespace kestu::starter_kit {

inline constexpr int SampleRate = 44100;

constexpr std::size_t FramesIn(double seconds)
{
    return static_cast<std::size_t>(seconds * SampleRate);
}

/// The same numbers from the same seed on every system, so that every build makes the same kit.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : fState(seed) {}
    double Between(double low, double high);

private:
    std::uint64_t fState;
};

/// One way in which a body rings. `RingTime` is the time in which it falls by 60 dB.
struct TMode {
    double Frequency;
    double Level;
    double RingTime;
};

/// A struck skin starts sharp by `Amount` times its pitch and settles with the time constant `Time`.
struct TGlide {
    double Amount = 0;
    double Time = 1;
};

/// One channel of sound. The operations work in place and can be chained.
class TSignal {
public:
    explicit TSignal(double seconds) : Values(FramesIn(seconds)) {}
    /// White noise with a mean square of 1.
    static TSignal Noise(double seconds, TRandom& random);

    TSignal& Add(const TSignal& other, double gain = 1, double delay = 0);
    TSignal& Ring(const TMode& mode, TGlide glide = {});
    /// Rises with the time constant `attack` and falls by 60 dB in `ringTime`.
    TSignal& Shape(double attack, double ringTime);
    TSignal& LowPass(double frequency);
    TSignal& HighPass(double frequency);
    TSignal& BandPass(double frequency, double q);
    TSignal& Emphasise(double frequency, double q, double decibels);
    /// Rounds off the peaks as tape does, and leaves the highest at 1.
    TSignal& Saturate(double drive);
    TSignal& Scale(double gain);
    TSignal& FadeOut(double seconds);

    [[nodiscard]] double Peak() const;
    [[nodiscard]] double Energy() const;

    std::vector<double> Values;
};

struct TStereo {
    TSignal Left;
    TSignal Right;
};

/// Puts a sound into a small room whose answer, `decibels` below the sound, differs between the ears.
TStereo InRoom(const TSignal& dry, double decibels, double ringTime = 0.4);

} // namespace kestu::starter_kit
