#pragma once

#include "host/Instance.h"

namespace kestu::host {

struct TBeat {
    std::vector<TMidiMessage> Messages;
    /// With time for the last cymbal to ring out.
    int Frames = 0;
};

/// Four bars and a final stroke that play every note from 36 to 51, laid out as General MIDI drums mostly are.
TBeat MakeBeat(float sampleRate);

/// Restores a kit file of the container form as the instance's state. Raises when it cannot be read or is refused.
void LoadKit(TInstance& instance, const std::string& kitFile);

/// Writes the beat, as the first output pair plays it, into a WAV file.
void RenderBeat(TInstance& instance, const std::string& waveFile);

} // namespace kestu::host
