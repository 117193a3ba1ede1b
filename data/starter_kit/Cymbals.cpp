#include <cmath>
#include <complex>
#include <numbers>

#include "Sounds.h"

namespace kestu::starter_kit {

namespace {

/// A bronze plate rings in hundreds of unrelated modes.
struct TPlate {
    /// Picks the modes: strokes with one seed are strokes on the same cymbal.
    std::uint64_t Seed;
    int ModeCount;
    double Lowest;
    /// Where the sound is strongest.
    double Centre;
    /// The ring times at 1 kHz and at 10 kHz.
    double LowRing;
    double HighRing;
    /// How long the stroke's energy takes to climb to 10 kHz.
    double Bloom;
};

constexpr double HighestMode = 17500;

/// Adds a mode that swells with the time constant `bloom`. The ears hear it a little out of phase.
void AddMode(TStereo& sound, const TMode& mode, double bloom, TRandom& random)
{
    const std::complex<double> step = std::polar(std::pow(10.0, -3 / (mode.RingTime * SampleRate)),
                                                 2 * std::numbers::pi * mode.Frequency / SampleRate);
    const std::complex<double> turn = std::polar(1.0, random.Between(-1.1, 1.1));
    const double swell = std::exp(-1 / (bloom * SampleRate));
    std::complex<double> phasor = std::polar(mode.Level, random.Between(0, 2 * std::numbers::pi));
    double missing = 1;
    const std::size_t frames = std::min(sound.Left.Values.size(), FramesIn(2 * mode.RingTime));
    for (std::size_t i = 0; i < frames; ++i) {
        sound.Left.Values[i] += (1 - missing) * phasor.imag();
        sound.Right.Values[i] += (1 - missing) * (phasor * turn).imag();
        phasor *= step;
        missing = missing > 1e-9 ? missing * swell : 0;
    }
}

/// The plate's ring, which starts with a mean square near 1.
TStereo RingOf(const TPlate& plate, double seconds, double force, TRandom& random)
{
    TRandom bronze(plate.Seed);
    TStereo sound{TSignal(seconds), TSignal(seconds)};
    const double centre = plate.Centre * (0.75 + 0.25 * force);
    double power = 0;
    for (int i = 0; i < plate.ModeCount; ++i) {
        const double place = (i + bronze.Between(0, 1)) / plate.ModeCount;
        const double frequency = plate.Lowest + (HighestMode - plate.Lowest) * place;
        const double x = frequency / centre;
        const double tilt = (0.12 + std::pow(x, 1.5)) / (1 + std::pow(x, 3.2));
        // A few modes stand far above their neighbours, and make it metal rather than noise.
        const double level = tilt * (0.25 + 2.5 * std::pow(bronze.Between(0, 1), 7)) * random.Between(0.7, 1.3);
        const double ringTime = plate.LowRing * std::pow(plate.HighRing / plate.LowRing, std::log10(frequency / 1000));
        AddMode(sound, {frequency, level, ringTime * bronze.Between(0.65, 1.25)},
                0.0002 + plate.Bloom * frequency / 10000 * bronze.Between(0, 2), random);
        power += level * level / 2;
    }
    sound.Left.Scale(1 / std::sqrt(power));
    sound.Right.Scale(1 / std::sqrt(power));
    return sound;
}

void AddToBoth(TStereo& sound, const TSignal& signal, double gain)
{
    sound.Left.Add(signal, gain);
    sound.Right.Add(signal, gain);
}

/// The hiss of modes too close to tell apart, or of two plates rattling against each other.
void AddWash(TStereo& sound, double gain, double lowest, double attack, double ringTime, TRandom& random)
{
    for (TSignal* ear : {&sound.Left, &sound.Right})
        ear->Add(TSignal::Noise(ringTime * 1.5, random).HighPass(lowest).LowPass(13000).Shape(attack, ringTime), gain);
}

TSignal StickTip(TRandom& random)
{
    return TSignal::Noise(0.04, random).BandPass(5200, 0.6).Shape(0.0001, 0.018).Ring({1480, 0.3, 0.018});
}

TPlate HiHat(double lowRing, double highRing, double bloom)
{
    return {14, 520, 340, 8600, lowRing, highRing, bloom};
}

} // namespace

TStereo ClosedHat(double force, TRandom& random)
{
    TStereo sound = RingOf(HiHat(0.1, 0.14, 0), 0.2, force, random);
    AddWash(sound, 0.55, 6500, 0.0004, 0.12, random);
    AddToBoth(sound, StickTip(random), 1.7);
    return sound;
}

TStereo PedalHat(double force, TRandom& random)
{
    TStereo sound = RingOf(HiHat(0.12, 0.17, 0.005), 0.24, 0.2 * force, random);
    AddWash(sound, 0.4, 4500, 0.004, 0.1, random);
    AddToBoth(sound, TSignal::Noise(0.1, random).BandPass(750, 1.5).Shape(0.001, 0.045), 2.2);
    return sound;
}

TStereo OpenHat(double force, TRandom& random)
{
    TStereo sound = RingOf(HiHat(1.5, 1.2, 0.002), 1.3, force, random);
    AddWash(sound, 0.75, 5500, 0.004, 0.95, random);
    AddToBoth(sound, StickTip(random), 2.2);
    return sound;
}

TStereo Crash(double force, TRandom& random)
{
    TStereo sound = RingOf({17, 1500, 290, 4900, 5.4, 3.1, 0.03}, 4.2, force, random);
    AddWash(sound, 0.6, 3200, 0.012, 2.4, random);
    AddToBoth(sound, TSignal::Noise(0.4, random).BandPass(2300, 0.5).Shape(0.0003, 0.25), 2.2);
    return sound;
}

TStereo Ride(double force, TRandom& random)
{
    constexpr double Length = 3.2;
    constexpr TMode Ping[] = {{352, 0.16, 4.0}, {2470, 0.3, 2.6}, {3130, 0.5, 2.2}, {3690, 0.55, 1.9},
                              {4820, 0.5, 1.5}, {5910, 0.5, 1.1}, {7340, 0.4, 0.9}, {9020, 0.3, 0.6}};
    TStereo sound = RingOf({20, 800, 260, 6000, 4.4, 2.3, 0.001}, Length, force, random);
    TSignal ping(Length);
    for (const TMode& mode : Ping)
        ping.Ring(mode).Ring({mode.Frequency * 1.002, mode.Level / 2, mode.RingTime});
    AddToBoth(sound, ping, 0.85);
    AddWash(sound, 3, 6000, 0.0003, 0.22, random);
    AddToBoth(sound, StickTip(random), 6.5);
    return sound;
}

} // namespace kestu::starter_kit
