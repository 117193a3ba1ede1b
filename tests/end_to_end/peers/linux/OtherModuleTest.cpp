/*
 * Loads another maker's synth into the small host, checks its names and a parameter, then renders
 * a note and finds its pitch from the sound alone.
 */
#include "../../ModuleTest.h"

#include <numeric>

namespace kestu::test {
namespace {

TEST(OtherModule, PlaysInTheSmallHost)
{
    const host::TModule kars("/usr/lib/vst/Kars-vst.so");
    ASSERT_EQ(kars.FindEntry("VSTPluginMain"), nullptr) << "it is here for its older entry";
    TInstance instance(kars);
    EXPECT_EQ(instance.Text(TEffectRequest::GetEffectName), "Kars");
    EXPECT_EQ(instance.Text(TEffectRequest::GetVendorString), "falkTX");
    EXPECT_EQ(instance.Text(TEffectRequest::GetParameterName, 2), "Volume");
    EXPECT_NE(instance.Effect().Flags & platform::efIsSynth, 0);
    instance.SetParameter(2, 0.5f);
    EXPECT_EQ(instance.GetParameter(2), 0.5f);

    // The note starts at frame 1024, so the frames before it must be silent.
    const std::vector<float> sound = instance.Render(8192, std::array{NoteOn(1024, 69)}).at(0);
    EXPECT_THAT(std::span(sound).first(1024), testing::Each(0.0f));

    // A string tuned to 440 Hz is most like itself 100 frames later; this one is two frames flat.
    const auto likeness = [&](int lag) {
        // Stopping 200 short of the end keeps the shifted copy, at most 149 frames later, inside
        // the sound.
        return std::inner_product(sound.begin() + 2048, sound.end() - 200, sound.begin() + 2048 + lag, 0.0);
    };
    int period = 50;
    // The search ends before 200, where two periods would match as well.
    for (int lag = 50; lag < 150; ++lag)
        period = likeness(lag) > likeness(period) ? lag : period;
    EXPECT_NEAR(period, 100, 2);
}

} // namespace
} // namespace kestu::test
