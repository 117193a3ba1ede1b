#pragma once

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
/// a transform forward and back multiplies by Size(). The values are held as two arrays, the real parts and the
/// imaginary ones, so that neighbouring butterflies, which do the same operations, share one vector instruction.
/// Any number of threads may use one object at once.
class TFourierTransform {
public:
    /// `size` is 4 or more.
    explicit TFourierTransform(int size);

    int Size() const { return fSize; }

    /// X[k] = Σ x[n] e^(-2πi kn / N), with X[k] at the place whose index is k's bits reversed. `real` and `imag`
    /// hold Size() entries each.
    void Forward(std::span<double> real, std::span<double> imag) const;

    /// x[n] = Σ X[k] e^(2πi kn / N), from X in bit-reversed order.
    void Backward(std::span<double> real, std::span<double> imag) const;

private:
    /// The values that a pass's butterflies within them keep in the first-level cache: 16 KB of parts.
    static constexpr std::size_t CacheChunk = 1024;

    /// One pass over blocks of `2 * half` of `size` values.
    void ForwardPass(double* real, double* imag, std::size_t size, std::size_t half) const;
    void BackwardPass(double* real, double* imag, std::size_t size, std::size_t half) const;
    /// The passes of each `half` from `from` to `to`, both included, in the transform's order, two at once where the
    /// processor's vectors allow.
    void ForwardPasses(double* real, double* imag, std::size_t size, std::size_t from, std::size_t to) const;
    void BackwardPasses(double* real, double* imag, std::size_t size, std::size_t from, std::size_t to) const;

    int fSize;
    /// cos and sin of πk / h for k below h, for each pass's h = 1, 2, 4 ... N / 2 in turn, and the sines negated for
    /// the forward transform.
    std::vector<double> fCosines;
    std::vector<double> fSines;
    std::vector<double> fNegatedSines;
};

} // namespace kestu::audio
