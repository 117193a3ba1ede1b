#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace kestu::audio {

/// sin(π × numerator / denominator), from additions and multiplications alone, so that every system computes the
/// same value; the library's sine may differ in its last digit from one system to the next. `denominator` > 0.
double SinPi(std::int64_t numerator, std::int64_t denominator);

/// The discrete Fourier transform of one power-of-two size, in place. Nothing is scaled: a transform forward and
/// back multiplies by Size(). Any thread may use one object at once.
class TFourierTransform {
public:
    explicit TFourierTransform(int size);

    int Size() const { return static_cast<int>(fReversed.size()); }

    /// X[k] = Σ x[n] e^(-2πi kn / N). `values` holds Size() entries.
    void Forward(std::span<std::complex<double>> values) const { Transform(values, -1); }

    /// x[n] = Σ X[k] e^(2πi kn / N).
    void Backward(std::span<std::complex<double>> values) const { Transform(values, 1); }

private:
    void Transform(std::span<std::complex<double>> values, double sign) const;

    /// cos and sin of πk / h for k below h, for each pass's h = 1, 2, 4 ... N / 2 in turn.
    std::vector<std::complex<double>> fTurns;
    std::vector<int> fReversed;
};

} // namespace kestu::audio
