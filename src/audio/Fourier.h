#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace kestu::audio {

/// sin(π × numerator / denominator), from additions and multiplications alone, so that every system computes the
/// same value; the library's sine may differ in its last digit from one system to the next. `denominator` > 0.
double SinPi(std::int64_t numerator, std::int64_t denominator);

/// The discrete Fourier transform of one power-of-two size, in place, for fast convolution. The forward transform
/// leaves its result in bit-reversed order and the backward one takes it so, which spares both the reordering: the
/// product of two transforms in that order, transformed back, is still the circular convolution. Nothing is scaled:
/// a transform forward and back multiplies by Size(). Any number of threads may use one object at once.
class TFourierTransform {
public:
    explicit TFourierTransform(int size);

    int Size() const { return fSize; }

    /// X[k] = Σ x[n] e^(-2πi kn / N), with X[k] at the place whose index is k's bits reversed. `values` holds
    /// Size() entries.
    void Forward(std::span<std::complex<double>> values) const;

    /// x[n] = Σ X[k] e^(2πi kn / N), from X in bit-reversed order.
    void Backward(std::span<std::complex<double>> values) const;

private:
    int fSize;
    /// cos and sin of πk / h for k below h, for each pass's h = 1, 2, 4 ... N / 2 in turn.
    std::vector<std::complex<double>> fTurns;
};

} // namespace kestu::audio
