/*
 * Plays notes and controllers through the built module and reads the result off the output
 * samples. The fixture's steady pads turn gain into a plain level that adds up with each note, and
 * its ramp pads turn playback speed into a number. A test prepares samples, options and state
 * first and then calls Open, which loads them into an instance; changes to State after that reach
 * the instance only through another SetChunk. Play silences earlier notes before each measurement,
 * while parameter changes stay in force from one measurement to the next.
 */
#include "ModuleTest.h"

#include <cfenv>

namespace kestu::test {
namespace {

using namespace platform;
using testing::Each;
using testing::ElementsAre;
using Playing = TModuleTest;

/// The frames at which the level changes.
std::vector<int> StepsIn(std::span<const float> sound)
{
    std::vector<int> steps;
    // The first sample is compared with silence, so a sound that starts at once counts as a step
    // at 0. Several notes on one frame make a single step.
    for (std::size_t i = 0; i < sound.size(); ++i)
        if (std::abs(sound[i] - (i > 0 ? sound[i - 1] : 0)) > 1e-5f)
            steps.push_back(static_cast<int>(i));
    return steps;
}

TEST_F(Playing, NotesStartOnTheirExactFrames)
{
    SetSteadyPad(0, 0.1f);
    const auto instance = Open();
    const TChannels sound = Play(*instance, {NoteOn(0, 36), NoteOn(137, 36), NoteOn(511, 36), NoteOn(512, 36, 64)});
    EXPECT_THAT(StepsIn(sound[0]), ElementsAre(0, 137, 511, 512));
    // Three full notes give 0.3 and velocity 64 adds 0.1 * 64 / 127, about 0.05, so the level ends
    // near 0.35.
    EXPECT_THAT(sound[0].back(), Near(0.3f + 0.1f * 64 / 127));
    EXPECT_EQ(sound[1], sound[0]);
}

TEST_F(Playing, EventsOutOfOrderOrOutsideTheBlockAreBroughtIntoIt)
{
    SetSteadyPad(0, 0.1f);
    const auto instance = Open();
    // Frame -7 is moved to 0 and frame 40 to 31, the last of the block. The note for frame 10
    // comes ahead of the one for 5 and is pulled forward to it, so the level rises from 0.1 to 0.3
    // at frame 5.
    instance->ProcessBlock(32, std::array{NoteOn(-7, 36), NoteOn(10, 36), NoteOn(5, 36), NoteOn(40, 36)});
    const std::span<const float> block(instance->Outputs()[0].data(), 32);
    EXPECT_THAT(StepsIn(block), ElementsAre(0, 5, 31));
    EXPECT_THAT(block[5], Near(0.3f));

    instance->ProcessBlock(32);
    // The span views the instance's own output buffer and so shows the second block here. Events
    // played again would have raised the level above 0.4.
    EXPECT_THAT(block.back(), Near(0.4f)) << "events serve one block only";
}

TEST_F(Playing, APadSoundsOnItsOutputPairAndNowhereElse)
{
    Installed.SetOption("DefaultNumberOfOutputs", "8");
    SetSteadyPad(0, 0.1f);
    SetSteadyPad(1, 0.2f);
    State.Set(0, "CurOutput", "1").Set(1, "CurOutput", "6");
    const auto instance = Open();
    // The marker 9 tells a channel that the module cleared from one it did not touch: of the 8
    // outputs in use the idle ones become 0, and those beyond keep their 9.
    for (std::vector<float>& channel : instance->Outputs())
        std::fill(channel.begin(), channel.end(), 9.0f);

    instance->ProcessBlock(512, std::array{NoteOn(0, 36), NoteOn(0, 37)});
    // Pair 6 does not exist, so that pad takes the last one.
    const float levels[] = {0, 0, 0.1f, 0.1f, 0, 0, 0.2f, 0.2f, 9, 9, 9, 9, 9, 9};
    for (std::size_t channel = 0; channel < std::size(levels); ++channel)
        EXPECT_THAT(instance->Outputs()[channel], Each(Near(levels[channel]))) << "channel " << channel;
}

TEST_F(Playing, ChokesSoloMuteAndLinksDecideWhoSounds)
{
    using TKey = std::tuple<int, std::string, std::string>;
    const struct {
        const char* What;
        std::vector<TKey> Keys;
        float Level;
    } cases[] = {
        {"both", {}, 0.03f},
        {"the second chokes the first", {{0, "CutBy", "3"}, {1, "Cut", "3"}}, 0.02f},
        {"another group", {{0, "CutBy", "2"}, {1, "Cut", "3"}}, 0.03f},
        {"mute", {{1, "IsMute", "True"}}, 0.01f},
        {"solo", {{1, "IsSolo", "True"}}, 0.02f},
        {"link", {{1, "PadLink", "2"}}, 0.07f},
        {"link to a muted pad", {{1, "PadLink", "2"}, {2, "IsMute", "True"}}, 0.03f},
    };
    // Levels of 1, 2 and 4 hundredths make each combination of pads a different sum: 0.03 is pads
    // 0 and 1, and 0.07 is all three.
    SetSteadyPad(0, 0.01f);
    SetSteadyPad(1, 0.02f);
    SetSteadyPad(2, 0.04f);
    const auto instance = Open();
    for (const auto& expected : cases) {
        // Each case starts from a copy, so its keys do not carry over to the next.
        TState state = State;
        for (const auto& [pad, key, value] : expected.Keys)
            state.Set(pad, key, value);
        ASSERT_TRUE(instance->SetChunk(state.Bytes()));
        // The second note comes 100 frames after the first, which gives a choke something to cut
        // off, and the level is read at the end. Pad 2 is never played directly, so its 0.04 can
        // come only through the link.
        EXPECT_THAT(LevelAfter(*instance, {NoteOn(0, 36), NoteOn(100, 37)}), Near(expected.Level)) << expected.What;
    }
}

TEST_F(Playing, ParametersSetLevelBalanceAndPitch)
{
    SetRampPad(0);
    SetSteadyPad(15, 0.2f);
    const auto instance = Open();

    instance->SetParameter(ParameterIndex(15, ppVolume), 0.25f);
    instance->SetParameter(ParameterIndex(15, ppBalance), 1.0f);
    // Velocity no longer affects the level, so the note below can be played at velocity 1 and
    // still reach 0.2.
    instance->SetParameter(ParameterIndex(15, ppVelToAmp), 0.0f);
    const TChannels sound = Play(*instance, {NoteOn(0, FirstNote + 15, 1)});
    EXPECT_THAT(sound[0].back(), Near(0));
    EXPECT_THAT(sound[1].back(), Near(0.2f));

    // The top of the pitch parameter doubles the speed, which is one octave up.
    instance->SetParameter(ParameterIndex(0, ppPitch), 1.0f);
    EXPECT_THAT(SpeedOf(Play(*instance, {NoteOn(0, 36)})), Near(2));
    EXPECT_EQ(instance->GetParameter(ParameterIndex(0, ppPitch)), 1.0f);
}

TEST_F(Playing, PitchBendWheelAndLearntControllersAct)
{
    SetSteadyPad(0, 0.2f);
    SetRampPad(1);
    State.AddInteger("ModWheelLink", 1);
    State.AddInteger("MidiMapMappedControlCount", 1);
    State.AddInteger("MidiMapParType0", 3); // The selected pad's volume.
    State.AddInteger("MidiMapMidiCC0", 20);
    const auto instance = Open();

    // Both data bytes at 0 are the lowest position of the bend, which halves the speed. The lines
    // below use the steady pad, whose level is the same at any speed.
    EXPECT_THAT(SpeedOf(Play(*instance, {{0, {0xE0, 0, 0}}, NoteOn(0, 37)})), Near(0.5f));
    EXPECT_THAT(LevelAfter(*instance, {NoteOn(0, 36), Controller(500, 20, 32)}), Near(0.1f));
    // The volume set through controller 20 is still in force, so the wheel scales 0.1 and not the
    // original 0.2: 0.1 * 40 / 127 is about 0.03.
    EXPECT_THAT(LevelAfter(*instance, {NoteOn(0, 36), Controller(500, 1, 40)}), Near(0.1f * 40 / 127));
}

TEST_F(Playing, SamplesKeepTheirPitchAtTheHostsRate)
{
    SetRampPad(0);
    // The callback holds this by reference, so assigning to it changes what the host answers from
    // then on.
    THostAnswer hostRate = 88200;
    const auto instance = Open({.SampleRate = 88200, .OnCall = [&](const THostCall& call) {
                                    return call.Request == THostRequest::GetSampleRate ? hostRate : std::nullopt;
                                }});
    const auto speed = [&] { return SpeedOf(Play(*instance, {NoteOn(0, 36)})); };
    // The sample passes at 44100 frames a second, so the speed is 44100 divided by the rate: 0.5
    // at 88200, 2 at 22050 and 0.25 at 176400.
    EXPECT_THAT(speed(), Near(0.5f));

    hostRate = 22050;
    instance->Resume();
    EXPECT_THAT(speed(), Near(2)) << "the rate is asked for on resuming";

    hostRate = 0;
    instance->Dispatch(TEffectRequest::SetBlockSizeAndSampleRate, 0, 512, nullptr, 176400);
    instance->Resume();
    EXPECT_THAT(speed(), Near(0.25f)) << "a host that does not answer is taken at its earlier word";
}

TEST_F(Playing, StoppingTheTransportSilencesThePads)
{
    SetSteadyPad(0, 0.1f);
    const auto instance = Open();
    instance->ProcessBlock(16, std::array{NoteOn(0, 36)});
    // The order matters, as one note sounds through all three steps. Flags of 0 say that nothing
    // changed and must not silence it; a change without the playing flag means a stop.
    const std::pair<int, float> steps[] = {
        {tfTransportChanged | tfTransportPlaying, 0.1f}, {0, 0.1f}, {tfTransportChanged, 0}};
    for (const auto& [flags, level] : steps) {
        instance->Transport.Flags = flags;
        EXPECT_THAT(instance->Render(16)[0], Each(Near(level))) << "flags " << flags;
    }
}

TEST_F(Playing, TheHostsEventsComeBackOnlyWithMidiThru)
{
    for (const bool thru : {true, false}) {
        // The option is changed while the module is unloaded, and Open then loads it again with
        // the new value.
        Installed.Unload();
        Installed.SetOption("MidiThru", thru ? "True" : "False");
        std::vector<int> notes;
        const auto instance = Open({.OnCall = [&](const THostCall& call) {
            if (call.Request == THostRequest::ProcessEvents)
                for (const VstMidiEvent* event : EventsOf(*static_cast<VstEvents*>(call.Ptr)))
                    notes.push_back(event->MidiData[1]);
            return std::nullopt;
        }});
        instance->ProcessBlock(16, std::array{NoteOn(0, 60), NoteOn(1, 61)});
        EXPECT_EQ(notes, thru ? std::vector({60, 61}) : std::vector<int>());
    }
}

TEST_F(Playing, HumanisedHitsDifferFromOneLoadToTheNext)
{
    SetSteadyPad(0, 0.1f);
    State.Set(0, "HumaniseVelocityAmount", "0.5");
    const std::vector hits = {NoteOn(0, 36, 64), NoteOn(100, 36, 64), NoteOn(200, 36, 64)};
    // The temporary instance lives until the end of this statement and the sound is returned by
    // value, so no instance is left when the module is unloaded.
    const TChannels first = Play(*Open(), hits);
    Installed.Unload();
    EXPECT_FALSE(Play(*Open(), hits) == first);
}

TEST_F(Playing, TheOlderProcessingEntryOverwritesToo)
{
    TInstance instance(Installed.Module());
    float left = 1;
    float right = 1;
    float* outputs[] = {&left, &right};
    // The same buffers serve as input and output, both holding 1. Adding silence to them would
    // leave a sum of 2, while overwriting gives 0.
    instance.Effect().Process(&instance.Effect(), outputs, outputs, 1);
    EXPECT_EQ(left + right, 0);
}

TEST_F(Playing, TheHostsFloatingPointModeNeitherMattersNorChanges)
{
    SetRampPad(0);
    // At velocity 1 this level falls to about 1e-37 / 127 = 8e-40, below the smallest normal float
    // of about 1.2e-38, and must come out as exactly 0.
    SetSteadyPad(1, 1e-37f);
    const auto instance = Open();
    const TChannels usual = Play(*instance, {NoteOn(0, 36, 99)});
    std::fesetround(FE_UPWARD);
    const TChannels other = Play(*instance, {NoteOn(0, 36, 99)});
    volatile float one = 1;
    // The sum exceeds 1 only when rounding upward, so this shows that the module left the host's
    // mode in place. The volatile operand keeps the compiler from working it out beforehand, and
    // the test must run before the mode is set back.
    const bool stillUpward = one + 1e-20f > 1;
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(other, usual);
    EXPECT_TRUE(stillUpward);

    EXPECT_THAT(Play(*instance, {NoteOn(0, 37, 1)})[0], Each(0.0f)) << "no subnormal numbers";
}

} // namespace
} // namespace kestu::test
