/*
 * Builds the drums from decaying sine modes and shaped noise. Strike sounds the skin and Contact
 * the hit on it; SnareDrum and Tom mix these with parts of their own, and the public functions
 * mostly supply the tuning. Force makes a stroke brighter as well as stronger, and InRoom turns
 * the mono mix into stereo at the end. All noise and variation is drawn from the caller's
 * generator, so changing the order or number of draws changes every sound made after it.
 */
#include <cmath>

#include "Sounds.h"

namespace kestu::starter_kit {

namespace {

/// A round skin's modes as multiples of its lowest, with the levels of a stroke near the centre.
constexpr struct {
    // The lowest mode itself, with ratio 1 and level 1, is not listed, because Strike adds it
    // separately.
    double Ratio;
    double Level;
} SkinModes[] = {{1.59, 0.50}, {2.14, 0.30}, {2.30, 0.34}, {2.65, 0.18}, {2.92, 0.20}, {3.16, 0.11},
                 {3.50, 0.12}, {3.60, 0.14}, {4.06, 0.08}, {4.23, 0.07}, {4.90, 0.06}, {5.41, 0.04}};

struct TSkin {
    double Pitch;
    double RingTime;
    // Scales the levels of all `SkinModes`, but not that of the lowest mode.
    double Overtones;
    /// The part of `RingTime` for which the overtones ring.
    double OvertoneRing;
    // The glide of a full stroke; Strike lessens its amount for softer ones.
    TGlide Glide;
};

/// A harder stroke stretches the skin further and wakes more of its overtones.
TSignal Strike(const TSkin& skin, double seconds, double force, TRandom& random)
{
    // At force 0.5 the amount is 0.7 of the full one. All modes get the same glide, so they bend
    // together.
    const TGlide glide{skin.Glide.Amount * (0.4 + 0.6 * force), skin.Glide.Time};
    TSignal sound(seconds);
    sound.Ring({skin.Pitch, 1, skin.RingTime}, glide);
    for (const auto& mode : SkinModes) {
        // The power is 1 at full force and falls faster for higher modes: at force 0.5 the mode at
        // 1.59 keeps about 0.79 of its level, the one at 4.06 about 0.50.
        const double level = mode.Level * skin.Overtones * std::pow(mode.Ratio, force - 1) * random.Between(0.8, 1.2);
        // Higher modes die sooner, by the root of their ratio. An `OvertoneRing` above 1 can still
        // make them outlast the lowest mode, as in PiccoloSnare, where 0.15 * 2.4 / 1.26 gives
        // about 0.29 against 0.15.
        const double ringTime = skin.RingTime * skin.OvertoneRing / std::sqrt(mode.Ratio);
        sound.Ring({skin.Pitch * mode.Ratio * random.Between(0.99, 1.01), level, ringTime}, glide);
    }
    return sound;
}

/// The moment in which stick or beater meets the skin.
TSignal Contact(double frequency, double ringTime, TRandom& random)
{
    TSignal contact = TSignal::Noise(2 * ringTime, random).BandPass(frequency, 0.8).Shape(0.0001, ringTime);
    // Noise peaks differently each time; bringing it to 1 makes the gains used by the callers true
    // peak levels.
    return contact.Scale(1 / contact.Peak());
}

TStereo SnareDrum(const TSkin& skin, double wireTime, double wirePitch, double force, TRandom& random)
{
    constexpr double Length = 0.6;
    const double ringTime = wireTime * (0.8 + 0.2 * force);
    TSignal wires = TSignal::Noise(Length, random).HighPass(1100).Emphasise(wirePitch, 0.8, 6);
    // The upper limit opens with force, from 8500 at 0.5 to 11000 at 1.
    wires.LowPass(6000 + 5000 * force).Shape(0.001, ringTime);
    const TSignal shell = TSignal::Noise(Length, random).BandPass(700, 0.7).Shape(0.0005, 0.6 * ringTime);

    TSignal sound = Strike(skin, Length, force, random);
    sound.Add(wires, 0.42).Add(shell, 0.35 + 0.45 * force).Add(Contact(2600, 0.02, random), 0.3 + 0.9 * force);
    // Saturating the finished mix drives skin, wires, shell and contact together, and harder
    // strokes more.
    return InRoom(sound.Saturate(1 + 1.3 * force), 13, 0.45);
}

TStereo Tom(double pitch, double ringTime, double force, TRandom& random)
{
    TSignal sound = Strike({pitch, ringTime, 0.75, 0.5, {0.32, 0.085}}, ringTime, force, random);
    // The lower skin is tuned a little higher and sings on after the stroke.
    sound.Add(TSignal(ringTime).Ring({pitch * 1.06, 1, ringTime}).Shape(0.03, 4 * ringTime), 0.16);
    // The first contact follows the drum's pitch, 440 for the low tom, at a fixed gain. Only the
    // second, brighter one grows with force.
    sound.Add(Contact(6 * pitch, 0.09, random), 0.45).Add(Contact(3200, 0.035, random), 0.15 + 0.6 * force);
    return InRoom(sound.Saturate(0.8 + 0.8 * force), 11, 0.5);
}

} // namespace

TStereo Kick(double force, TRandom& random)
{
    constexpr double Length = 0.55;
    TSignal sound(Length);
    sound.Ring({50, 1, 0.55}, {1.3 + 1.2 * force, 0.019});
    sound.Ring({104, 0.3, 0.14}, {1.5, 0.012});
    sound.Ring({190, 0.15 + 0.25 * force, 0.045}, {5, 0.002});
    // Comes before the contacts are added, so the beater stays undistorted, unlike the stick in
    // SnareDrum.
    sound.Saturate(1.2 + 0.9 * force);
    sound.Add(Contact(900, 0.04, random), 0.14).Add(Contact(2400 + 1400 * force, 0.022, random), 0.1 + 0.55 * force);
    return InRoom(sound, 18, 0.25);
}

TStereo Snare(double force, TRandom& random)
{
    return SnareDrum({182, 0.24, 0.9, 1.2, {0.3, 0.014}}, 0.36, 4200, force, random);
}

TStereo PiccoloSnare(double force, TRandom& random)
{
    return SnareDrum({258, 0.15, 0.8, 2.4, {0.22, 0.009}}, 0.24, 5600, force, random);
}

TStereo LowTom(double force, TRandom& random)
{
    // The three toms lie about a factor of 1.335 apart, a musical fourth, and ring shorter as they
    // go up.
    return Tom(73.4, 1.15, force, random);
}

TStereo MidTom(double force, TRandom& random)
{
    return Tom(98, 0.95, force, random);
}

TStereo HighTom(double force, TRandom& random)
{
    return Tom(130.8, 0.8, force, random);
}

TStereo Conga(double force, TRandom& random)
{
    // The signal lasts 0.5, a little longer than the skin's ring time of 0.42.
    TSignal sound = Strike({220, 0.42, 0.6, 0.45, {0.09, 0.015}}, 0.5, force, random);
    sound.Add(Contact(1200 + 900 * force, 0.03, random), 0.3 + 0.7 * force);
    return InRoom(sound.Saturate(1.1), 13);
}

} // namespace kestu::starter_kit
