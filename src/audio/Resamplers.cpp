#include "audio/Resamplers.h"

#include "platform/system/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestu::audio {
namespace {

constexpr int SincZeroCrossings = 33;
constexpr int SincStepsPerCrossing = 512;
constexpr int SincSteps = SincZeroCrossings * SincStepsPerCrossing;
constexpr double KaiserBeta = 10;
/// As a share of the lower Nyquist rate. The window's transition band spreads a tenth to either
/// side, so the filter is flat to 80 % and fully closed at 100 %.
constexpr double SincCutOff = 0.9;

/// The modified Bessel function of order 0.
double BesselI0(double x)
{
    constexpr int MaxTerms = 25;
    constexpr double Tolerance = 1e-8;
    double sum = 1;
    double term = 1;
    for (int k = 1; k <= MaxTerms && term * term >= Tolerance * sum; ++k) {
        term *= x / 2 / k;
        sum += term * term;
    }
    return sum;
}

/// The right half of a Kaiser-windowed sinc.
class TSincTable {
public:
    TSincTable()
    {
        const double windowPeak = BesselI0(KaiserBeta);
        fValues[0] = 1;
        for (std::size_t i = 1; i < SincSteps; ++i) {
            const double angle = std::numbers::pi * static_cast<double>(i) / SincStepsPerCrossing;
            const double edge = static_cast<double>(i) / (SincSteps - 1);
            fValues[i] = std::sin(angle) / angle * BesselI0(KaiserBeta * std::sqrt(1 - edge * edge)) / windowPeak;
        }
    }

    /// The value between two entries; `step` is at least 0 and below SincSteps.
    double At(double step) const
    {
        const int whole = static_cast<int>(step);
        const double* entry = fValues.data() + whole;
        return entry[0] + (entry[1] - entry[0]) * (step - whole);
    }

private:
    std::array<double, SincSteps + 1> fValues{};
};

/// Sums one side of the filter, walking the source away from the centre.
template <typename TIterator>
double SumSincWing(const TSincTable& table, TIterator frame, TIterator end, double step, double stepsPerFrame)
{
    double sum = 0;
    for (; frame != end && step < SincSteps; ++frame, step += stepsPerFrame)
        sum += table.At(step) * static_cast<double>(*frame);
    return sum;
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
    if (source.empty() || dest.empty()) {
        std::fill(dest.begin(), dest.end(), 0.0f);
        return;
    }
    static const TSincTable table;
    constexpr auto Largest = static_cast<double>(std::numeric_limits<float>::max());
    const double framesPerOutput = static_cast<double>(source.size()) / static_cast<double>(dest.size());
    const double bandwidth = SincCutOff * std::min(1.0, 1 / framesPerOutput);
    const double stepsPerFrame = bandwidth * SincStepsPerCrossing;

    for (std::size_t i = 0; i < dest.size(); ++i) {
        const double position = static_cast<double>(i) * framesPerOutput;
        const auto before = static_cast<std::ptrdiff_t>(position);
        const double fraction = position - static_cast<double>(before);
        const auto after = source.begin() + before + 1;
        const double sum =
            SumSincWing(table, std::reverse_iterator(after), source.rend(), fraction * stepsPerFrame, stepsPerFrame) +
            SumSincWing(table, after, source.end(), (1 - fraction) * stepsPerFrame, stepsPerFrame);
        // The filter overshoots, which must not turn the largest floats into infinities.
        dest[i] = static_cast<float>(std::clamp(sum * bandwidth, -Largest, Largest));
    }
}

void Resample(TResampleMethod method, std::span<const float> source, std::span<float> dest)
{
    if (method == WindowedSinc)
        Tr8bResampler::Resample(source, dest);
    else
        TLinearResampler::Resample(source, dest);
}

} // namespace kestu::audio
