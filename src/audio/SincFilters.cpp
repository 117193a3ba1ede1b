#include "audio/SincFilters.h"

#include <emmintrin.h>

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
      fSpectrumReal(SteepTransformSize), fSpectrumImag(SteepTransformSize)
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
        fSpectrumReal[static_cast<std::size_t>(n)] = taps[static_cast<std::size_t>(n)] / sum / SteepTransformSize;
    fTransform.Forward(fSpectrumReal, fSpectrumImag);
}

void TSteepLowPass::Apply(std::span<const double> in, std::span<double> out, std::vector<double>& work) const
{
    // Two blocks go through one transform, the first as the real part and the second as the imaginary part: the
    // taps are real, so the two never mix.
    work.assign(2 * SteepTransformSize, 0.0);
    const std::span real = std::span(work).first(SteepTransformSize);
    const std::span imag = std::span(work).last(SteepTransformSize);
    const std::size_t step = static_cast<std::size_t>(fStep);
    const std::size_t first = std::min(out.size(), step);
    const std::size_t second = out.size() - first;
    std::copy_n(in.begin(), first + Length - 1, real.begin());
    if (second > 0)
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(step), second + Length - 1, imag.begin());
    fTransform.Forward(real, imag);
    Finish(out, real, imag);
}

void TSteepLowPass::ApplyToSpread(std::span<const double> in, std::span<double> out, std::vector<double>& work) const
{
    // The transform of a signal with zeros between its frames is that of its frames, twice over.
    constexpr std::size_t Half = SteepTransformSize / 2;
    work.assign(2 * SteepTransformSize, 0.0);
    const std::span real = std::span(work).first(SteepTransformSize);
    const std::span imag = std::span(work).last(SteepTransformSize);
    const std::size_t step = static_cast<std::size_t>(fStep) / 2;
    const std::size_t first = (std::min(out.size(), 2 * step) + Length) / 2;
    const std::size_t second = out.size() > 2 * step ? (out.size() - 2 * step + Length) / 2 : 0;
    std::copy_n(in.begin(), first, real.begin());
    if (second > 0)
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(step), second, imag.begin());
    // In bit-reversed order, each value of the half transform stands for two neighbours of the whole one.
    fHalfTransform.Forward(real.first(Half), imag.first(Half));
    for (const std::span parts : {real, imag}) {
        for (std::size_t k = Half; k-- > 0;)
            parts[2 * k + 1] = parts[2 * k] = parts[k];
    }
    Finish(out, real, imag);
}

void TSteepLowPass::Finish(std::span<double> out, std::span<double> real, std::span<double> imag) const
{
    // Each lane as one value's product would be, in the same order.
    for (std::size_t k = 0; k < real.size(); k += 2) {
        const __m128d ar = _mm_loadu_pd(&real[k]), ai = _mm_loadu_pd(&imag[k]);
        const __m128d br = _mm_loadu_pd(&fSpectrumReal[k]), bi = _mm_loadu_pd(&fSpectrumImag[k]);
        _mm_storeu_pd(&real[k], _mm_sub_pd(_mm_mul_pd(ar, br), _mm_mul_pd(ai, bi)));
        _mm_storeu_pd(&imag[k], _mm_add_pd(_mm_mul_pd(ar, bi), _mm_mul_pd(ai, br)));
    }
    fTransform.Backward(real, imag);
    const std::size_t step = static_cast<std::size_t>(fStep);
    const std::size_t first = std::min(out.size(), step);
    std::copy_n(real.begin() + Length - 1, first, out.begin());
    std::copy_n(imag.begin() + Length - 1, out.size() - first, out.begin() + static_cast<std::ptrdiff_t>(first));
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
