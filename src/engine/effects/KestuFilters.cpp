#include "engine/effects/KestuFilters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestu::engine {
namespace {

/// The highest cut-off as a share of the sample rate. At one half the filter would blow up.
constexpr float HighestCutOffShare = 0.45f;
constexpr float WidestBandwidth = 0.98f;

/// Keeps a fading history away from the subnormal numbers.
constexpr double HistoryBias = 1e-24;

} // namespace

TKestuFilter::TKestuFilter(float sampleRate, TOutput output, float cutOffParameter)
    : fOutput(output), fSampleRate(sampleRate)
{
    SetParameter(0, cutOffParameter);
}

void TKestuFilter::UpdateSampleRate(float sampleRate)
{
    fSampleRate = sampleRate;
    UpdateCoefficients();
}

void TKestuFilter::ParameterChanged(int /*index*/)
{
    UpdateCoefficients();
}

// The bandwidth form of the usual biquad low-pass.
void TKestuFilter::UpdateCoefficients()
{
    const auto single = [](double value) -> double { return static_cast<float>(value); };
    const float freq = std::min(MinFreq + GetParameter(0) * (MaxFreq - MinFreq), HighestCutOffShare * fSampleRate);
    const float bandwidth = (1 - GetParameter(1)) * WidestBandwidth;

    const double w0 = single(2 * std::numbers::pi * freq / fSampleRate);
    const double sine = single(std::sin(w0));
    const double cosine = single(std::cos(w0));
    const double alpha = single(sine * std::sinh(std::numbers::ln2 / 2 * bandwidth * w0 / sine));
    const double a0 = single(1 + alpha);
    fCoefficients = {(1 - cosine) / 2 / a0, (1 - cosine) / a0, -2 * cosine / a0, (1 - alpha) / a0};
}

double TKestuFilter::THistory::Next(double input, const TCoefficients& c)
{
    const double output = c.B0 * input + c.B1 * In1 + c.B0 * In2 - c.A1 * Out1 - c.A2 * Out2;
    *this = {input, In1, output + HistoryBias, Out1};
    return output;
}

void TKestuFilter::Process(std::span<float> left, std::span<float> right)
{
    const auto filter = [this](float input, THistory& history) {
        const double lowPassed = history.Next(input, fCoefficients);
        return static_cast<float>(fOutput == foRemainder ? input - lowPassed : lowPassed);
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = filter(left[i], fLeft);
        right[i] = filter(right[i], fRight);
    }

    // Sweeping an undamped filter can pump it up without bound.
    if (!std::isfinite(static_cast<float>(fLeft.Out1 + fRight.Out1)))
        fLeft = fRight = {};
}

} // namespace kestu::engine
