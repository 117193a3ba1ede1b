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
// The same passes four butterflies to a vector of the processor's wider instructions, for a `half` of 4 or more. Each
// lane does what the narrower vectors' lanes do, in the same order, with no fused operations, so the bits are theirs.
// The butterflies are written out in the loops: a function that passed a wide vector would pass it through the stack,
// which 64-bit Windows builds do not align for it.

__attribute__((target("avx"))) void ForwardPassWide(double* real, double* imag, std::size_t size, const double* cosines,
                                                    const double* sines, std::size_t half)
{
    for (std::size_t start = 0; start < size; start += 2 * half) {
        for (std::size_t k = 0; k < half; k += 4) {
            double* const ar = real + start + k;
            double* const ai = imag + start + k;
            double* const br = ar + half;
            double* const bi = ai + half;
            const __m256d aReal = _mm256_loadu_pd(ar), aImag = _mm256_loadu_pd(ai);
            const __m256d bReal = _mm256_loadu_pd(br), bImag = _mm256_loadu_pd(bi);
            const __m256d wReal = _mm256_loadu_pd(cosines + k), wImag = _mm256_loadu_pd(sines + k);
            const __m256d dr = _mm256_sub_pd(aReal, bReal);
            const __m256d di = _mm256_sub_pd(aImag, bImag);
            _mm256_storeu_pd(ar, _mm256_add_pd(aReal, bReal));
            _mm256_storeu_pd(ai, _mm256_add_pd(aImag, bImag));
            _mm256_storeu_pd(br, _mm256_sub_pd(_mm256_mul_pd(dr, wReal), _mm256_mul_pd(di, wImag)));
            _mm256_storeu_pd(bi, _mm256_add_pd(_mm256_mul_pd(dr, wImag), _mm256_mul_pd(di, wReal)));
        }
    }
}

__attribute__((target("avx"))) void BackwardPassWide(double* real, double* imag, std::size_t size,
                                                     const double* cosines, const double* sines, std::size_t half)
{
    for (std::size_t start = 0; start < size; start += 2 * half) {
        for (std::size_t k = 0; k < half; k += 4) {
            double* const ar = real + start + k;
            double* const ai = imag + start + k;
            double* const br = ar + half;
            double* const bi = ai + half;
            const __m256d aReal = _mm256_loadu_pd(ar), aImag = _mm256_loadu_pd(ai);
            const __m256d bReal = _mm256_loadu_pd(br), bImag = _mm256_loadu_pd(bi);
            const __m256d wReal = _mm256_loadu_pd(cosines + k), wImag = _mm256_loadu_pd(sines + k);
            const __m256d tr = _mm256_sub_pd(_mm256_mul_pd(bReal, wReal), _mm256_mul_pd(bImag, wImag));
            const __m256d ti = _mm256_add_pd(_mm256_mul_pd(bReal, wImag), _mm256_mul_pd(bImag, wReal));
            _mm256_storeu_pd(br, _mm256_sub_pd(aReal, tr));
            _mm256_storeu_pd(bi, _mm256_sub_pd(aImag, ti));
            _mm256_storeu_pd(ar, _mm256_add_pd(aReal, tr));
            _mm256_storeu_pd(ai, _mm256_add_pd(aImag, ti));
        }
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
        return ForwardPassWide(real, imag, size, fCosines.data() + half - 1, fNegatedSines.data() + half - 1, half);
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
        return BackwardPassWide(real, imag, size, fCosines.data() + half - 1, fSines.data() + half - 1, half);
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

// Once a pass's blocks are no longer than a chunk, the passes that remain work within each chunk alone, so a chunk
// goes through all of them while it is in the first-level cache. The butterflies are the same, on the same values.

void TFourierTransform::Forward(std::span<double> real, std::span<double> imag) const
{
    // Decimation in frequency: the widest pass first, each difference turned after it is taken.
    const auto size = static_cast<std::size_t>(fSize);
    const std::size_t chunk = std::min(size, CacheChunk);
    std::size_t half = size / 2;
    for (; 2 * half > chunk; half /= 2)
        ForwardPass(real.data(), imag.data(), size, half);
    for (std::size_t start = 0; start < size; start += chunk) {
        for (std::size_t h = half; h >= 2; h /= 2)
            ForwardPass(real.data() + start, imag.data() + start, chunk, h);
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
        AddAndSubtractNeighbours(real.data() + start, chunk);
        AddAndSubtractNeighbours(imag.data() + start, chunk);
        for (std::size_t half = 2; 2 * half <= chunk; half *= 2)
            BackwardPass(real.data() + start, imag.data() + start, chunk, half);
    }
    for (std::size_t half = chunk; half < size; half *= 2)
        BackwardPass(real.data(), imag.data(), size, half);
}

} // namespace kestu::audio
