/*
 * Makes and shapes sound as plain arrays of samples, on which each operation works in place. Tones
 * and envelopes share one decay law, Fall, and the tone controls are different mixes of one
 * filter. InRoom joins the parts: it copies the dry sound for each ear and adds filtered echoes,
 * scaled by energy.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace kestu::starter_kit {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// At this Q a second-order low or high pass is as flat as it can be, without a bump at its corner.
constexpr double FlatQ = std::numbers::sqrt2 / 2;

double TimeOf(std::size_t frame)
{
    return static_cast<double>(frame) / SampleRate;
}

// The factor is 1 at time 0 and 0.001, which is -60 dB, at `ringTime`; halfway it is 0.032, or -30
// dB.
double Fall(double time, double ringTime)
{
    return std::pow(10.0, -3 * time / ringTime);
}

/// A state-variable filter, whose three outputs are mixed by the given weights.
void Filter(std::vector<double>& values, double frequency, double q, double low, double band, double high)
{
    // The tangent makes the digital corner fall exactly on `frequency`, which must stay below half
    // the sample rate, where the tangent has its pole.
    const double g = std::tan(std::numbers::pi * frequency / SampleRate);
    double first = 0;
    double second = 0;
    for (double& value : values) {
        // Each output depends on the others within the same sample; this solves value = highOut +
        // bandOut / q + lowOut for highOut.
        const double highOut = (value - (1 / q + g) * first - second) / (1 + g * (1 / q + g));
        const double bandOut = g * highOut + first;
        const double lowOut = g * bandOut + second;
        first = g * highOut + bandOut;
        second = g * bandOut + lowOut;
        // Divided by q, the band has a gain of 1 at its centre, and the three outputs at equal
        // weights add up to the input again.
        value = low * lowOut + band * bandOut / q + high * highOut;
    }
}

/// Echoes at random times, each with a random sign; the late ones have lost their treble to the walls.
TSignal Echoes(const TSignal& dry, double ringTime, std::uint64_t seed)
{
    constexpr double FirstEcho = 0.007;
    constexpr double LateEchoes = 0.06;
    TRandom random(seed);
    TSignal early(TimeOf(dry.Values.size()));
    TSignal late = early;
    // Gaps average 0.65 ms, so a ring time of 0.4 s gives about 600 echoes. The loop ends where an
    // echo would be 60 dB down.
    for (double time = FirstEcho; time < ringTime; time += random.Between(0.0001, 0.0012))
        (time < LateEchoes ? early : late).Add(dry, std::copysign(Fall(time, ringTime), random.Between(-1, 1)), time);
    return early.LowPass(9000).Add(late.LowPass(4500)).HighPass(250).HighPass(250);
}

} // namespace

double TRandom::Between(double low, double high)
{
    fState = fState * 6364136223846793005u + 1442695040888963407u;
    // The upper 32 bits are used because the low bits of such a generator repeat after short
    // periods. They become a fraction from 0 to just under 1.
    return low + (high - low) * std::ldexp(static_cast<double>(fState >> 32), -32);
}

TSignal TSignal::Noise(double seconds, TRandom& random)
{
    TSignal noise(seconds);
    // A uniform spread over ±a has a mean square of a² / 3, hence the root of 3.
    for (double& value : noise.Values)
        value = random.Between(-std::numbers::sqrt3, std::numbers::sqrt3);
    return noise;
}

TSignal& TSignal::Add(const TSignal& other, double gain, double delay)
{
    const std::size_t start = FramesIn(delay);
    // What would run past the end is cut, and the signal never grows: with 44100 frames in both
    // and a delay of 0.5 s, frames 22050 to 44099 are changed.
    const std::size_t end = std::min(Values.size(), start + other.Values.size());
    for (std::size_t i = start; i < end; ++i)
        Values[i] += gain * other.Values[i - start];
    return *this;
}

TSignal& TSignal::Ring(const TMode& mode, TGlide glide)
{
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const double time = TimeOf(i);
        // This is the integral of the gliding pitch, so the phase has no jumps. With `Amount` 0 it
        // is just frequency times time.
        const double cycles = mode.Frequency * (time + glide.Amount * glide.Time * (1 - std::exp(-time / glide.Time)));
        Values[i] += mode.Level * Fall(time, mode.RingTime) * std::sin(TwoPi * cycles);
    }
    return *this;
}

TSignal& TSignal::Shape(double attack, double ringTime)
{
    for (std::size_t i = 0; i < Values.size(); ++i)
        Values[i] *= (1 - std::exp(-TimeOf(i) / attack)) * Fall(TimeOf(i), ringTime);
    return *this;
}

TSignal& TSignal::LowPass(double frequency)
{
    Filter(Values, frequency, FlatQ, 1, 0, 0);
    return *this;
}

TSignal& TSignal::HighPass(double frequency)
{
    Filter(Values, frequency, FlatQ, 0, 0, 1);
    return *this;
}

TSignal& TSignal::BandPass(double frequency, double q)
{
    Filter(Values, frequency, q, 0, 1, 0);
    return *this;
}

TSignal& TSignal::Emphasise(double frequency, double q, double decibels)
{
    // At the centre the low and high outputs cancel, leaving the band alone with the wanted gain:
    // 5 dB gives 1.78. Far from it the gain returns to 1.
    Filter(Values, frequency, q, 1, std::pow(10.0, decibels / 20), 1);
    return *this;
}

TSignal& TSignal::Saturate(double drive)
{
    // Taken before the loop changes the values. The signal must not be silent, since its peak is
    // the divisor. With a drive of 2.2, half the peak comes out at 0.82.
    const double peak = Peak();
    for (double& value : Values)
        value = std::tanh(drive * value / peak) / std::tanh(drive);
    return *this;
}

TSignal& TSignal::Scale(double gain)
{
    for (double& value : Values)
        value *= gain;
    return *this;
}

TSignal& TSignal::FadeOut(double seconds)
{
    // Counting from the end, the last frame is multiplied by 0. With no frames the loop is
    // skipped, and so is its division by zero.
    const std::size_t frames = std::min(FramesIn(seconds), Values.size());
    for (std::size_t i = 0; i < frames; ++i)
        Values[Values.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * TimeOf(i) / TimeOf(frames));
    return *this;
}

// The signal must hold at least one frame, as both iterators are dereferenced.
double TSignal::Peak() const
{
    const auto [lowest, highest] = std::minmax_element(Values.begin(), Values.end());
    return std::max(-*lowest, *highest);
}

double TSignal::Energy() const
{
    return std::inner_product(Values.begin(), Values.end(), Values.begin(), 0.0);
}

TStereo InRoom(const TSignal& dry, double decibels, double ringTime)
{
    // The room answers only above the bass, so its level is set against that part of the sound.
    const double wanted = TSignal(dry).HighPass(250).Energy() * std::pow(10.0, -decibels / 10);
    const auto ear = [&](std::uint64_t seed) {
        const TSignal echoes = Echoes(dry, ringTime, seed);
        // Energy grows with the square of the gain, hence the root: if 10 is wanted and the echoes
        // hold 40, they are scaled by 0.5.
        return TSignal(dry).Add(echoes, std::sqrt(wanted / echoes.Energy()));
    };
    // Fixed seeds give every sound the same pattern of echo times and leave the caller's generator
    // untouched.
    return {ear(1), ear(2)};
}

} // namespace kestu::starter_kit
