#pragma once

namespace kestu::platform {

/// Gives the calling thread the floating-point mode for rendering, and puts the host's own back afterwards: rounding
/// to nearest, no traps, and zero in place of subnormal numbers, which are slow here and in every effect behind us.
class TScopedAudioFloatMode {
public:
    TScopedAudioFloatMode();
    TScopedAudioFloatMode(const TScopedAudioFloatMode&) = delete;
    TScopedAudioFloatMode& operator=(const TScopedAudioFloatMode&) = delete;
    ~TScopedAudioFloatMode();

private:
    unsigned fHostMode;
};

} // namespace kestu::platform
