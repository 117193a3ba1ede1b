#pragma once

#include "audio/Fourier.h"

#include <memory>
#include <span>
#include <vector>

/// The two filters of the high-quality rate converter. Both are Kaiser-windowed sincs, so their phase is linear, and
/// both are built once, on first use, and shared by every thread.
namespace kestu::audio {

/// The low-pass that decides the converter's response, at twice the lower of the two rates: flat to 94 % of that
/// rate's Nyquist frequency, half power at 97 %, and more than 150 dB down from the Nyquist frequency on.
/// It works by fast convolution, in blocks.
class TSteepLowPass {
public:
    static constexpr int Length = 881;
    /// Half the length: the delay that centred positions make up for.
    static constexpr int Delay = Length / 2;

    static const TSteepLowPass& Shared();

    /// The longest output of one Apply.
    int MaxBlock() const { return 2 * fStep; }

    /// out[n] = Σ h[k] in[n + Length - 1 - k] for k below Length. `in` holds out.size() + Length - 1 values and
    /// `out` at most MaxBlock(). `work` is the caller's scratch memory, grown as needed.
    void Apply(std::span<const double> in, std::span<double> out, std::vector<double>& work) const;

    /// The same for the signal that has `in`'s values at its even frames and zeros between them: in[j] stands for
    /// frame 2j, and `in` holds (out.size() + Length) / 2 values.
    void ApplyToSpread(std::span<const double> in, std::span<double> out, std::vector<double>& work) const;

private:
    TSteepLowPass();

    /// Multiplies the transform in `real` and `imag` by the filter's and transforms it back into the two blocks of
    /// `out`.
    void Finish(std::span<double> out, std::span<double> real, std::span<double> imag) const;

    TFourierTransform fTransform;
    TFourierTransform fHalfTransform;
    /// Outputs of one transform: the part of a block that the filter's length leaves clear of wrap-around.
    int fStep;
    /// The taps' transform, with the backward transform's scaling folded in, as real and imaginary parts.
    std::vector<double> fSpectrumReal;
    std::vector<double> fSpectrumImag;
};

/// The short interpolating filter that moves a signal sampled at twice its bandwidth to any position between its
/// frames. It passes a quarter of its rate unchanged and stops three quarters and more by over 150 dB.
class TInterpolationKernel {
public:
    /// The filter reaches this many frames to either side.
    static constexpr int HalfWidth = 12;
    static constexpr int Taps = 2 * HalfWidth;
    /// The positions tabled for each frame of distance; others interpolate linearly between two.
    static constexpr int Phases = 2048;

    static const TInterpolationKernel& Shared();

    /// The filter at a distance x from its centre, |x| < HalfWidth.
    double At(double x) const
    {
        const double place = (x + HalfWidth) * Phases;
        const auto whole = static_cast<std::size_t>(place);
        return fValues[whole] + (place - static_cast<double>(whole)) * fSlopes[whole];
    }

    /// The weights of the Taps frames from HalfWidth - 1 before to HalfWidth after a position that lies `phase` /
    /// Phases past a frame, and how they change towards the next phase. 0 <= phase < Phases.
    std::span<const double, Taps> Weights(int phase) const { return Row(fWeights, phase); }
    std::span<const double, Taps> WeightSlopes(int phase) const { return Row(fWeightSlopes, phase); }

private:
    TInterpolationKernel();

    static std::span<const double, Taps> Row(const std::vector<double>& table, int phase)
    {
        return std::span<const double, Taps>(table.data() + static_cast<std::size_t>(phase) * Taps, Taps);
    }

    /// The filter from -HalfWidth to HalfWidth in steps of 1 / Phases, and the steps between neighbours.
    std::vector<double> fValues;
    std::vector<double> fSlopes;
    /// The same values, rearranged by phase.
    std::vector<double> fWeights;
    std::vector<double> fWeightSlopes;
};

/// The interpolating filter stretched over a signal sampled more densely than it, for down-sampling, as a table of
/// weights by phase. Kept for the few stretches last asked for, since a kit's samples mostly share their rates.
class TStretchedKernel {
public:
    /// Which frames a position's weights start at, before the frame that the position lies in or on.
    int Before() const { return fBefore; }
    /// The number of weights of each phase, a multiple of 4 with zeros at the end.
    int Taps() const { return fTaps; }
    int Phases() const { return fPhases; }

    /// The weights for a position `phase` / Phases() past a frame, and how they change towards the next phase.
    std::span<const double> Weights(int phase) const { return Row(fWeights, phase); }
    std::span<const double> WeightSlopes(int phase) const { return Row(fWeightSlopes, phase); }

    /// For `stretch` frames of the interpolating filter per frame of the signal, 0 < stretch < 2. Stretches that
    /// differ by less than a part in 4096 share one table, which keeps the filter's bands well within their limits.
    static std::shared_ptr<const TStretchedKernel> Shared(double stretch);

    explicit TStretchedKernel(double stretch);

private:
    std::span<const double> Row(const std::vector<double>& table, int phase) const
    {
        return {table.data() + static_cast<std::size_t>(phase) * static_cast<std::size_t>(fTaps),
                static_cast<std::size_t>(fTaps)};
    }

    double fStretch;
    int fBefore;
    int fTaps;
    int fPhases;
    std::vector<double> fWeights;
    std::vector<double> fWeightSlopes;
};

} // namespace kestu::audio
