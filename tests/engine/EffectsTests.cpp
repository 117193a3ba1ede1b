/*
 * Compares the effects with results worked out independently: filter responses from theory, a
 * recursion written out here, and short signals calculated by hand. Choose sets the rate, the type
 * and both parameters, Through sends a block through the module, and Amplitude measures one
 * frequency in the result. The module keeps its state from one block to the next, so tests that
 * need a clean start build their own.
 */
#include "EngineFixture.h"
#include "engine/effects/PolyPhaseFilter.h"

#include <complex>
#include <limits>
#include <numbers>

namespace kestu::engine {
namespace {
using namespace testing;

constexpr double FullTurn = 2 * std::numbers::pi;

class Effect : public Test {
protected:
    void Choose(std::string_view type, float first, float second, float rate = 48000)
    {
        // Kept because Sine and Amplitude must use the rate at which the module runs.
        Rate = rate;
        Module.UpdateSampleRate(rate);
        Module.SetFxType(type);
        Module.SetParameter(0, first);
        Module.SetParameter(1, second);
    }

    /// The right channel is fed the opposite of the left, and must come out so.
    TSignal Through(TSignal left)
    {
        TSignal right = left;
        for (float& value : right)
            value = -value;
        Module.Process(left, right);
        // Fails on NaN too, so the last value of a block must be finite.
        EXPECT_NEAR(left.back(), -right.back(), 1e-6);
        return left;
    }

    /// A fifth of a second.
    TSignal Sine(double hertz) const
    {
        // Half of this is a tenth of a second, which holds whole cycles of any multiple of 10 Hz.
        // Other such tones therefore cancel out in Amplitude.
        TSignal sine(static_cast<std::size_t>(Rate / 5));
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = static_cast<float>(std::sin(FullTurn * hertz * static_cast<double>(i) / Rate));
        return sine;
    }

    /// Measured over the second half, when the effect has settled.
    double Amplitude(const TSignal& signal, double hertz) const
    {
        std::complex<double> sum;
        for (std::size_t i = signal.size() / 2; i < signal.size(); ++i)
            sum += double{signal[i]} * std::polar(1.0, FullTurn * hertz * static_cast<double>(i) / Rate);
        // Half of the N values are summed, and a sine of amplitude A adds up to A * N / 4 in
        // magnitude, hence the factor.
        return std::abs(sum) * 4 / static_cast<double>(signal.size());
    }

    /// The analogue two-pole low-pass, on the warped frequency axis of its digital form.
    std::complex<double> LowPassResponse(double hertz, double cutOff, double octaves) const
    {
        const double w0 = FullTurn * cutOff / Rate;
        const double damping = 2 * std::sinh(std::numbers::ln2 / 2 * octaves * w0 / std::sin(w0));
        // Scaled so that s has the magnitude 1 at the cut-off.
        const std::complex<double> s(0, std::tan(FullTurn * hertz / Rate / 2) / std::tan(w0 / 2));
        return 1.0 / (s * s + damping * s + 1.0);
    }

