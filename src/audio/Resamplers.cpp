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
#include <numeric>
#include <type_traits>
#include <vector>

namespace kestu::audio {
namespace {

constexpr auto Largest = static_cast<double>(std::numeric_limits<float>::max());

/// The filters overshoot, which must not turn the largest floats into infinities.
float Narrowed(double value)
{
    return static_cast<float>(std::clamp(value, -Largest, Largest));
}

/// Narrowed, for every `stride`-th of `from` into each of `to`, two at a time. The vectors' maximum and minimum take a
/// limit only where the value lies beyond it and keep a value that is not a number, as the clamp does, and the
/// conversion rounds as the scalar one does.
void NarrowEach(const double* from, std::size_t stride, std::span<float> to)
{
    const __m128d low = _mm_set1_pd(-Largest);
    const __m128d high = _mm_set1_pd(Largest);
    std::size_t i = 0;
    for (; i + 2 <= to.size(); i += 2) {
        const __m128d pair = _mm_unpacklo_pd(_mm_load_sd(from + i * stride), _mm_load_sd(from + (i + 1) * stride));
        _mm_storel_pi(reinterpret_cast<__m64*>(to.data() + i), _mm_cvtpd_ps(_mm_min_pd(high, _mm_max_pd(low, pair))));
    }
    if (i < to.size())
        to[i] = Narrowed(from[i * stride]);
}

/// What one frame's sum takes: Σ frames[k] (weights[k] + fraction × slopes[k]).
struct TTerms {
    const double* Frames;
    const double* Weights;
    const double* Slopes;
    double Fraction;
};

/// The same, with the weights made ahead: Σ frames[k] weights[k].
struct TWeighted {
    const double* Frames;
    const double* Weights;
};

/// Weights k and k + 1 of a frame's sum.
__m128d WeightsAt(const TTerms& t, std::size_t k)
{
    return _mm_add_pd(_mm_loadu_pd(t.Weights + k), _mm_mul_pd(_mm_set1_pd(t.Fraction), _mm_loadu_pd(t.Slopes + k)));
}

__m128d WeightsAt(const TWeighted& t, std::size_t k)
{
    return _mm_loadu_pd(t.Weights + k);
}

/// The sums of `Count` frames, each in four sums side by side, sums[l] over k = l mod 4, added up as (0 + 1) + (2 +
/// 3). Sums 0 and 1 share a vector, as do 2 and 3, and each lane does the scalar arithmetic in its order, so the
/// vectors change no bit; several frames at once keep the processor busy while each sum waits on its last addition.
/// `taps` is a multiple of 4.
template <std::size_t Count, typename TFrameTerms>
std::array<double, Count> Interpolated(const std::array<TFrameTerms, Count>& terms, std::size_t taps)
{
    __m128d low[Count];
    __m128d high[Count];
    for (std::size_t n = 0; n < Count; ++n)
        low[n] = high[n] = _mm_setzero_pd();
    for (std::size_t k = 0; k < taps; k += 4) {
        for (std::size_t n = 0; n < Count; ++n) {
            const TFrameTerms& t = terms[n];
            low[n] = _mm_add_pd(low[n], _mm_mul_pd(_mm_loadu_pd(t.Frames + k), WeightsAt(t, k)));
            high[n] = _mm_add_pd(high[n], _mm_mul_pd(_mm_loadu_pd(t.Frames + k + 2), WeightsAt(t, k + 2)));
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
template <typename TFrameTerms>
__attribute__((target("avx"))) void SumEachWide(std::span<const TFrameTerms> terms, std::size_t taps,
                                                std::span<double> sums)
{
    for (std::size_t n = 0; n < terms.size(); ++n) {
        const TFrameTerms& t = terms[n];
        __m256d four = _mm256_setzero_pd();
        for (std::size_t k = 0; k < taps; k += 4) {
            // In the body, not in a function of its own: a function that returns a wide vector passes it through the
            // stack, which 64-bit Windows builds do not align for it.
            __m256d weight = _mm256_loadu_pd(t.Weights + k);
            if constexpr (std::is_same_v<TFrameTerms, TTerms>)
                weight =
                    _mm256_add_pd(weight, _mm256_mul_pd(_mm256_set1_pd(t.Fraction), _mm256_loadu_pd(t.Slopes + k)));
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
template <typename TFrameTerms>
void SumEach(std::span<const TFrameTerms> terms, std::size_t taps, std::span<double> sums)
{
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide)
        return SumEachWide(terms, taps, sums);
#endif
    std::size_t n = 0;
    for (; n + 2 <= terms.size(); n += 2) {
        const auto pair = Interpolated<2>(std::array{terms[n], terms[n + 1]}, taps);
        sums[n] = pair[0];
        sums[n + 1] = pair[1];
    }
    if (n < terms.size())
        sums[n] = Interpolated<1>(std::array{terms[n]}, taps)[0];
}

/// Where the frames of a conversion lie in the signal that its kernel reads: frame i at i × N / M frames, which is
/// whole + rest / M. The rests are multiples of gcd(N, M), so they take only M / gcd(N, M) values, met again and again;
/// counted in steps of that size, the rest and the whole part step on by whole numbers, which spares a division per
/// frame.
class TPositions {
public:
    TPositions(std::int64_t numerator, std::int64_t denominator)
        : fNumerator(numerator), fDenominator(denominator), fUnit(std::gcd(numerator, denominator)),
          fPeriod(denominator / fUnit), fWholeStep(numerator / denominator), fRestStep(numerator % denominator / fUnit)
    {}

    /// The rests that frames meet, numbered from 0: rest r is r × unit / M past a frame.
    std::int64_t Period() const { return fPeriod; }
    std::int64_t Unit() const { return fUnit; }

    /// How far the whole part steps on from frame to frame, or one more where the rest passes M.
    std::int64_t WholeStep() const { return fWholeStep; }

    std::int64_t Whole() const { return fWhole; }
    std::int64_t Rest() const { return fRest; }

    /// Goes to frame i, which may lie before the first.
    void Locate(std::int64_t i)
    {
        const std::int64_t position = i * fNumerator;
        fWhole = position / fDenominator;
        std::int64_t rest = position % fDenominator;
        if (rest < 0) {
            --fWhole;
            rest += fDenominator;
        }
        fRest = rest / fUnit;
    }

    void Step()
    {
        fWhole += fWholeStep;
        fRest += fRestStep;
        if (fRest >= fPeriod) {
            fRest -= fPeriod;
            ++fWhole;
        }
    }

private:
    std::int64_t fNumerator;
    std::int64_t fDenominator;
    std::int64_t fUnit;
    std::int64_t fPeriod;
    std::int64_t fWholeStep;
    std::int64_t fRestStep;
    std::int64_t fWhole = 0;
    std::int64_t fRest = 0;
};

/// A frame's terms from its kernel's rows: the row of the phase that its rest falls in, and the slopes towards the
/// next, by the rest's share of the way.
template <typename TKernel>
class TSlopedTerms {
public:
    using TFrameTerms = TTerms;

    TSlopedTerms(const TKernel& kernel, int phases, const TPositions& positions)
        : fKernel(kernel), fPhases(phases), fUnit(positions.Unit()),
          fDenominator(static_cast<double>(positions.Period() * positions.Unit()))
    {}

    TTerms operator()(const double* frames, std::int64_t rest) const
    {
        const double phase = static_cast<double>(rest * fUnit) * fPhases / fDenominator;
        const int row = static_cast<int>(phase);
        return {frames, fKernel.Weights(row).data(), fKernel.WeightSlopes(row).data(), phase - row};
    }

private:
    const TKernel& fKernel;
    double fPhases;
    std::int64_t fUnit;
    double fDenominator;
};

/// A frame's terms from weights made ahead for each rest.
class TTabledTerms {
public:
    using TFrameTerms = TWeighted;

    TTabledTerms(std::span<const double> rows, std::size_t taps) : fRows(rows), fTaps(taps) {}

    TWeighted operator()(const double* frames, std::int64_t rest) const
    {
        return {frames, fRows.data() + static_cast<std::size_t>(rest) * fTaps};
    }

private:
    std::span<const double> fRows;
    std::size_t fTaps;
};

/// Calls `convert` with what makes each frame's terms. Where the frames meet few rests, each rest's weights are made
/// once, as each of its frames' sums would make them, and the frames read them from a table that stays in the cache.
template <typename TKernel, typename TConvert>
void WithTerms(const TKernel& kernel, int phases, std::size_t taps, const TPositions& positions, std::int64_t frames,
               const TConvert& convert)
{
    // The table's largest size stays below what the allocator serves from fresh pages.
    constexpr std::int64_t MostTabled = 12 * 1024;
    constexpr std::int64_t FewestUses = 4;
    const TSlopedTerms<TKernel> sloped(kernel, phases, positions);
    const std::int64_t rests = positions.Period();
    if (rests * FewestUses > frames || rests * static_cast<std::int64_t>(taps) > MostTabled)
        return convert(sloped);
    std::vector<double> rows(static_cast<std::size_t>(rests) * taps);
    for (std::int64_t rest = 0; rest < rests; ++rest) {
        const TTerms terms = sloped(nullptr, rest);
        double* row = rows.data() + static_cast<std::size_t>(rest) * taps;
        for (std::size_t k = 0; k < taps; ++k)
            row[k] = terms.Weights[k] + terms.Fraction * terms.Slopes[k];
    }
    convert(TTabledTerms(rows, taps));
}

/// Up-sampling: the source goes to twice its rate through the steep low-pass, and the kernel takes each frame of
/// `dest` from there. Frame i lies 2iS / D frames into the doubled signal, which the positions keep exact.
template <typename TMaker>
void ConvertUp(std::span<const float> source, std::span<float> dest, TPositions positions, const TMaker& makeTerms)
{
    using Kernel = TInterpolationKernel;
    using TFrameTerms = typename TMaker::TFrameTerms;
    const TSteepLowPass& steep = TSteepLowPass::Shared();
    const auto sourceFrames = static_cast<std::int64_t>(source.size());
    const auto destFrames = static_cast<std::int64_t>(dest.size());
    const auto block = static_cast<std::size_t>(steep.MaxBlock());
    std::vector<double> spaced((block + TSteepLowPass::Length) / 2);
    std::vector<double> filtered(block);
    std::vector<double> work;
    // As many frames as leave the doubled frames that they read within one block.
    const std::int64_t framesPerBlock =
        std::max<std::int64_t>(1, (steep.MaxBlock() - Kernel::Taps - 3) * destFrames / (2 * sourceFrames));
    // The frames that are summed together, and where each goes.
    constexpr std::size_t Group = 64;
    std::array<TFrameTerms, Group> grouped{};
    std::array<std::size_t, Group> places{};
    std::array<double, Group> sums{};
    std::size_t count = 0;
    const auto sumGrouped = [&] {
        SumEach(std::span<const TFrameTerms>(grouped).first(count), Kernel::Taps, std::span(sums).first(count));
        for (std::size_t n = 0; n < count; ++n)
            dest[places[n]] = Narrowed(sums[n]);
        count = 0;
    };

    for (std::int64_t begin = 0; begin < destFrames; begin += framesPerBlock) {
        const std::int64_t end = std::min(destFrames, begin + framesPerBlock);
        // The doubled signal holds the source on its even frames, so the block starts on one of those.
        std::int64_t first = 2 * begin * sourceFrames / destFrames - Kernel::HalfWidth + 1;
        first -= (first - TSteepLowPass::Delay) & 1;
        const auto filteredCount =
            static_cast<std::size_t>(2 * (end - 1) * sourceFrames / destFrames + Kernel::HalfWidth - first + 1);
        const std::size_t spread = (filteredCount + TSteepLowPass::Length) / 2;
        // The factor 2 makes up for the zeros between the frames.
        const std::int64_t firstSource = (first - TSteepLowPass::Delay) / 2;
        for (std::size_t j = 0; j < spread; ++j) {
            const std::int64_t frame = firstSource + static_cast<std::int64_t>(j);
            spaced[j] = frame >= 0 && frame < sourceFrames
                            ? 2 * static_cast<double>(source[static_cast<std::size_t>(frame)])
                            : 0.0;
        }
        steep.ApplyToSpread(std::span(spaced).first(spread), std::span(filtered).first(filteredCount), work);

        positions.Locate(begin);
        if (positions.Period() == 1) {
            // Every frame lies on a frame of the doubled signal.
            NarrowEach(filtered.data() + (positions.Whole() - first), static_cast<std::size_t>(positions.WholeStep()),
                       dest.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
            continue;
        }
        for (std::int64_t i = begin; i < end; ++i) {
            const double* frames = filtered.data() + (positions.Whole() - Kernel::HalfWidth + 1 - first);
            if (positions.Rest() == 0) {
                // On a frame of the doubled signal the weights are 1 and zeros.
                dest[static_cast<std::size_t>(i)] = Narrowed(frames[Kernel::HalfWidth - 1]);
            } else {
                grouped[count] = makeTerms(frames, positions.Rest());
                places[count++] = static_cast<std::size_t>(i);
                if (count == Group)
                    sumGrouped();
            }
            positions.Step();
        }
        // The next block's frames take the place of these.
        sumGrouped();
    }
}

void ConvertUp(std::span<const float> source, std::span<float> dest)
{
    using Kernel = TInterpolationKernel;
    const auto destFrames = static_cast<std::int64_t>(dest.size());
    const TPositions positions(2 * static_cast<std::int64_t>(source.size()), destFrames);
    WithTerms(Kernel::Shared(), Kernel::Phases, Kernel::Taps, positions, destFrames,
              [&](const auto& makeTerms) { ConvertUp(source, dest, positions, makeTerms); });
}

/// Down-sampling: the kernel takes the source to twice the rate of `dest`, and the steep low-pass leaves every other
/// frame of that. Frame j of the doubled result lies jS / 2D frames into the source.
template <typename TMaker>
class TDownConverter {
public:
    using TFrameTerms = typename TMaker::TFrameTerms;

    /// Starts at frame `first` of the doubled result.
    TDownConverter(std::span<const float> source, const TStretchedKernel& kernel, const TPositions& positions,
                   const TMaker& makeTerms, std::int64_t first)
        : fSource(source), fSourceFrames(static_cast<std::int64_t>(source.size())),
          fDoubledFrames(positions.Period() * positions.Unit()), fKernel(kernel), fPositions(positions),
          fMakeTerms(makeTerms),
          fPiece(std::clamp<std::int64_t>(WindowFrames * fDoubledFrames / fSourceFrames, 1, MaxPiece)),
          fWindow(static_cast<std::size_t>((fPiece - 1) * fSourceFrames / fDoubledFrames + fKernel.Taps() + 2)),
          fTerms(static_cast<std::size_t>(fPiece)), fNext(first)
    {}

    /// The next frames of the source at twice the destination rate. The stretched kernel also filters out all that
    /// would fold back into the band that the steep low-pass keeps.
    void Fill(std::span<double> frames)
    {
        const auto taps = static_cast<std::size_t>(fKernel.Taps());
        for (std::size_t done = 0; done < frames.size();) {
            const auto count = static_cast<std::size_t>(
                std::min<std::int64_t>(fPiece, static_cast<std::int64_t>(frames.size() - done)));
            fPositions.Locate(fNext + static_cast<std::int64_t>(count) - 1);
            const std::int64_t lastWhole = fPositions.Whole();
            fPositions.Locate(fNext);
            const std::int64_t low = fPositions.Whole() - fKernel.Before();
            Widen(low, lastWhole - fKernel.Before() + static_cast<std::int64_t>(taps));
            for (std::size_t j = 0; j < count; ++j) {
                fTerms[j] =
                    fMakeTerms(fWindow.data() + (fPositions.Whole() - fKernel.Before() - low), fPositions.Rest());
                fPositions.Step();
            }
            SumEach(std::span<const TFrameTerms>(fTerms).first(count), taps, frames.subspan(done, count));
            fNext += static_cast<std::int64_t>(count);
            done += count;
        }
    }

private:
    /// About how many frames of the source a piece's window holds, and the most frames of a piece.
    static constexpr std::int64_t WindowFrames = 8192;
    static constexpr std::int64_t MaxPiece = 512;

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
    const TStretchedKernel& fKernel;
    TPositions fPositions;
    const TMaker& fMakeTerms;
    /// The doubled frames of a piece, whose window stays within the first-level cache.
    std::int64_t fPiece;
    std::vector<double> fWindow;
    std::vector<TFrameTerms> fTerms;
    std::int64_t fNext;
};

template <typename TMaker>
void ConvertDown(std::span<const float> source, std::span<float> dest, const TStretchedKernel& kernel,
                 const TPositions& positions, const TMaker& makeTerms)
{
    constexpr std::size_t Overlap = TSteepLowPass::Length - 1;
    const TSteepLowPass& steep = TSteepLowPass::Shared();
    // The blocks ask for the doubled frames in order, from the first that the filter's delay reaches back to.
    TDownConverter<TMaker> doubler(source, kernel, positions, makeTerms, -TSteepLowPass::Delay);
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
        NarrowEach(filtered.data(), 2, dest.subspan(begin, end - begin));
        std::copy_n(doubled.begin() + static_cast<std::ptrdiff_t>(count), Overlap, doubled.begin());
        kept = Overlap;
    }
}

void ConvertDown(std::span<const float> source, std::span<float> dest)
{
    const auto sourceFrames = static_cast<std::int64_t>(source.size());
    const std::int64_t doubledFrames = 2 * static_cast<std::int64_t>(dest.size());
    const auto kernel =
        TStretchedKernel::Shared(static_cast<double>(doubledFrames) / static_cast<double>(sourceFrames));
    const TPositions positions(sourceFrames, doubledFrames);
    WithTerms(*kernel, kernel->Phases(), static_cast<std::size_t>(kernel->Taps()), positions, doubledFrames,
              [&](const auto& makeTerms) { ConvertDown(source, dest, *kernel, positions, makeTerms); });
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
