#pragma once

#include <span>
#include <vector>

namespace kestu::engine {

/// y[n] = a * (x[n] - y[n-2]) + x[n-2]: even and odd values are filtered apart from each other.
class TAllPass {
public:
    explicit TAllPass(float coefficient) : fCoefficient(coefficient) {}

    float Process(float input);
    void ProcessBlock(std::span<float> signal);

private:
    float fCoefficient;
    float fIn1 = 0, fIn2 = 0, fOut1 = 0, fOut2 = 0;
};

class TAllPassFilterCascade {
public:
    /// One section for each coefficient, of which there is at least one.
    explicit TAllPassFilterCascade(std::span<const float> coefficients);

    float Process(float input);
    /// Leaves out the first section. The ring modulator's sound, and so every kit that uses it, depends on that.
    void ProcessBlock(std::span<float> signal);

private:
    std::vector<TAllPass> fSections;
};

/// A polyphase half-band filter of two allpass branches.
class THalfBandFilter {
public:
    /// The order is 2, 4, 6, 8, 10 or 12; any other throws std::invalid_argument.
    THalfBandFilter(int order, bool steep);

    /// Low-passes at a quarter of the sample rate.
    float Process(float input);
    /// Runs the branches one after the other, which changes the phase alone.
    void ProcessBlock(std::span<float> signal);

private:
    TAllPassFilterCascade fFilterA;
    TAllPassFilterCascade fFilterB;
    float fOldOut = 0;
};

} // namespace kestu::engine
