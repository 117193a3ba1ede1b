#include "audio/SincFilters.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace kestu::audio {
namespace {

/// The steep filter's cut-off, its -6 dB point, as a share of the lower Nyquist frequency: 1949 / 2000.
constexpr std::int64_t CutOffShare = 1949;
constexpr std::int64_t CutOffWhole = 2000;
constexpr double SteepBeta = 16;
constexpr int SteepTransformSize = 4096;
constexpr double KernelBeta = 17;

/// The modified Bessel function of order 0.
double BesselI0(double x)
{
    constexpr int MaxTerms = 60;
    double sum = 1;
    double term = 1;
    for (int k = 1; k <= MaxTerms && term * term >= 1e-20 * sum; ++k) {
        term *= x / 2 / k;
        sum += term * term;
    }
    return sum;
}

/// A Kaiser window, at `edge` between -1 and 1.
class TKaiserWindow {
public:
    explicit TKaiserWindow(double beta) : fBeta(beta), fPeak(BesselI0(beta)) {}

    double At(double edge) const { return BesselI0(fBeta * std::sqrt(std::max(0.0, 1 - edge * edge))) / fPeak; }

private:
    double fBeta;
    double fPeak;
};

/// sin(πx) / (πx) for x = numerator / denominator.
double Sinc(std::int64_t numerator, std::int64_t denominator)
{
    if (numerator == 0)
        return 1;
    return SinPi(numerator, denominator) /
           (std::numbers::pi * static_cast<double>(numerator) / static_cast<double>(denominator));
}

} // namespace

const TSteepLowPass& TSteepLowPass::Shared()
{
    static const TSteepLowPass filter;
    return filter;
}

TSteepLowPass::TSteepLowPass()
    : fTransform(SteepTransformSize), fHalfTransform(SteepTransformSize / 2), fStep(SteepTransformSize - Length + 1),
      fSpectrum(SteepTransformSize)
{
    // At twice the lower rate its Nyquist frequency is a quarter of the rate, so the sinc crosses zero every
    // 2 / share frames.
    const TKaiserWindow window(SteepBeta);
    std::vector<double> taps(Length);
    double sum = 0;
    for (int n = 0; n < Length; ++n) {
        const int offset = n - Delay;
        const double tap =
            Sinc(CutOffShare * offset, 2 * CutOffWhole) * window.At(static_cast<double>(offset) / (Delay + 1));
        taps[static_cast<std::size_t>(n)] = tap;
        sum += tap;
    }
    // Exactly unity at 0 Hz.
    for (int n = 0; n < Length; ++n)
        fSpectrum[static_cast<std::size_t>(n)] = taps[static_cast<std::size_t>(n)] / sum / SteepTransformSize;
    fTransform.Forward(fSpectrum);
}

void TSteepLowPass::Apply(std::span<const double> in, std::span<double> out,
                          std::vector<std::complex<double>>& work) const
{
    // Two blocks go through one transform, the first as the real part and the second as the imaginary part: the
    // taps are real, so the two never mix.
    work.assign(SteepTransformSize, {});
    const std::size_t step = static_cast<std::size_t>(fStep);
    const std::size_t first = std::min(out.size(), step);
    const std::size_t second = out.size() - first;
    for (std::size_t i = 0; i < first + Length - 1; ++i)
        work[i] = {in[i], 0};
    if (second > 0) {
        for (std::size_t i = 0; i < second + Length - 1; ++i)
            work[i] = {work[i].real(), in[step + i]};
    }
    fTransform.Forward(work);
    Finish(out, work);
}

void TSteepLowPass::ApplyToSpread(std::span<const double> in, std::span<double> out,
                                  std::vector<std::complex<double>>& work) const
{
    // The transform of a signal with zeros between its frames is that of its frames, twice over.
    constexpr std::size_t Half = SteepTransformSize / 2;
    work.assign(SteepTransformSize, {});
    const std::size_t step = static_cast<std::size_t>(fStep) / 2;
    const std::size_t first = (std::min(out.size(), 2 * step) + Length) / 2;
    const std::size_t second = out.size() > 2 * step ? (out.size() - 2 * step + Length) / 2 : 0;
    for (std::size_t i = 0; i < first; ++i)
        work[i] = {in[i], 0};
    for (std::size_t i = 0; i < second; ++i)
        work[i] = {work[i].real(), in[step + i]};
    // In bit-reversed order, each value of the half transform stands for two neighbours of the whole one.
    fHalfTransform.Forward(std::span(work).first(Half));
    for (std::size_t k = Half; k-- > 0;)
        work[2 * k + 1] = work[2 * k] = work[k];
    Finish(out, work);
}

