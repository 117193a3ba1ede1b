#include "audio/Resamplers.h"

#include "AudioFixtures.h"

#include <gmock/gmock.h>

namespace kestu::audio {
namespace {

using namespace fixtures;
using namespace testing;

std::vector<float> Resampled(TResampleMethod method, const std::vector<float>& source, int frames)
{
    std::vector<float> dest(static_cast<std::size_t>(frames), NAN);
    Resample(method, source, dest);
    return dest;
}

struct TToneAnalysis {
    double ToneDb;
    /// Everything that is not the tone in its own phase: aliases, images and any delay.
    double RestDb;
};

/// Converts 1/50 s of a full-scale tone to 44100 Hz and looks at it away from its abrupt ends.
TToneAnalysis ConvertTone(double hertz, int sourceRate)
{
    constexpr int Frames = 882;
    constexpr int Margin = 100;
    const auto result = Resampled(WindowedSinc, Sine(hertz, sourceRate, sourceRate / 50), Frames);
    const auto ideal = Sine(hertz, 44100, Frames);
    double product = 0;
    double idealEnergy = 0;
    for (std::size_t i = Margin; i < Frames - Margin; ++i) {
        product += double{result[i]} * ideal[i];
        idealEnergy += double{ideal[i]} * ideal[i];
    }
    const double gain = hertz < 22050 ? product / idealEnergy : 0;
    double rest = 0;
    for (std::size_t i = Margin; i < Frames - Margin; ++i)
        rest = std::max(rest, std::abs(result[i] - gain * ideal[i]));
    return {20 * std::log10(gain), 20 * std::log10(rest)};
}

TEST(SincConversion, IsFlatAndFreeOfAliasesAndImages)
{
    for (const int rate : {96000, 22050}) {
        const double lowerNyquist = std::min(rate, 44100) / 2.0;
        double ripple = 0;
        double rest = -200;
        for (int step = 1; step < 100; ++step) {
            const double hertz = rate / 200.0 * step;
            const TToneAnalysis tone = ConvertTone(hertz, rate);
            if (hertz <= 0.8 * lowerNyquist)
                ripple = std::max(ripple, std::abs(tone.ToneDb));
            rest = std::max(rest, tone.RestDb);
        }
        EXPECT_LT(std::max(ripple, std::abs(ConvertTone(0.8 * lowerNyquist, rate).ToneDb)), 0.1) << rate;
        EXPECT_LT(rest, -90) << rate;
    }
}

TEST(SincConversion, LeavesAnImpulseInItsPlaceEvenAtTheEnds)
{
    for (const int rate : {96000, 22050}) {
        const int frames = rate / 50;
        for (const int place : {0, 123, frames - 1}) {
            std::vector<float> source(static_cast<std::size_t>(frames));
            source[static_cast<std::size_t>(place)] = 1;
            const auto result = Resampled(WindowedSinc, source, 882);
            const auto peak = std::max_element(result.begin(), result.end());
            EXPECT_NEAR(static_cast<double>(peak - result.begin()), place * 44100.0 / rate, 1.0) << rate;
            EXPECT_GT(*peak, 0.25f);
        }
    }
}

TEST(SincConversion, KeepsTheLargestValuesFinite)
{
    const std::vector<float> loudest(20, std::numeric_limits<float>::max());
    for (const float value : Resampled(WindowedSinc, loudest, 50))
        EXPECT_TRUE(std::isfinite(value));
}

TEST(LinearConversion, MapsTheFirstAndLastFramesOntoEachOther)
{
    EXPECT_THAT(Resampled(Linear, {0, 1}, 3), ElementsAre(0, 0.5f, 1));
    EXPECT_THAT(Resampled(Linear, {0, 1, 0}, 2), ElementsAre(0, 0));
    EXPECT_THAT(Resampled(Linear, {4, 0, 8, 2}, 3), ElementsAre(4, 4, 2));
    EXPECT_THAT(Resampled(Linear, {3, 5}, 1), ElementsAre(3));
    EXPECT_THAT(Resampled(Linear, {3}, 2), ElementsAre(3, 3));
}

} // namespace
} // namespace kestu::audio
