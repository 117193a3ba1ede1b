#include "audio/Resamplers.h"

#include "audio/SincFilters.h"
#include "platform/system/Numbers.h"

#include <emmintrin.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

/// What one frame's sum takes: Σ frames[k] (weights[k] + fraction × slopes[k]).
struct TTerms {
    const double* Frames;
    const double* Weights;
    const double* Slopes;
    double Fraction;
};

/// The sums of `Count` frames, each in four sums side by side, sums[l] over k = l mod 4, added up as (0 + 1) + (2 +
/// 3). Sums 0 and 1 share a vector, as do 2 and 3, and each lane does the scalar arithmetic in its order, so the
/// vectors change no bit; several frames at once keep the processor busy while each sum waits on its last addition.
/// `taps` is a multiple of 4.
template <std::size_t Count>
std::array<double, Count> Interpolated(const std::array<TTerms, Count>& terms, std::size_t taps)
{
    __m128d low[Count];
    __m128d high[Count];
    __m128d fraction[Count];
    for (std::size_t n = 0; n < Count; ++n) {
        low[n] = high[n] = _mm_setzero_pd();
        fraction[n] = _mm_set1_pd(terms[n].Fraction);
    }
    for (std::size_t k = 0; k < taps; k += 4) {
        for (std::size_t n = 0; n < Count; ++n) {
            const TTerms& t = terms[n];
            const __m128d frameLow = _mm_loadu_pd(t.Frames + k);
            const __m128d frameHigh = _mm_loadu_pd(t.Frames + k + 2);
            const __m128d weightLow =
                _mm_add_pd(_mm_loadu_pd(t.Weights + k), _mm_mul_pd(fraction[n], _mm_loadu_pd(t.Slopes + k)));
            const __m128d weightHigh =
                _mm_add_pd(_mm_loadu_pd(t.Weights + k + 2), _mm_mul_pd(fraction[n], _mm_loadu_pd(t.Slopes + k + 2)));
            low[n] = _mm_add_pd(low[n], _mm_mul_pd(frameLow, weightLow));
            high[n] = _mm_add_pd(high[n], _mm_mul_pd(frameHigh, weightHigh));
        }
    }
    std::array<double, Count> result{};
    for (std::size_t n = 0; n < Count; ++n) {
        // (sum 0 + sum 1, sum 2 + sum 3), then their sum.
        const __m128d pairs = _mm_add_pd(_mm_unpacklo_pd(low[n], high[n]), _mm_unpackhi_pd(low[n], high[n]));
        result[n] = _mm_cvtsd_f64(_mm_add_sd(pairs, _mm_unpackhi_pd(pairs, pairs)));
    }
    return result;
}

#if defined(__x86_64__)
/// The same sums with all four side by side in one vector of the processor's wider instructions. Each lane again does
/// the scalar arithmetic in its order, and there are no fused operations, so the bits are those of the narrower
/// vectors.
__attribute__((target("avx"))) void SumEachWide(std::span<const TTerms> terms, std::size_t taps, std::span<double> sums)
{
    for (std::size_t n = 0; n < terms.size(); ++n) {
        const TTerms& t = terms[n];
        const __m256d fraction = _mm256_set1_pd(t.Fraction);
        __m256d four = _mm256_setzero_pd();
        for (std::size_t k = 0; k < taps; k += 4) {
            const __m256d weight =
                _mm256_add_pd(_mm256_loadu_pd(t.Weights + k), _mm256_mul_pd(fraction, _mm256_loadu_pd(t.Slopes + k)));
            four = _mm256_add_pd(four, _mm256_mul_pd(_mm256_loadu_pd(t.Frames + k), weight));
        }
        const __m128d low = _mm256_castpd256_pd128(four);
        const __m128d high = _mm256_extractf128_pd(four, 1);
        const __m128d pairs = _mm_add_pd(_mm_unpacklo_pd(low, high), _mm_unpackhi_pd(low, high));
        sums[n] = _mm_cvtsd_f64(_mm_add_sd(pairs, _mm_unpackhi_pd(pairs, pairs)));
    }
}
#endif

/// Interpolated for each of `terms` into `sums`, with the widest vectors that the processor has.
void SumEach(std::span<const TTerms> terms, std::size_t taps, std::span<double> sums)
{
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide)
        return SumEachWide(terms, taps, sums);
