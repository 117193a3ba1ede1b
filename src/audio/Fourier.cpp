#include "audio/Fourier.h"

#include <numbers>
#include <utility>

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

TFourierTransform::TFourierTransform(int size) : fReversed(static_cast<std::size_t>(size))
{
    // Each pass has its own run of turns, so that it reads them in order.
    for (int half = 1; half < size; half *= 2) {
        for (int k = 0; k < half; ++k)
            fTurns.emplace_back(SinPi(2 * k + half, 2 * half), SinPi(k, half));
    }
    int bits = 0;
    while ((1 << bits) < size)
        ++bits;
    for (int i = 0; i < size; ++i) {
        int reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed |= ((i >> b) & 1) << (bits - 1 - b);
        fReversed[static_cast<std::size_t>(i)] = reversed;
    }
}

void TFourierTransform::Transform(std::span<std::complex<double>> values, double sign) const
{
    const std::size_t size = fReversed.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto j = static_cast<std::size_t>(fReversed[i]);
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // The arithmetic is written out on the parts, which a complex number's layout allows: std::complex's products
    // would check every one for infinities, and building its values goes through memory.
    double* const parts = reinterpret_cast<double*>(values.data());
    for (std::size_t i = 0; i < 2 * size; i += 4) {
        const double ar = parts[i], ai = parts[i + 1];
        const double br = parts[i + 2], bi = parts[i + 3];
        parts[i] = ar + br, parts[i + 1] = ai + bi;
        parts[i + 2] = ar - br, parts[i + 3] = ai - bi;
    }
    const double* turns = reinterpret_cast<const double*>(fTurns.data()) + 2;
    for (std::size_t half = 2; half < size; turns += 2 * half, half *= 2) {
        for (std::size_t start = 0; start < size; start += 2 * half) {
            double* const a = parts + 2 * start;
            double* const b = a + 2 * half;
            for (std::size_t k = 0; k < 2 * half; k += 2) {
                const double wr = turns[k];
                const double wi = sign * turns[k + 1];
                const double br = b[k] * wr - b[k + 1] * wi;
                const double bi = b[k] * wi + b[k + 1] * wr;
                const double ar = a[k], ai = a[k + 1];
                a[k] = ar + br, a[k + 1] = ai + bi;
                b[k] = ar - br, b[k + 1] = ai - bi;
            }
        }
    }
}

} // namespace kestu::audio