    float Rate = 48000;
    TKestuFxModule Module{48000};
};

TEST_F(Effect, FiltersFollowTheTwoPoleResponse)
{
    // The knob runs from 20 to 12000 Hz, so 0.1 gives 20 + 0.1 * 11980 = 1218. The cut-off is also
    // held to 0.45 of the rate: at 22050 a full knob gives 9922.5, and at 8000 half a knob gives
    // 3600 instead of 6010.
    const struct {
        float Rate, Knob, Q;
        double CutOff;
    } cases[] = {{48000, 1, 0, 12000}, {44100, 0.1f, 0.75f, 1218}, {22050, 1, 0.5f, 9922.5}, {8000, 0.5f, 0, 3600}};
    for (const auto& c : cases)
        for (const double hertz : {100.0, 1220.0, 3500.0}) {
            const auto response = [&] { return LowPassResponse(hertz, c.CutOff, (1 - c.Q) * 0.98); };
            Choose("Lp", c.Knob, c.Q, c.Rate);
            EXPECT_NEAR(Amplitude(Through(Sine(hertz)), hertz), std::abs(response()), 0.002) << c.Rate << " " << hertz;
            Choose("Hp", c.Knob, c.Q, c.Rate);
            // The high-pass is the input less the low-pass. The subtraction has to come before the
            // magnitude is taken, because the two differ in phase.
            EXPECT_NEAR(Amplitude(Through(Sine(hertz)), hertz), std::abs(1.0 - response()), 0.002)
                << c.Rate << " " << hertz;
        }
}

TEST_F(Effect, FiltersRunTheCookbookRecursionToTheBit)
{
    // The working values are singles, the coefficients and the recursion doubles.
    const auto lowPassed = [](const TSignal& input, float knob, float q, float rate) {
        const float freq = 20 + knob * (12000 - 20);
        const float bandwidth = (1 - q) * 0.98f;
        // The result is compared bit for bit, so each narrowing to float matters, and doing this
        // in doubles would change the last digits.
        const auto w0 = static_cast<float>(FullTurn * freq / rate);
        const auto s = static_cast<float>(std::sin(w0));
        const auto c = static_cast<float>(std::cos(w0));
        const auto alpha = static_cast<float>(s * std::sinh(std::numbers::ln2 / 2 * bandwidth * w0 / s));
        const float g = 1 + alpha;
        const double b0 = (1.0 - c) / 2 / g, b1 = (1.0 - c) / g, a1 = -2.0 * c / g, a2 = (1.0 - alpha) / g;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        std::vector<double> output;
        for (const float x : input) {
            const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = std::exchange(x1, x);
            // The tiny offset goes into the feedback and not into the output. Adding it to y
            // itself would change what is compared.
            y2 = std::exchange(y1, y + 1e-24);
            output.push_back(y);
        }
        return output;
    };
    const TStereo noise = Noise(2000);
    // These cut-offs all stay below 0.45 of the rate, so the recursion above needs no limit. A Q
    // of 1 makes the bandwidth and alpha zero; the filter then rings undamped, and a rounding
    // difference would not die away.
    const struct {
        float Knob, Q, Rate;
    } cases[] = {{0.013f, 0.31f, 48000}, {0.5f, 0, 44100}, {0.87f, 0.9f, 96000}, {1, 1, 48000}};
    for (const auto& [knob, q, rate] : cases) {
        const std::vector<double> low = lowPassed(noise.Left, knob, q, rate);
        TSignal expectedLow(low.size()), expectedHigh(low.size());
        for (std::size_t i = 0; i < low.size(); ++i) {
            expectedLow[i] = static_cast<float>(low[i]);
            expectedHigh[i] = static_cast<float>(noise.Left[i] - low[i]);
        }
        for (const auto& [type, expected] : {std::pair{"Lp", expectedLow}, std::pair{"Hp", expectedHigh}}) {
            // A new module for each case, as the recursion also starts from zeros.
            TKestuFxModule module(rate);
            module.SetFxType(type);
            module.SetParameter(0, knob);
            module.SetParameter(1, q);
            TStereo heard = noise;
            module.Process(heard.Left, heard.Right);
            EXPECT_EQ(heard.Left, expected) << type << " " << knob << " " << q << " " << rate;
        }
    }
}

TEST_F(Effect, AValueThatIsNotFiniteDoesNotSpoilWhatFollows)
{
    for (const char* type : {"Lp", "Hp", "RingMod"}) {
        Choose(type, 0.2f, 0);
        // Infinity or NaN caught in the feedback would stay there for good. The same module must
        // still pass a tone afterwards.
        Through({std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0});
        EXPECT_GT(Amplitude(Through(Sine(2000)), 2000), 0.5) << type;
    }
}

TEST_F(Effect, DistortionRoundsThenBends)
{
    const TSignal input = {0, 0.2f, 0.25f, 0.3f, -0.75f, -0.64f};
    Module.SetFxType("Distortion");
    // As first chosen, the effect leaves the signal alone.
    EXPECT_THAT(Through(input), Pointwise(FloatNear(1e-7f), input));
    Choose("Distortion", 0, 0);
    // Rounds to steps of a half, with ties to the even step: 0.25 is half a step and goes to 0,
    // -0.75 is one and a half and goes to -1.
    EXPECT_THAT(Through(input), ElementsAre(0, 0, 0, 0.5f, -1, -0.5f));
    Choose("Distortion", 0.5f, 1);
    // Half the bend goes halfway to the square root and keeps the sign: 0.64 has the root 0.8,
    // which gives -0.72.
    EXPECT_THAT(Through({0, 0.25f, -0.64f}), Pointwise(FloatNear(1e-6f), TSignal{0, 0.375f, -0.72f}));
}

TEST_F(Effect, TheClipperBoostsClipsAndScales)
{
    Module.SetFxType("H Clip");
    EXPECT_THAT(Through({0.5f}), ElementsAre(0));
    Choose("H Clip", 0.1f, 0.5f);
    // Boosted 11 times, clipped at 1, then scaled by 0.25: 0.04 becomes 0.44 and then 0.11, while
    // 0.1 becomes 1.1, is clipped, and gives 0.25.
    EXPECT_THAT(Through({0.04f, 0.1f, -3}), Pointwise(FloatNear(1e-6f), TSignal{0.11f, 0.25f, -0.25f}));
    EXPECT_EQ(Module.FxBase().GetParDisplay(0), "1100%");
    EXPECT_EQ(Module.FxBase().GetParDisplay(1), "25%");
}

TEST_F(Effect, TheRingModulatorTradesTheToneForTwoSidebands)
{
    for (const float depth : {0.0f, 0.4f, 1.0f}) {
        Choose("RingMod", 0.5f, depth);
        const TSignal out = Through(Sine(4000));
        EXPECT_NEAR(Amplitude(out, 4000), 1 - depth, 0.002);
        // At 2500 Hz the sidebands of 4000 lie at 1500 and 6500, and share the depth equally.
        EXPECT_NEAR(Amplitude(out, 1500), depth / 2, 0.002);
        EXPECT_NEAR(Amplitude(out, 6500), depth / 2, 0.002);
    }
    EXPECT_EQ(Module.FxBase().GetParDisplay(0), "2500");

    // 20 kHz lies above even the doubled rate, and folds down to 4 kHz.
    Choose("RingMod", 1, 1, 8000);
    // NaN fails both comparisons, so this also demands finite output.
    EXPECT_THAT(Through(Sine(1000)), Each(AllOf(Gt(-2), Lt(2))));
}

TEST_F(Effect, TheRingModulatorShiftsPhaseThroughFourAllpassSections)
{
    TSignal expected(300);
    expected[0] = 1;
    // Without depth there is no modulation, and an impulse shows the phase shift alone.
    Choose("RingMod", 0, 0);
    // Through takes a copy, so the impulse is still there for the sections below to work on in
    // place.
    const TSignal heard = Through(expected);
    for (const float a : {0.545353651f, 0.834411919f, 0.545353651f, 0.834411919f}) {
        float in = 0, out = 0;
        for (float& value : expected) {
            out = a * value + in - a * out;
            in = std::exchange(value, out);
        }
    }
    EXPECT_THAT(heard, Pointwise(FloatNear(1e-6f), expected));
}

TEST_F(Effect, EachKeepsItsParametersWhileAnotherIsChosen)
{
    Choose("Lp", 0.25f, 0.5f);
    Choose("H Clip", 0, 0);
    Module.SetFxType("Lp");
    Module.SetFxType("Vst");
    // This choice has no parameters of its own here: the filter chosen before still answers for
    // them, but the sound passes unchanged.
    EXPECT_EQ(Module.FxType(), "Vst");
    EXPECT_EQ(Module.FxBase().GetParameter(0), 0.25f);
    EXPECT_EQ(Module.FxBase().GetParName(1), "Filter Q");
    EXPECT_THAT(Through({1, -1}), ElementsAre(1, -1));
    // Names are matched by case, and an unknown one selects None.
    Module.SetFxType("lp");
    EXPECT_EQ(Module.FxType(), "None");
}

TEST_F(Effect, EveryHalfBandDesignPassesTheLowHalfAndStopsTheHigh)
{
    for (int order = 2; order <= 12; order += 2)
        for (const bool steep : {false, true})
            for (const double hertz : {3000.0, 21000.0}) {
                // A new filter for each tone, so that nothing of the last one rings on.
                THalfBandFilter filter(order, steep);
                TSignal signal = Sine(hertz);
                for (float& value : signal)
                    value = filter.Process(value);
                // The border is a quarter of the rate, 12000 Hz. Order 2 is the gentlest design
                // and gets a wider tolerance.
                EXPECT_NEAR(Amplitude(signal, hertz), hertz < Rate / 4 ? 1 : 0, order == 2 ? 0.02 : 0.003)
                    << order << steep;
            }
}

} // namespace
} // namespace kestu::engine
