#include "audio/Resamplers.h"

#include "AudioFixtures.h"
#include "audio/Fourier.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <numeric>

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

constexpr double Pi = std::numbers::pi;

/// The level of an error, or of a tone's gain, in dB.
double Decibels(double amplitude)
{
    return 20 * std::log10(amplitude);
}

struct TRates {
    int Source;
    int Dest;

    double LowerNyquist() const { return std::min(Source, Dest) / 2.0; }
};

/// Up and down, near 1 and far from it, and exactly 2.
constexpr TRates RatePairs[] = {{48000, 44100}, {44100, 48000}, {22050, 44100}, {96000, 44100}, {44100, 22050}};

struct TToneAnalysis {
    double GainDb;
    /// The level of all that is not the tone, as the amplitude of a tone of the same power.
    double RestDb;
};

/// Converts a fifth of a second of a full-scale tone and compares it, away from its abrupt ends, with the best fit of
/// a tone at the destination rate. Above the lower Nyquist frequency nothing may remain.
TToneAnalysis ConvertTone(double hertz, TRates rates)
{
    const int frames = rates.Dest / 5;
    const auto result = Resampled(WindowedSinc, Sine(hertz, rates.Source, rates.Source / 5), frames);
    const int margin = 1500;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int i = margin; i < frames - margin; ++i) {
        const double angle = 2 * Pi * hertz * i / rates.Dest;
        const double s = std::sin(angle), c = std::cos(angle);
        ss += s * s, cc += c * c, sc += s * c;
        ys += result[static_cast<std::size_t>(i)] * s, yc += result[static_cast<std::size_t>(i)] * c;
    }
    const bool passes = hertz < rates.Dest / 2.0;
    const double det = ss * cc - sc * sc;
    const double a = passes ? (ys * cc - yc * sc) / det : 0;
    const double b = passes ? (yc * ss - ys * sc) / det : 0;
    double rest = 0;
    for (int i = margin; i < frames - margin; ++i) {
        const double angle = 2 * Pi * hertz * i / rates.Dest;
        const double error = result[static_cast<std::size_t>(i)] - a * std::sin(angle) - b * std::cos(angle);
        rest += error * error;
    }
    return {Decibels(std::hypot(a, b)), Decibels(std::sqrt(2 * rest / (frames - 2 * margin)))};
}

TEST(SincConversion, IsFlatTo94PercentOfTheLowerNyquistFrequencyAndHalfPowerAt97)
{
    for (const TRates rates : RatePairs) {
        SCOPED_TRACE(testing::Message() << rates.Source << " to " << rates.Dest);
        for (const double share : {0.01, 0.3, 0.6, 0.8, 0.9, 0.94})
            EXPECT_NEAR(ConvertTone(share * rates.LowerNyquist(), rates).GainDb, 0, 0.01) << share;
        EXPECT_GT(ConvertTone(0.97 * rates.LowerNyquist(), rates).GainDb, -3);
        // The phase is linear: the tone comes out where it went in, as the fit's phase shows.
        const double hertz = 0.9 * rates.LowerNyquist();
        const auto result = Resampled(WindowedSinc, Sine(hertz, rates.Source, rates.Source / 5), rates.Dest / 5);
        const auto ideal = Sine(hertz, rates.Dest, rates.Dest / 5);
        for (std::size_t i = 2000; i < ideal.size() - 2000; i += 97)
            EXPECT_NEAR(result[i], ideal[i], 1e-6) << i;
    }
}

TEST(SincConversion, LeavesImagesAndAliasesOfTones140dBDown)
{
    for (const TRates rates : RatePairs) {
        SCOPED_TRACE(testing::Message() << rates.Source << " to " << rates.Dest);
        const double nyquist = rates.LowerNyquist();
        // Across the source's band, and close on either side of the lower Nyquist frequency, where images and
        // aliases land next to the band.
        std::vector<double> tones = {0.97 * nyquist, 0.99 * nyquist, 0.999 * nyquist};
        for (int step = 1; step < 24; ++step)
            tones.push_back(rates.Source / 48.0 * step);
        if (rates.Source > rates.Dest)
            tones.insert(tones.end(), {1.001 * nyquist, 1.01 * nyquist, 1.03 * nyquist});
        for (const double hertz : tones)
            EXPECT_LT(ConvertTone(hertz, rates).RestDb, -140) << hertz << " Hz";
    }
}

TEST(SincConversion, LeavesImagesAndAliasesOfASweep140dBDown)
{
    // A linear sweep over the whole band of the source, for two seconds.
    constexpr double Seconds = 2;
    for (const TRates rates : {TRates{48000, 44100}, TRates{44100, 48000}}) {
        SCOPED_TRACE(testing::Message() << rates.Source << " to " << rates.Dest);
        const double top = rates.Source / 2.0;
        const auto sweep = [&](int rate, int i) {
            const double t = static_cast<double>(i) / rate;
            return std::sin(Pi * top / Seconds * t * t);
        };
        std::vector<float> source(static_cast<std::size_t>(rates.Source * Seconds));
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<float>(sweep(rates.Source, static_cast<int>(i)));
        const auto result = Resampled(WindowedSinc, source, static_cast<int>(rates.Dest * Seconds));

        // Clear of the transition band and of the abrupt end, the sweep passes unchanged below it and not at all
        // above. The error of each stretch of 1000 frames is measured as the amplitude of a tone of its power.
        constexpr std::size_t Stretch = 1000;
        double worst = 0;
        for (std::size_t start = 0; start + 2 * Stretch < result.size(); start += Stretch) {
            const double share = top * static_cast<double>(start) / rates.Dest / Seconds / rates.LowerNyquist();
            const double end = share + top * Stretch / rates.Dest / Seconds / rates.LowerNyquist();
            if (end > 0.9 && share < 1.03)
                continue;
            double power = 0;
            for (std::size_t i = start; i < start + Stretch; ++i) {
                const double ideal = share < 1 ? sweep(rates.Dest, static_cast<int>(i)) : 0.0;
                power += (result[i] - ideal) * (result[i] - ideal);
            }
            worst = std::max(worst, std::sqrt(2 * power / Stretch));
        }
        EXPECT_LT(Decibels(worst), -140);
    }
}

