/*
 * Joins an up-sampler and a down-sampler for each channel, whose filters carry that channel's
 * history, with a single modulator that gives left and right the same gain.
 */
#pragma once

#include "engine/effects/AbFxBase.h"
#include "engine/effects/ModRingMod.h"
#include "engine/effects/ModSamplers.h"

namespace kestu::engine {

/// A ring modulator that runs at twice the host's rate.
class TKestuRingMod final : public TAbFxBase {
public:
    // The sine advances once per doubled frame. Without the factor of 2 it would sound an octave
    // too high.
    explicit TKestuRingMod(float sampleRate) : fRingMod(2 * sampleRate) {}

    std::string GetParName(int index) const override { return TextFor(index, "Freq", "Depth"); }
    std::string GetParDisplay(int index) const override;
    void UpdateSampleRate(float sampleRate) override { fRingMod.UpdateSampleRate(2 * sampleRate); }
    void Process(std::span<float> left, std::span<float> right) override;

private:
    void ParameterChanged(int index) override;

    TModUpSample2x fUpLeft, fUpRight;
    TModRingMod fRingMod;
    TModDownSample2x fDownLeft, fDownRight;
};

} // namespace kestu::engine
