/*
 * Builds two effects on one biquad: they differ in whether they give out the low-passed signal or
 * the rest of the input, and in where the cut-off starts. A new parameter value or sample rate
 * recomputes the coefficients, which both channels share, while each channel keeps its own
 * history.
 */
#pragma once

#include "engine/effects/AbFxBase.h"

namespace kestu::engine {

/// A resonant two-pole low-pass from 20 Hz to 12 kHz, on which both filter effects are built.
class TKestuFilter : public TAbFxBase {
public:
    static constexpr float MinFreq = 20;
    static constexpr float MaxFreq = 12000;

    std::string GetParName(int index) const final { return TextFor(index, "Filter Hz", "Filter Q"); }
    std::string GetParDisplay(int /*index*/) const final { return {}; }
    void UpdateSampleRate(float sampleRate) final;
    void Process(std::span<float> left, std::span<float> right) final;

protected:
    enum TOutput { foLowPassed, foRemainder };

    TKestuFilter(float sampleRate, TOutput output, float cutOffParameter);

private:
    struct TCoefficients {
        // Already divided by a0, so Next needs no division.
        double B0 = 0, B1 = 0, A1 = 0, A2 = 0; ///< B2 equals B0
    };

    struct THistory {
        double Next(double input, const TCoefficients& c);

        double In1 = 0, In2 = 0, Out1 = 0, Out2 = 0;
    };

    void ParameterChanged(int index) final;
    void UpdateCoefficients();

    const TOutput fOutput;
    float fSampleRate;
    TCoefficients fCoefficients;
    THistory fLeft;
    THistory fRight;
};

class TKestuLp final : public TKestuFilter {
public:
    // Parameter 0 at 1 asks for 12 kHz; at a sample rate of 22050 Hz the limit of 0.45 makes that
    // 9922.5 Hz.
    explicit TKestuLp(float sampleRate) : TKestuFilter(sampleRate, foLowPassed, 1) {}
};

/// The input less its low-passed self.
class TKestuHp final : public TKestuFilter {
public:
    explicit TKestuHp(float sampleRate) : TKestuFilter(sampleRate, foRemainder, 0) {}
};

} // namespace kestu::engine