void TSteepLowPass::Finish(std::span<double> out, std::vector<std::complex<double>>& work) const
{
    // On the parts, as in the transform.
    double* const parts = reinterpret_cast<double*>(work.data());
    const double* const filter = reinterpret_cast<const double*>(fSpectrum.data());
    for (std::size_t k = 0; k < 2 * work.size(); k += 2) {
        const double ar = parts[k], ai = parts[k + 1];
        const double br = filter[k], bi = filter[k + 1];
        parts[k] = ar * br - ai * bi;
        parts[k + 1] = ar * bi + ai * br;
    }
    fTransform.Backward(work);
    const std::size_t step = static_cast<std::size_t>(fStep);
    const std::size_t first = std::min(out.size(), step);
    for (std::size_t i = 0; i < first; ++i)
        out[i] = parts[2 * (i + Length - 1)];
    for (std::size_t i = first; i < out.size(); ++i)
        out[i] = parts[2 * (i - step + Length - 1) + 1];
}

const TInterpolationKernel& TInterpolationKernel::Shared()
{
    static const TInterpolationKernel kernel;
    return kernel;
}

TInterpolationKernel::TInterpolationKernel()
    : fValues(2 * HalfWidth * Phases + 2), fSlopes(fValues.size()), fWeights((Phases + 1) * Taps),
      fWeightSlopes(Phases * Taps)
{
    const TKaiserWindow window(KernelBeta);
    constexpr int Last = 2 * HalfWidth * Phases;
    for (int i = 0; i <= Last; ++i) {
        const int distance = i - HalfWidth * Phases;
        fValues[static_cast<std::size_t>(i)] =
            Sinc(distance, Phases) * window.At(static_cast<double>(distance) / (HalfWidth * Phases));
    }
    for (std::size_t i = 0; i + 1 < fValues.size(); ++i)
        fSlopes[i] = fValues[i + 1] - fValues[i];

    // Frame k of a row lies k - HalfWidth + 1 - phase / Phases from the position.
    for (int phase = 0; phase <= Phases; ++phase) {
        for (int k = 0; k < Taps; ++k)
            fWeights[static_cast<std::size_t>(phase) * Taps + static_cast<std::size_t>(k)] =
                fValues[static_cast<std::size_t>((k + 1) * Phases - phase)];
    }
    for (std::size_t i = 0; i < fWeightSlopes.size(); ++i)
        fWeightSlopes[i] = fWeights[i + Taps] - fWeights[i];
}

std::shared_ptr<const TStretchedKernel> TStretchedKernel::Shared(double stretch)
{
    constexpr int Bits = 12;
    constexpr std::size_t Kept = 4;
    int exponent = 0;
    const double mantissa = std::frexp(stretch, &exponent);
    const double key = std::ldexp(std::round(std::ldexp(mantissa, Bits)), exponent - Bits);

    static std::mutex lock;
    static std::vector<std::shared_ptr<const TStretchedKernel>> kept;
    const std::scoped_lock guard(lock);
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const auto& kernel) { return kernel->fStretch == key; });
    if (found != kept.end())
        return *found;
    if (kept.size() == Kept)
        kept.erase(kept.begin());
    return kept.emplace_back(std::make_shared<const TStretchedKernel>(key));
}

TStretchedKernel::TStretchedKernel(double stretch) : fStretch(stretch)
{
    using Kernel = TInterpolationKernel;
    const double reach = Kernel::HalfWidth / stretch;
    fBefore = static_cast<int>(std::floor(reach));
    fTaps = (fBefore + static_cast<int>(std::ceil(reach)) + 1 + 3) / 4 * 4;
    // The finer the stretch, the narrower the band in the signal's frames, and the fewer phases it takes to follow it
    // as closely.
    fPhases = 16;
    while (fPhases < 4 * Kernel::Phases && fPhases < 2 * stretch * Kernel::Phases)
        fPhases *= 2;

    const Kernel& kernel = Kernel::Shared();
    fWeights.resize(static_cast<std::size_t>(fPhases + 1) * static_cast<std::size_t>(fTaps));
    for (int phase = 0; phase <= fPhases; ++phase) {
        for (int k = 0; k < fTaps; ++k) {
            const double x = (k - fBefore - static_cast<double>(phase) / fPhases) * stretch;
            if (x > -Kernel::HalfWidth && x < Kernel::HalfWidth)
                fWeights[static_cast<std::size_t>(phase) * static_cast<std::size_t>(fTaps) +
                         static_cast<std::size_t>(k)] = kernel.At(x) * stretch;
        }
    }
    fWeightSlopes.resize(static_cast<std::size_t>(fPhases) * static_cast<std::size_t>(fTaps));
    for (std::size_t i = 0; i < fWeightSlopes.size(); ++i)
        fWeightSlopes[i] = fWeights[i + static_cast<std::size_t>(fTaps)] - fWeights[i];
}

} // namespace kestu::audio