TEST(SincConversion, PutsAnImpulseWhereItBelongsAtItsFullWeight)
{
    for (const TRates rates : RatePairs) {
        SCOPED_TRACE(testing::Message() << rates.Source << " to " << rates.Dest);
        const int frames = rates.Source / 10;
        const double scale = static_cast<double>(rates.Dest) / rates.Source;
        // Near the middle, one that lands on a destination frame.
        int middle = frames / 2;
        while (middle * rates.Dest % rates.Source != 0)
            ++middle;
        for (const int place : {0, 123, middle, frames - 1}) {
            std::vector<float> source(static_cast<std::size_t>(frames));
            source[static_cast<std::size_t>(place)] = 1;
            const auto result = Resampled(WindowedSinc, source, rates.Dest / 10);
            const auto peak = std::max_element(result.begin(), result.end());
            EXPECT_NEAR(static_cast<double>(peak - result.begin()), place * scale, 1.0) << place;
            // Away from the ends a frame at 0 Hz keeps its weight, spread over the destination's frames.
            if (place == middle) {
                const double weight = std::accumulate(result.begin(), result.end(), 0.0);
                EXPECT_NEAR(weight, scale, 1e-6);
                // The pulse is symmetric about where it lies, which here is a destination frame.
                const auto centre = static_cast<std::size_t>(place * rates.Dest / rates.Source);
                for (std::size_t k = 1; k < 300; ++k)
                    EXPECT_NEAR(result[centre + k], result[centre - k], 1e-7) << k;
            }
        }
    }
}

TEST(SincConversion, KeepsTheLargestValuesFinite)
{
    const std::vector<float> loudest(20, std::numeric_limits<float>::max());
    for (const float value : Resampled(WindowedSinc, loudest, 50))
        EXPECT_TRUE(std::isfinite(value));
}

/// A sound that every system makes to the same bits: a noise and two partials from integers and SinPi, decaying, with
/// clicks at full scale, at the float's largest and below its normal range.
std::vector<float> PinnedSound(int frames, int rate)
{
    std::vector<float> sound(static_cast<std::size_t>(frames));
    std::uint32_t noise = 7;
    double decay = 1;
    for (int i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double hiss = static_cast<double>(noise >> 8) / (1 << 24) - 0.5;
        const double partials = SinPi(2 * 180 * std::int64_t{i}, rate) + 0.5 * SinPi(2 * 2630 * std::int64_t{i}, rate);
        sound[static_cast<std::size_t>(i)] = static_cast<float>(decay * (0.4 * partials + 0.3 * hiss));
        decay *= 0.99995;
    }
    const struct {
        int place;
        float value;
    } clicks[] = {{3, 1},
                  {frames / 3, -1},
                  {frames / 2, std::numeric_limits<float>::max()},
                  {frames / 2 + 5, -std::numeric_limits<float>::max()},
                  {frames - 2, 1e-40f}};
    for (const auto& [place, value] : clicks) {
        if (place >= 0 && place < frames)
            sound[static_cast<std::size_t>(place)] = value;
    }
    return sound;
}

/// FNV-1a over the bytes of the floats, least significant first.
std::uint64_t Fingerprint(std::uint64_t hash, std::span<const float> values)
{
    for (const float value : values) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 0x100000001b3u;
        }
    }
    return hash;
}

TEST(SincConversion, GivesTheSameBitsOnEverySystemAndInEveryVersion)
{
    // Projects convert their samples again at every load, so a sample must sound the same to the bit wherever and
    // with whichever version it loads. The fingerprints are of this converter's output when it was first pinned;
    // a change that alters a single bit of it, on any system, fails here.
    const struct {
        int source;
        int dest;
        std::uint64_t fingerprint;
    } cases[] = {
        {48000, 44100, 0xef2e9a8d76618f2u},  {44100, 48000, 0xa8b24762c4e13000u}, {22050, 44100, 0xf057f09d7edca530u},
        {96000, 44100, 0xdb4bd20ac35ad5c5u}, {44100, 22050, 0x7c8276dc90efa8c7u}, {44100, 96000, 0xdeff19dfb9a5e43cu},
        {11025, 48000, 0xffab8a65acc226adu}, {48000, 11025, 0x5501bfe2edfa6eeau}, {192000, 44100, 0x693729df4499a5a2u},
        {44100, 44101, 0x5d11003c303a6244u}, {44101, 44100, 0xbe616f2e1a492d9u},  {8000, 7, 0x615933b882216f7du},
    };
    for (const auto& [source, dest, fingerprint] : cases) {
        std::uint64_t hash = 0xcbf29ce484222325u;
        for (const int frames : {1, 2, 5, 37, 999, 7000, 40000}) {
            const auto converted = ConvertedFrameCount(frames, source, dest);
            ASSERT_TRUE(converted.has_value());
            hash = Fingerprint(hash, Resampled(WindowedSinc, PinnedSound(frames, source), *converted));
        }
        EXPECT_EQ(hash, fingerprint) << source << " to " << dest << ": 0x" << std::hex << hash;
    }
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
