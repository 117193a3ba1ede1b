/*
 * Builds strokes from shaped noise, with sine modes added where a body rings, and hands the
 * finished mono signal to InRoom for its two channels. The noise and the small variations draw on
 * the caller's generator, so the order and number of draws matter: one more draw changes the
 * strokes made after it.
 */
#include <cmath>
#include <span>

#include "Sounds.h"

namespace kestu::starter_kit {

namespace {

/// A hard body struck with a stick.
TSignal Knock(std::span<const TMode> modes, double seconds, double force, TRandom& random)
{
    // Only this click follows the force; the modes are added at their full levels, so at force 0
    // they sound alone.
    TSignal sound = TSignal::Noise(seconds, random).BandPass(3500, 0.7).Shape(0.0001, 0.014).Scale(1.4 * force);
    for (const TMode& mode : modes)
        sound.Ring(mode);
    return sound;
}

} // namespace

TStereo SideStick(double force, TRandom& random)
{
    constexpr TMode Modes[] = {{205, 0.3, 0.09},  {470, 0.8, 0.06},   {790, 0.55, 0.05}, {1210, 0.7, 0.055},
                               {1720, 1.0, 0.06}, {2480, 0.55, 0.04}, {3390, 0.3, 0.03}};
    TSignal sound = Knock(Modes, 0.3, force, random);
    sound.Add(TSignal::Noise(0.3, random).BandPass(5000, 0.7).Shape(0.002, 0.12), 0.09);
    return InRoom(sound.Saturate(2.2), 12, 0.35);
}

TStereo Cowbell(double force, TRandom& random)
{
    constexpr TMode Modes[] = {{556, 1.0, 0.42},   {563, 0.4, 0.12},  {832, 0.85, 0.34}, {1290, 0.4, 0.16},
                               {1670, 0.45, 0.2},  {2210, 0.4, 0.12}, {2505, 0.3, 0.16}, {3370, 0.25, 0.08},
                               {4180, 0.16, 0.07}, {5630, 0.1, 0.05}};
    return InRoom(Knock(Modes, 0.5, force, random).Saturate(1.5), 15);
}

TStereo Clap(double force, TRandom& random)
{
    constexpr double Length = 0.55;
    // Several pairs of hands, never quite together; the last is the loudest and rings on.
    constexpr struct {
        double Time;
        double Level;
        double RingTime;
    } Hands[] = {{0, 0.8, 0.03}, {0.009, 0.75, 0.03}, {0.017, 0.85, 0.035}, {0.026, 1, 0.06}, {0.026, 0.42, 0.33}};
    TSignal sound(Length);
    for (const auto& hand : Hands) {
        TSignal smack = TSignal::Noise(Length, random).BandPass(random.Between(1050, 1400), 1.5);
        // The factor moves a start by up to 7 %: 26 ms becomes 24.2 to 27.8 ms, while the first
        // hand stays at 0.
        sound.Add(smack.Shape(0.0001, hand.RingTime), hand.Level, hand.Time * random.Between(0.93, 1.07));
    }
    return InRoom(sound.HighPass(450).Emphasise(2800, 0.9, 5).Saturate(1 + force), 10, 0.5);
}

TStereo Shaker(double force, TRandom& random)
{
    constexpr double Length = 0.25;
    // Seeds hit the shell one by one: mostly small knocks, and a few large ones.
    TSignal seeds(Length);
    // The odd power keeps the sign and crushes small values: 0.9 becomes 0.39, but 0.5 only 0.002.
    for (double& value : seeds.Values)
        value = std::pow(random.Between(-1, 1), 9);
    seeds.HighPass(3400).HighPass(3400).Emphasise(random.Between(6000, 6800), 1.6, 8).LowPass(9000 + 3000 * force);
    // Two envelopes multiply, so their rates of fall add up: 1 / (1 / 0.3 + 1 / 0.19) gives 60 dB
    // in about 0.116 s.
    return InRoom(seeds.Shape(0.012, 0.3).Shape(0.012, 0.19), 16, 0.25);
}

} // namespace kestu::starter_kit
