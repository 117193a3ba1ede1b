#pragma once

#include "engine/DrumPad.h"
#include "engine/PadReads.h"
#include "kitfiles/KestuData.h"

#include <memory>

/// Between the engine's pads and the pad records of a kit description.
namespace kestu::instrument {

class TMasterEffect;

/// Seeks, with the instrument's finder, the files that BuildKitPad will read for a kit's record, and notes them in
/// `reads`, so that they can be read ahead. The finder may ask the user; nothing is read.
void FindKitPadFiles(TMasterEffect& instrument, int padIndex, const kitfiles::TPadData& record,
                     engine::TPadReads& reads);

/// A scratch pad with all that a kit's record says. Its samples are taken from `reads` where FindKitPadFiles found
/// them, and are otherwise read, and sought by the instrument's finder where need be; a layer whose sample cannot be
/// had is kept as missing. Only a layer that names no file is left out, and the later ones move down with their
/// settings.
std::unique_ptr<engine::TDrumPad> BuildKitPad(TMasterEffect& instrument, int padIndex, const kitfiles::TPadData& record,
                                              engine::TPadReads& reads);

/// Gives the pad the sound of a cell's record. Routing, play and voice mode and the lock are not a cell's to set.
void ApplyPadDataToPad(TMasterEffect& instrument, int padIndex, const kitfiles::TPadData& record);

/// A valid record of the pad that shares its samples.
kitfiles::TPadData DescribePad(const engine::TDrumPad& pad, int padIndex);

} // namespace kestu::instrument