#endif
    for (std::size_t n = 0; n < terms.size(); ++n)
        sums[n] = Interpolated<1>(std::array{terms[n]}, taps)[0];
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
        // A frame waits here for another to be summed beside it.
        std::size_t waiting = 0;
        TTerms waitingTerms{};
        for (std::int64_t i = begin; i < end; ++i) {
            const double* frames = filtered.data() + (whole - Kernel::HalfWidth + 1 - first);
            if (rest == 0) {
                // On a frame of the doubled signal the weights are 1 and zeros.
                dest[static_cast<std::size_t>(i)] = Narrowed(frames[Kernel::HalfWidth - 1]);
            } else {
                const double phase = static_cast<double>(rest) * Kernel::Phases / static_cast<double>(destFrames);
                const int row = static_cast<int>(phase);
                const TTerms terms{frames, kernel.Weights(row).data(), kernel.WeightSlopes(row).data(), phase - row};
                if (waiting == 0) {
                    waiting = static_cast<std::size_t>(i) + 1;
                    waitingTerms = terms;
                } else {
                    const auto sums = Interpolated<2>(std::array{waitingTerms, terms}, Kernel::Taps);
                    dest[waiting - 1] = Narrowed(sums[0]);
                    dest[static_cast<std::size_t>(i)] = Narrowed(sums[1]);
                    waiting = 0;
                }
            }
            whole += wholeStep;
            rest += restStep;
            if (rest >= destFrames) {
                rest -= destFrames;
                ++whole;
            }
        }
        if (waiting != 0)
            dest[waiting - 1] = Narrowed(Interpolated<1>(std::array{waitingTerms}, Kernel::Taps)[0]);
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
          fPiece(std::clamp<std::int64_t>(WindowFrames * fDoubledFrames / fSourceFrames, 1, MaxPiece)),
          fWindow(static_cast<std::size_t>((fPiece - 1) * fSourceFrames / fDoubledFrames + fKernel->Taps() + 2)),
          fNext(first)
    {}

    /// The next frames of the source at twice the destination rate. The stretched kernel also filters out all that
    /// would fold back into the band that the steep low-pass keeps.
    void Fill(std::span<double> frames)
    {
        const auto taps = static_cast<std::size_t>(fKernel->Taps());
        const auto phases = static_cast<double>(fKernel->Phases());
        const auto doubled = static_cast<double>(fDoubledFrames);
        for (std::size_t done = 0; done < frames.size();) {
            const auto count = static_cast<std::size_t>(
                std::min<std::int64_t>(fPiece, static_cast<std::int64_t>(frames.size() - done)));
            // Frame j lies whole + rest / 2D frames into the source, and both step on by whole numbers.
            std::int64_t whole = 0;
            std::int64_t rest = 0;
            Locate(fNext, whole, rest);
            std::int64_t lastWhole = 0;
            std::int64_t lastRest = 0;
            Locate(fNext + static_cast<std::int64_t>(count) - 1, lastWhole, lastRest);
            const std::int64_t low = whole - fKernel->Before();
            Widen(low, lastWhole - fKernel->Before() + static_cast<std::int64_t>(taps));
            for (std::size_t j = 0; j < count; ++j) {
                const double phase = static_cast<double>(rest) * phases / doubled;
                const int row = static_cast<int>(phase);
                fTerms[j] = {fWindow.data() + (whole - fKernel->Before() - low), fKernel->Weights(row).data(),
                             fKernel->WeightSlopes(row).data(), phase - row};
                whole += fWholeStep;
                rest += fRestStep;
                if (rest >= fDoubledFrames) {
                    rest -= fDoubledFrames;
                    ++whole;
                }
            }
            SumEach(std::span(fTerms).first(count), taps, frames.subspan(done, count));
            fNext += static_cast<std::int64_t>(count);
            done += count;
        }
    }

private:
    /// About how many frames of the source a piece's window holds, and the most frames of a piece.
    static constexpr std::int64_t WindowFrames = 8192;
    static constexpr std::int64_t MaxPiece = 512;

    /// Where frame j lies: whole + rest / 2D frames into the source, 0 <= rest < 2D.
    void Locate(std::int64_t j, std::int64_t& whole, std::int64_t& rest) const
    {
        const std::int64_t position = j * fSourceFrames;
        whole = position / fDoubledFrames;
        rest = position % fDoubledFrames;
        if (rest < 0) {
            --whole;
            rest += fDoubledFrames;
        }
    }

    /// Copies the source's frames from `low` to before `high` into the window as doubles, once for all the frames
    /// of a piece that read them; they are the values that each frame's sum would widen them to. Beyond its ends the
    /// source is silent, and a frame that reads only silence sums to +0, as it must.
    void Widen(std::int64_t low, std::int64_t high)
    {
        for (std::int64_t n = low; n < high; ++n)
            fWindow[static_cast<std::size_t>(n - low)] =
                n >= 0 && n < fSourceFrames ? static_cast<double>(fSource[static_cast<std::size_t>(n)]) : 0.0;
    }

    std::span<const float> fSource;
    std::int64_t fSourceFrames;
    std::int64_t fDoubledFrames;
    std::shared_ptr<const TStretchedKernel> fKernel;
    std::int64_t fWholeStep = fSourceFrames / fDoubledFrames;
    std::int64_t fRestStep = fSourceFrames % fDoubledFrames;
    /// The doubled frames of a piece, whose window stays within the first-level cache.
    std::int64_t fPiece;
    std::vector<double> fWindow;
    std::vector<TTerms> fTerms = std::vector<TTerms>(static_cast<std::size_t>(fPiece));
    std::int64_t fNext;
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
        doubler.Fill(std::span(doubled).subspan(kept, count + Overlap - kept));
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
