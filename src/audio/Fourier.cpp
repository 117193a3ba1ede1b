#include "audio/Fourier.h"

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
    for (std::size_t i = 0; i < 2 * size; i += 4) {
        const double ar = parts[i], ai = parts[i + 1];
        const double br = parts[i + 2], bi = parts[i + 3];
        parts[i] = ar + br, parts[i + 1] = ai + bi;
        parts[i + 2] = ar - br, parts[i + 3] = ai - bi;
    }
}

/// The parts of the turns of the pass over blocks of `2 * half`.
const double* TurnsOfPass(const std::vector<std::complex<double>>& turns, std::size_t half)
{
    return reinterpret_cast<const double*>(turns.data()) + 2 * (half - 1);
}

/// Hands `butterfly` the parts of each value in the first half of a block of `2 * half`, of the value `half` after
/// it, and of the turn of its place.
template <typename TButterfly>
void ForEachButterfly(double* parts, std::size_t size, const double* turns, std::size_t half, TButterfly butterfly)
{
    for (std::size_t start = 0; start < size; start += 2 * half) {
        double* const a = parts + 2 * start;
        double* const b = a + 2 * half;
        for (std::size_t k = 0; k < 2 * half; k += 2)
            butterfly(a + k, b + k, turns[k], turns[k + 1]);
    }
}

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
        for (int k = 0; k < half; ++k)
            fTurns.emplace_back(SinPi(2 * k + half, 2 * half), SinPi(k, half));
    }
}

// The arithmetic is written out on the parts, which a complex number's layout allows: std::complex's products would
// check every one for infinities, and building its values goes through memory.

void TFourierTransform::Forward(std::span<std::complex<double>> values) const
{
    // Decimation in frequency: the widest pass first, each difference turned after it is taken.
    const auto size = static_cast<std::size_t>(fSize);
    double* const parts = reinterpret_cast<double*>(values.data());
    for (std::size_t half = size / 2; half >= 2; half /= 2) {
        ForEachButterfly(parts, size, TurnsOfPass(fTurns, half), half, [](double* a, double* b, double wr, double wi) {
            wi = -wi;
            const double dr = a[0] - b[0];
            const double di = a[1] - b[1];
            a[0] += b[0], a[1] += b[1];
            b[0] = dr * wr - di * wi, b[1] = dr * wi + di * wr;
        });
    }
    AddAndSubtractNeighbours(parts, size);
}

void TFourierTransform::Backward(std::span<std::complex<double>> values) const
{
    // Decimation in time: the narrowest pass first, each second value turned before it is added.
    const auto size = static_cast<std::size_t>(fSize);
    double* const parts = reinterpret_cast<double*>(values.data());
    AddAndSubtractNeighbours(parts, size);
    for (std::size_t half = 2; half < size; half *= 2) {
        ForEachButterfly(parts, size, TurnsOfPass(fTurns, half), half, [](double* a, double* b, double wr, double wi) {
            const double br = b[0] * wr - b[1] * wi;
            const double bi = b[0] * wi + b[1] * wr;
            const double ar = a[0], ai = a[1];
            a[0] = ar + br, a[1] = ai + bi;
            b[0] = ar - br, b[1] = ai - bi;
        });
    }
}

} // namespace kestu::audio
