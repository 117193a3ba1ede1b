#include "audio/Resamplers.h"

#include "audio/SincFilters.h"
#include "platform/system/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestu::audio {
namespace {

constexpr auto Largest = static_cast<double>(std::numeric_limits<float>::max());

/// The filters overshoot, which must not turn the largest floats into infinities.
float Narrowed(double value)
{
    return static_cast<float>(std::clamp(value, -Largest, Largest));
}

/// Σ frames[k] (weights[k] + fraction × slopes[k]), in four sums side by side. `frames` may be floats or doubles, and
/// the weights' count is a multiple of 4.
template <typename TFrame>
double Interpolated(const TFrame* frames, std::span<const double> weights, std::span<const double> slopes,
                    double fraction)
{
    std::array<double, 4> sums{};
    for (std::size_t k = 0; k < weights.size(); k += 4) {
        for (std::size_t l = 0; l < 4; ++l)
            sums[l] += static_cast<double>(frames[k + l]) * (weights[k + l] + fraction * slopes[k + l]);
    }
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

/// Up-sampling: the source goes to twice its rate through the steep low-pass, and the kernel takes each frame of
/// `dest` from there. Frame i lies 2iS / D frames into the doubled signal, which the sums below keep exact.
void ConvertUp(std::span<const float> source, std::span<float> dest)
{
    using Kernel = TInterpolationKernel;
    const TSteepLowPass& steep = TSteepLowPass::Shared();
    const Kernel& kernel = Kernel::Shared();
    const auto sourceFrames = static_cast<std::int64_t>(source.size());
    const auto destFrames = static_cast<std::int64_t>(dest.size());
    const auto block = static_cast<std::size_t>(steep.MaxBlock());
    std::vector<double> spaced((block + TSteepLowPass::Length) / 2);
    std::vector<double> filtered(block);
    std::vector<double> work;
    // As many frames as leave the doubled frames that they read within one block.
    const std::int64_t framesPerBlock =
        std::max<std::int64_t>(1, (steep.MaxBlock() - Kernel::Taps - 3) * destFrames / (2 * sourceFrames));

    const std::int64_t wholeStep = 2 * sourceFrames / destFrames;
    const std::int64_t restStep = 2 * sourceFrames % destFrames;

    for (std::int64_t begin = 0; begin < destFrames; begin += framesPerBlock) {
        const std::int64_t end = std::min(destFrames, begin + framesPerBlock);
        // The doubled signal holds the source on its even frames, so the block starts on one of those.
        std::int64_t first = 2 * begin * sourceFrames / destFrames - Kernel::HalfWidth + 1;
        first -= (first - TSteepLowPass::Delay) & 1;
        const auto count =
            static_cast<std::size_t>(2 * (end - 1) * sourceFrames / destFrames + Kernel::HalfWidth - first + 1);
        const std::size_t spread = (count + TSteepLowPass::Length) / 2;
        // The factor 2 makes up for the zeros between the frames.
        const std::int64_t firstSource = (first - TSteepLowPass::Delay) / 2;
        for (std::size_t j = 0; j < spread; ++j) {
            const std::int64_t frame = firstSource + static_cast<std::int64_t>(j);
            spaced[j] = frame >= 0 && frame < sourceFrames
                            ? 2 * static_cast<double>(source[static_cast<std::size_t>(frame)])
                            : 0.0;
        }
        steep.ApplyToSpread(std::span(spaced).first(spread), std::span(filtered).first(count), work);

        // Frame i lies whole + rest / D frames in; both step on by whole numbers, which spares a division per frame.
        std::int64_t whole = 2 * begin * sourceFrames / destFrames;
        std::int64_t rest = 2 * begin * sourceFrames % destFrames;
        for (std::int64_t i = begin; i < end; ++i) {
            const double phase = static_cast<double>(rest) * Kernel::Phases / static_cast<double>(destFrames);
            const int row = static_cast<int>(phase);
            const double* frames = filtered.data() + (whole - Kernel::HalfWidth + 1 - first);
            // On a frame of the doubled signal the weights are 1 and zeros.
            dest[static_cast<std::size_t>(i)] =
                Narrowed(rest == 0 ? frames[Kernel::HalfWidth - 1]
                                   : Interpolated(frames, kernel.Weights(row), kernel.WeightSlopes(row), phase - row));
            whole += wholeStep;
            rest += restStep;
            if (rest >= destFrames) {
                rest -= destFrames;
                ++whole;
            }
        }
    }
}

/// Down-sampling: the kernel takes the source to twice the rate of `dest`, and the steep low-pass leaves every other
/// frame of that. Frame j of the doubled result lies jS / 2D frames into the source.
class TDownConverter {
public:
    /// Starts at frame `first` of the doubled result.
    TDownConverter(std::span<const float> source, std::int64_t destFrames, std::int64_t first)
        : fSource(source), fSourceFrames(static_cast<std::int64_t>(source.size())), fDoubledFrames(2 * destFrames),
          fKernel(TStretchedKernel::Shared(static_cast<double>(fDoubledFrames) / static_cast<double>(fSourceFrames))),
          fEdge(fSourceFrames - fKernel->Taps()), fPadded(static_cast<std::size_t>(fKernel->Taps())),
          fWholeStep(fSourceFrames / fDoubledFrames), fRestStep(fSourceFrames % fDoubledFrames),
          fWhole(first * fSourceFrames / fDoubledFrames), fRest(first * fSourceFrames % fDoubledFrames)
    {
        if (fRest < 0) {
            --fWhole;
            fRest += fDoubledFrames;
        }
    }

    /// The next frame of the source at twice the destination rate. The stretched kernel also filters out all that
    /// would fold back into the band that the steep low-pass keeps.
    double Next()
    {
        // Frame j lies jS / 2D frames into the source, whole + rest / 2D, and both step on by whole numbers.
        const std::int64_t whole = fWhole;
        const std::int64_t rest = fRest;
        fWhole += fWholeStep;
        fRest += fRestStep;
        if (fRest >= fDoubledFrames) {
            fRest -= fDoubledFrames;
            ++fWhole;
        }
        const double phase = static_cast<double>(rest) * fKernel->Phases() / static_cast<double>(fDoubledFrames);
        const int row = static_cast<int>(phase);
        const std::int64_t start = whole - fKernel->Before();
        const std::int64_t taps = fKernel->Taps();
        if (start <= -taps || start >= fSourceFrames)
            return 0;
        const float* frames = fSource.data() + start;
        if (start < 0 || start > fEdge) {
            // Beyond its ends the source is silent.
            for (std::int64_t k = 0; k < taps; ++k) {
                const std::int64_t n = start + k;
                fPadded[static_cast<std::size_t>(k)] =
                    n >= 0 && n < fSourceFrames ? fSource[static_cast<std::size_t>(n)] : 0.0f;
            }
            frames = fPadded.data();
        }
        return Interpolated(frames, fKernel->Weights(row), fKernel->WeightSlopes(row), phase - row);
    }

private:
    std::span<const float> fSource;
    std::int64_t fSourceFrames;
    std::int64_t fDoubledFrames;
    std::shared_ptr<const TStretchedKernel> fKernel;
    /// The last frame whose weights lie wholly within the source.
    std::int64_t fEdge;
    std::vector<float> fPadded;
    std::int64_t fWholeStep;
    std::int64_t fRestStep;
    std::int64_t fWhole;
    std::int64_t fRest;
};

void ConvertDown(std::span<const float> source, std::span<float> dest)
{
    constexpr std::size_t Overlap = TSteepLowPass::Length - 1;
    const TSteepLowPass& steep = TSteepLowPass::Shared();
    // The blocks ask for the doubled frames in order, from the first that the filter's delay reaches back to.
    TDownConverter doubler(source, static_cast<std::int64_t>(dest.size()), -TSteepLowPass::Delay);
    const auto block = static_cast<std::size_t>(steep.MaxBlock());
    std::vector<double> doubled(block + Overlap);
    std::vector<double> filtered(block);
    std::vector<double> work;
    // What the last block's filter had read beyond its own frames, the next one reads again.
    std::size_t kept = 0;

    for (std::size_t begin = 0; begin < dest.size(); begin += block / 2) {
        const std::size_t end = std::min(dest.size(), begin + block / 2);
        const std::size_t count = 2 * (end - begin);
        for (std::size_t j = kept; j < count + Overlap; ++j)
            doubled[j] = doubler.Next();
        steep.Apply(std::span(doubled).first(count + Overlap), std::span(filtered).first(count), work);
        for (std::size_t i = begin; i < end; ++i)
            dest[i] = Narrowed(filtered[2 * (i - begin)]);
        std::copy_n(doubled.begin() + static_cast<std::ptrdiff_t>(count), Overlap, doubled.begin());
        kept = Overlap;
    }
}

} // namespace

std::optional<int> ConvertedFrameCount(int frames, double sourceRate, double destRate)
{
    const double count = destRate * frames / sourceRate;
    if (std::isnan(count) || count > MaxConvertedFrames)
        return std::nullopt;
    return frames > 0 ? std::max(platform::Round(count), 1) : 0;
}

void TLinearResampler::Resample(std::span<const float> source, std::span<float> dest)
{
    if (source.empty() || dest.size() <= 1) {
        std::fill(dest.begin(), dest.end(), source.empty() ? 0.0f : source.front());
        return;
    }
    const auto lastSource = static_cast<double>(source.size() - 1);
    const auto lastDest = static_cast<double>(dest.size() - 1);
    for (std::size_t i = 0; i < dest.size(); ++i) {
        const double position = static_cast<double>(i) / lastDest * lastSource;
        const auto k = static_cast<std::size_t>(position);
        const auto a = static_cast<double>(source[k]);
        const double b = k + 1 < source.size() ? static_cast<double>(source[k + 1]) : 0.0;
        dest[i] = static_cast<float>(a + (b - a) * (position - static_cast<double>(k)));
    }
}

void Tr8bResampler::Resample(std::span<const float> source, std::span<float> dest)
{
    if (source.empty() || dest.empty())
        std::fill(dest.begin(), dest.end(), 0.0f);
    else if (dest.size() == source.size())
        std::copy(source.begin(), source.end(), dest.begin());
    else if (dest.size() > source.size())
        ConvertUp(source, dest);
    else
        ConvertDown(source, dest);
}

void Resample(TResampleMethod method, std::span<const float> source, std::span<float> dest)
{
    if (method == WindowedSinc)
        Tr8bResampler::Resample(source, dest);
    else
        TLinearResampler::Resample(source, dest);
}

} // namespace kestu::audio
