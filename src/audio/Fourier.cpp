#include "audio/Fourier.h"

#include <emmintrin.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <numbers>

namespace kestu::audio {
namespace {

// The series below converge to the last digit for angles up to π / 4 with this many terms.
constexpr int SeriesTerms = 12;

double SineSeries(double angle)
{
    const double square = angle * angle;
    double term = angle;
    double sum = angle;
    for (int k = 1; k < SeriesTerms; ++k) {
        term *= -square / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

double CosineSeries(double angle)
{
    const double square = angle * angle;
    double term = 1;
    double sum = 1;
    for (int k = 1; k < SeriesTerms; ++k) {
        term *= -square / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

/// The pass whose turns are all 1: each pair of neighbours becomes its sum and its difference.
void AddAndSubtractNeighbours(double* parts, std::size_t size)
{
    for (std::size_t i = 0; i < size; i += 4) {
        const __m128d low = _mm_loadu_pd(parts + i);
        const __m128d high = _mm_loadu_pd(parts + i + 2);
        // Frames i and i + 2 in one vector, i + 1 and i + 3 in the other.
        const __m128d a = _mm_unpacklo_pd(low, high);
        const __m128d b = _mm_unpackhi_pd(low, high);
        const __m128d sum = _mm_add_pd(a, b);
        const __m128d difference = _mm_sub_pd(a, b);
        _mm_storeu_pd(parts + i, _mm_unpacklo_pd(sum, difference));
        _mm_storeu_pd(parts + i + 2, _mm_unpackhi_pd(sum, difference));
    }
}

/// A complex number in each lane: the real parts in one vector and the imaginary ones in the other.
struct TLanes {
    __m128d Real;
    __m128d Imag;
};

/// Hands `butterfly` each two neighbouring values in the first half of a block of `2 * half`, the two `half` after
/// them, and the turns of their places, for a pass with `half` of 2 or more.
template <typename TButterfly>
void ForEachButterfly(double* real, double* imag, std::size_t size, const double* cosines, const double* sines,
                      std::size_t half, TButterfly butterfly)
{
    for (std::size_t start = 0; start < size; start += 2 * half) {
        for (std::size_t k = 0; k < half; k += 2) {
            const std::size_t a = start + k;
            const std::size_t b = a + half;
            TLanes first{_mm_loadu_pd(real + a), _mm_loadu_pd(imag + a)};
            TLanes second{_mm_loadu_pd(real + b), _mm_loadu_pd(imag + b)};
            butterfly(first, second, TLanes{_mm_loadu_pd(cosines + k), _mm_loadu_pd(sines + k)});
            _mm_storeu_pd(real + a, first.Real);
            _mm_storeu_pd(imag + a, first.Imag);
            _mm_storeu_pd(real + b, second.Real);
            _mm_storeu_pd(imag + b, second.Imag);
        }
    }
}

#if defined(__x86_64__)
// The same butterflies four to a vector of the processor's wider instructions. Each lane does what the narrower
// vectors' lanes do, in the same order, with no fused operations, so the bits are theirs. The butterflies are always
// inlined: a function that took or gave a wide vector would pass it through the stack, which 64-bit Windows builds do
// not align for it.

/// Four complex values: their real parts in one vector and their imaginary parts in the other.
struct TWideLanes {
    __m256d Real;
    __m256d Imag;
};

[[gnu::always_inline, gnu::target("avx")]] inline void Load(TWideLanes& lanes, const double* real, const double* imag)
{
    lanes.Real = _mm256_loadu_pd(real);
    lanes.Imag = _mm256_loadu_pd(imag);
}

[[gnu::always_inline, gnu::target("avx")]] inline void Store(const TWideLanes& lanes, double* real, double* imag)
{
    _mm256_storeu_pd(real, lanes.Real);
    _mm256_storeu_pd(imag, lanes.Imag);
}

/// The turns of four butterflies.
[[gnu::always_inline, gnu::target("avx")]] inline TWideLanes Turns(const double* cosines, const double* sines)
{
    return {_mm256_loadu_pd(cosines), _mm256_loadu_pd(sines)};
}

/// Decimation in frequency: a + b, and (a - b) turned by w.
[[gnu::always_inline, gnu::target("avx")]] inline void ForwardButterfly(TWideLanes& a, TWideLanes& b,
                                                                        const TWideLanes& w)
{
    const __m256d wr = w.Real, wi = w.Imag;
    const __m256d dr = _mm256_sub_pd(a.Real, b.Real);
    const __m256d di = _mm256_sub_pd(a.Imag, b.Imag);
    a.Real = _mm256_add_pd(a.Real, b.Real);
    a.Imag = _mm256_add_pd(a.Imag, b.Imag);
    b.Real = _mm256_sub_pd(_mm256_mul_pd(dr, wr), _mm256_mul_pd(di, wi));
    b.Imag = _mm256_add_pd(_mm256_mul_pd(dr, wi), _mm256_mul_pd(di, wr));
}

/// Decimation in time: b turned, then a plus and minus it.
[[gnu::always_inline, gnu::target("avx")]] inline void BackwardButterfly(TWideLanes& a, TWideLanes& b,
                                                                         const TWideLanes& w)
{
    const __m256d wr = w.Real, wi = w.Imag;
    const __m256d br = _mm256_sub_pd(_mm256_mul_pd(b.Real, wr), _mm256_mul_pd(b.Imag, wi));
    const __m256d bi = _mm256_add_pd(_mm256_mul_pd(b.Real, wi), _mm256_mul_pd(b.Imag, wr));
    b.Real = _mm256_sub_pd(a.Real, br);
    b.Imag = _mm256_sub_pd(a.Imag, bi);
    a.Real = _mm256_add_pd(a.Real, br);
    a.Imag = _mm256_add_pd(a.Imag, bi);
}

/// One pass, for a `half` of 4 or more, forward or backward.
template <bool IsBackward>
[[gnu::target("avx")]] void PassWide(double* real, double* imag, std::size_t size, const double* cosines,
                                     const double* sines, std::size_t half)
{
    for (std::size_t start = 0; start < size; start += 2 * half) {
        for (std::size_t k = 0; k < half; k += 4) {
            const std::size_t a = start + k;
            const std::size_t b = a + half;
            TWideLanes x{}, y{};
            Load(x, real + a, imag + a);
            Load(y, real + b, imag + b);
            if constexpr (IsBackward)
                BackwardButterfly(x, y, Turns(cosines + k, sines + k));
            else
                ForwardButterfly(x, y, Turns(cosines + k, sines + k));
            Store(x, real + a, imag + a);
            Store(y, real + b, imag + b);
        }
    }
}

/// Two passes at once, `half` and then `half` / 2, for a `half` of 8 or more: each value goes through both while it
/// is held, which halves what the passes load and store. The turns of each pass are at `cosines` and `sines` plus
/// that pass's half, less 1.
[[gnu::target("avx")]] void ForwardPassPairWide(double* real, double* imag, std::size_t size, const double* cosines,
                                                const double* sines, std::size_t half)
{
    const std::size_t quarter = half / 2;
    const double* const outerCosines = cosines + half - 1;
    const double* const outerSines = sines + half - 1;
    const double* const innerCosines = cosines + quarter - 1;
    const double* const innerSines = sines + quarter - 1;
    for (std::size_t start = 0; start < size; start += 2 * half) {
        for (std::size_t k = 0; k < quarter; k += 4) {
            const std::size_t p0 = start + k, p1 = p0 + quarter, p2 = p0 + half, p3 = p2 + quarter;
            TWideLanes x0{}, x1{}, x2{}, x3{};
            Load(x0, real + p0, imag + p0);
            Load(x1, real + p1, imag + p1);
            Load(x2, real + p2, imag + p2);
            Load(x3, real + p3, imag + p3);
            ForwardButterfly(x0, x2, Turns(outerCosines + k, outerSines + k));
            ForwardButterfly(x1, x3, Turns(outerCosines + k + quarter, outerSines + k + quarter));
            ForwardButterfly(x0, x1, Turns(innerCosines + k, innerSines + k));
            ForwardButterfly(x2, x3, Turns(innerCosines + k, innerSines + k));
            Store(x0, real + p0, imag + p0);
            Store(x1, real + p1, imag + p1);
            Store(x2, real + p2, imag + p2);
            Store(x3, real + p3, imag + p3);
        }
    }
}

/// Passes `half` and then 2 × `half` at once, for a `half` of 4 or more.
[[gnu::target("avx")]] void BackwardPassPairWide(double* real, double* imag, std::size_t size, const double* cosines,
                                                 const double* sines, std::size_t half)
{
    const double* const innerCosines = cosines + half - 1;
    const double* const innerSines = sines + half - 1;
    const double* const outerCosines = cosines + 2 * half - 1;
    const double* const outerSines = sines + 2 * half - 1;
    for (std::size_t start = 0; start < size; start += 4 * half) {
        for (std::size_t k = 0; k < half; k += 4) {
            const std::size_t p0 = start + k, p1 = p0 + half, p2 = p1 + half, p3 = p2 + half;
            TWideLanes x0{}, x1{}, x2{}, x3{};
            Load(x0, real + p0, imag + p0);
            Load(x1, real + p1, imag + p1);
            Load(x2, real + p2, imag + p2);
            Load(x3, real + p3, imag + p3);
            BackwardButterfly(x0, x1, Turns(innerCosines + k, innerSines + k));
            BackwardButterfly(x2, x3, Turns(innerCosines + k, innerSines + k));
            BackwardButterfly(x0, x2, Turns(outerCosines + k, outerSines + k));
            BackwardButterfly(x1, x3, Turns(outerCosines + k + half, outerSines + k + half));
            Store(x0, real + p0, imag + p0);
            Store(x1, real + p1, imag + p1);
            Store(x2, real + p2, imag + p2);
            Store(x3, real + p3, imag + p3);
        }
    }
}

/// The four complex values of the first halves of `a` and `b`, and of their second halves.
[[gnu::always_inline, gnu::target("avx")]] inline TWideLanes FirstHalves(const TWideLanes& a, const TWideLanes& b)
{
    return {_mm256_permute2f128_pd(a.Real, b.Real, 0x20), _mm256_permute2f128_pd(a.Imag, b.Imag, 0x20)};
}

[[gnu::always_inline, gnu::target("avx")]] inline TWideLanes SecondHalves(const TWideLanes& a, const TWideLanes& b)
{
    return {_mm256_permute2f128_pd(a.Real, b.Real, 0x31), _mm256_permute2f128_pd(a.Imag, b.Imag, 0x31)};
}

/// The pass whose turns are all 1, as AddAndSubtractNeighbours does it, on pairs that lie side by side in each half
/// of `a` and of `b`: each pair becomes its sum and its difference, in its place.
[[gnu::always_inline, gnu::target("avx")]] inline void AddAndSubtract(__m256d& a, __m256d& b)
{
    const __m256d first = _mm256_unpacklo_pd(a, b);
    const __m256d second = _mm256_unpackhi_pd(a, b);
    const __m256d sums = _mm256_add_pd(first, second);
    const __m256d differences = _mm256_sub_pd(first, second);
    a = _mm256_unpacklo_pd(sums, differences);
    b = _mm256_unpackhi_pd(sums, differences);
}

/// The turns of the pass of `half` 2, twice over, for two blocks of four.
[[gnu::always_inline, gnu::target("avx")]] inline TWideLanes TurnsOfTwo(const double* cosines, const double* sines)
{
    return {_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(cosines + 1)),
            _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(sines + 1))};
}

/// The forward transform's two narrowest passes, `half` 2 and then 1, eight values at a time. The pass of 2 pairs the
/// first half of each block of four with its second half, so it takes the first halves of two blocks in one vector
/// and their second halves in another; the pass of 1 then pairs neighbours within those halves.
[[gnu::target("avx")]] void ForwardNarrowPassesWide(double* real, double* imag, std::size_t size, const double* cosines,
                                                    const double* sines)
{
    const TWideLanes w = TurnsOfTwo(cosines, sines);
    for (std::size_t i = 0; i < size; i += 8) {
        TWideLanes low{}, high{};
        Load(low, real + i, imag + i);
        Load(high, real + i + 4, imag + i + 4);
        TWideLanes a = FirstHalves(low, high);
        TWideLanes b = SecondHalves(low, high);
        ForwardButterfly(a, b, w);
        AddAndSubtract(a.Real, b.Real);
        AddAndSubtract(a.Imag, b.Imag);
        Store(FirstHalves(a, b), real + i, imag + i);
        Store(SecondHalves(a, b), real + i + 4, imag + i + 4);
    }
}

/// The backward transform's two narrowest passes, `half` 1 and then 2.
[[gnu::target("avx")]] void BackwardNarrowPassesWide(double* real, double* imag, std::size_t size,
                                                     const double* cosines, const double* sines)
{
    const TWideLanes w = TurnsOfTwo(cosines, sines);
    for (std::size_t i = 0; i < size; i += 8) {
        TWideLanes low{}, high{};
        Load(low, real + i, imag + i);
        Load(high, real + i + 4, imag + i + 4);
        AddAndSubtract(low.Real, high.Real);
        AddAndSubtract(low.Imag, high.Imag);
        TWideLanes a = FirstHalves(low, high);
        TWideLanes b = SecondHalves(low, high);
        BackwardButterfly(a, b, w);
        Store(FirstHalves(a, b), real + i, imag + i);
        Store(SecondHalves(a, b), real + i + 4, imag + i + 4);
    }
}

bool HasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx");
    return wide;
}
#endif

} // namespace

double SinPi(std::int64_t numerator, std::int64_t denominator)
{
    // Fold the angle into the first eighth of a turn, exactly, in integers.
    std::int64_t rest = numerator % (2 * denominator);
    if (rest < 0)
        rest += 2 * denominator;
    double sign = 1;
    if (rest >= denominator) {
        rest -= denominator;
        sign = -1;
    }
    if (2 * rest > denominator)
        rest = denominator - rest;
    if (4 * rest <= denominator)
        return sign * SineSeries(std::numbers::pi * static_cast<double>(rest) / static_cast<double>(denominator));
    return sign * CosineSeries(std::numbers::pi * static_cast<double>(denominator - 2 * rest) /
                               static_cast<double>(2 * denominator));
}

TFourierTransform::TFourierTransform(int size) : fSize(size)
{
    // Each pass has its own run of turns, so that it reads them in order.
    for (int half = 1; half < size; half *= 2) {
        for (int k = 0; k < half; ++k) {
            fCosines.push_back(SinPi(2 * k + half, 2 * half));
            fSines.push_back(SinPi(k, half));
            fNegatedSines.push_back(-fSines.back());
        }
    }
}

// Each lane does what the scalar arithmetic on one value would, in the same order, so the vectors change no bit.

void TFourierTransform::ForwardPass(double* real, double* imag, std::size_t size, std::size_t half) const
{
#if defined(__x86_64__)
    if (half >= 4 && HasWideVectors())
        return PassWide<false>(real, imag, size, fCosines.data() + half - 1, fNegatedSines.data() + half - 1, half);
#endif
    ForEachButterfly(real, imag, size, fCosines.data() + half - 1, fNegatedSines.data() + half - 1, half,
                     [](TLanes& a, TLanes& b, TLanes w) {
                         const __m128d dr = _mm_sub_pd(a.Real, b.Real);
                         const __m128d di = _mm_sub_pd(a.Imag, b.Imag);
                         a.Real = _mm_add_pd(a.Real, b.Real);
                         a.Imag = _mm_add_pd(a.Imag, b.Imag);
                         b.Real = _mm_sub_pd(_mm_mul_pd(dr, w.Real), _mm_mul_pd(di, w.Imag));
                         b.Imag = _mm_add_pd(_mm_mul_pd(dr, w.Imag), _mm_mul_pd(di, w.Real));
                     });
}

void TFourierTransform::BackwardPass(double* real, double* imag, std::size_t size, std::size_t half) const
{
#if defined(__x86_64__)
    if (half >= 4 && HasWideVectors())
        return PassWide<true>(real, imag, size, fCosines.data() + half - 1, fSines.data() + half - 1, half);
#endif
    ForEachButterfly(real, imag, size, fCosines.data() + half - 1, fSines.data() + half - 1, half,
                     [](TLanes& a, TLanes& b, TLanes w) {
                         const __m128d br = _mm_sub_pd(_mm_mul_pd(b.Real, w.Real), _mm_mul_pd(b.Imag, w.Imag));
                         const __m128d bi = _mm_add_pd(_mm_mul_pd(b.Real, w.Imag), _mm_mul_pd(b.Imag, w.Real));
                         b.Real = _mm_sub_pd(a.Real, br);
                         b.Imag = _mm_sub_pd(a.Imag, bi);
                         a.Real = _mm_add_pd(a.Real, br);
                         a.Imag = _mm_add_pd(a.Imag, bi);
                     });
}

void TFourierTransform::ForwardPasses(double* real, double* imag, std::size_t size, std::size_t from,
                                      std::size_t to) const
{
    for (std::size_t half = from; half >= to;) {
#if defined(__x86_64__)
        if (half / 2 >= std::max<std::size_t>(to, 4) && HasWideVectors()) {
            ForwardPassPairWide(real, imag, size, fCosines.data(), fNegatedSines.data(), half);
            half /= 4;
            continue;
        }
#endif
        ForwardPass(real, imag, size, half);
        half /= 2;
    }
}

void TFourierTransform::BackwardPasses(double* real, double* imag, std::size_t size, std::size_t from,
                                       std::size_t to) const
{
    for (std::size_t half = from; half <= to;) {
#if defined(__x86_64__)
        if (half >= 4 && 2 * half <= to && HasWideVectors()) {
            BackwardPassPairWide(real, imag, size, fCosines.data(), fSines.data(), half);
            half *= 4;
            continue;
        }
#endif
        BackwardPass(real, imag, size, half);
        half *= 2;
    }
}

// Once a pass's blocks are no longer than a chunk, the passes that remain work within each chunk alone, so a chunk
// goes through all of them while it is in the first-level cache. The butterflies are the same, on the same values.

void TFourierTransform::Forward(std::span<double> real, std::span<double> imag) const
{
    // Decimation in frequency: the widest pass first, each difference turned after it is taken.
    const auto size = static_cast<std::size_t>(fSize);
    const std::size_t chunk = std::min(size, CacheChunk);
    if (size > chunk)
        ForwardPasses(real.data(), imag.data(), size, size / 2, chunk);
    for (std::size_t start = 0; start < size; start += chunk) {
#if defined(__x86_64__)
        if (chunk >= 8 && HasWideVectors()) {
            ForwardPasses(real.data() + start, imag.data() + start, chunk, chunk / 2, 4);
            ForwardNarrowPassesWide(real.data() + start, imag.data() + start, chunk, fCosines.data(),
                                    fNegatedSines.data());
            continue;
        }
#endif
        ForwardPasses(real.data() + start, imag.data() + start, chunk, chunk / 2, 2);
        AddAndSubtractNeighbours(real.data() + start, chunk);
        AddAndSubtractNeighbours(imag.data() + start, chunk);
    }
}

void TFourierTransform::Backward(std::span<double> real, std::span<double> imag) const
{
    // Decimation in time: the narrowest pass first, each second value turned before it is added.
    const auto size = static_cast<std::size_t>(fSize);
    const std::size_t chunk = std::min(size, CacheChunk);
    for (std::size_t start = 0; start < size; start += chunk) {
#if defined(__x86_64__)
        if (chunk >= 8 && HasWideVectors()) {
            BackwardNarrowPassesWide(real.data() + start, imag.data() + start, chunk, fCosines.data(), fSines.data());
            BackwardPasses(real.data() + start, imag.data() + start, chunk, 4, chunk / 2);
            continue;
        }
#endif
        AddAndSubtractNeighbours(real.data() + start, chunk);
        AddAndSubtractNeighbours(imag.data() + start, chunk);
        BackwardPasses(real.data() + start, imag.data() + start, chunk, 2, chunk / 2);
    }
    if (size > chunk)
        BackwardPasses(real.data(), imag.data(), size, chunk, size / 2);
}

} // namespace kestu::audio
