#pragma once

#include "Signal.h"

/// Each function makes one stroke. `force` runs from 0 (a touch) to 1 (full) and changes the tone, not the level:
/// the sampler's velocity sets that.
namespace kestu::starter_kit {

TStereo Kick(double force, TRandom& random);
TStereo Snare(double force, TRandom& random);
TStereo PiccoloSnare(double force, TRandom& random);
TStereo LowTom(double force, TRandom& random);
TStereo MidTom(double force, TRandom& random);
TStereo HighTom(double force, TRandom& random);
TStereo Conga(double force, TRandom& random);

TStereo ClosedHat(double force, TRandom& random);
TStereo PedalHat(double force, TRandom& random);
TStereo OpenHat(double force, TRandom& random);
TStereo Crash(double force, TRandom& random);
TStereo Ride(double force, TRandom& random);

TStereo SideStick(double force, TRandom& random);
TStereo Clap(double force, TRandom& random);
TStereo Cowbell(double force, TRandom& random);
TStereo Shaker(double force, TRandom& random);

} // namespace kestu::starter_kit
