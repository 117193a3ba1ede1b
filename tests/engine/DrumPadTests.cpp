/*
 * Plays one pad and reads from its output which voices sound, how loud and at what pitch. Many
 * layers hold a constant level, so that a frame is a sum that names the voices in it. Hit silences
 * the pad before it triggers, while Trigger adds to what is playing, and NextFrame and Play move
 * the sound on. The last tests count allocations, hold the effect during a block, and let three
 * threads work on the pad at once.
 */
#include "EngineFixture.h"
#include "shared/AutoFile.h"
#include "support/AllocationCounter.h"
#include "support/HeldElsewhere.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace kestu::engine {
namespace {
using namespace shared;
using namespace testing;

using DrumPad = TPadTest;

constexpr const char* EveryFxType[] = {"Distortion", "Lp", "Hp", "RingMod", "H Clip", "Vst", "None"};

TEST_F(DrumPad, TheSeventeenthVoiceCutsOffTheOldest)
{
    AddLayer(Level(100));
    AddLayer(Level(1));
    // The oldest voice is the loud one, so the sum shows when it goes: 100 + 15 = 115 with sixteen
    // voices, and 16 once a seventeenth has taken its place.
    Pad.TriggerLayer(0, 1);
    for (int i = 0; i < 15; ++i)
        Pad.TriggerLayer(1, 1);
    EXPECT_EQ(NextFrame(), 115);
    // Neither index names a layer, so these must start nothing and cut off no voice to make room.
    Pad.TriggerLayer(2, 1);
    Pad.TriggerLayer(-1, 1);
    EXPECT_EQ(NextFrame(), 115);
    Pad.TriggerLayer(1, 1);
    EXPECT_EQ(NextFrame(), 16);
}

TEST_F(DrumPad, MonoHitsAndChokesFadeOutEarlierVoices)
{
    AddLayer(Level(1));
    Pad.SetVoiceMode(vmMono);
    Hit(0.5f);
    // Triggered directly, because Hit would kill the earlier voice instead of letting it fade.
    Pad.Trigger(0.25f, 0, false);
    const TStereo heard = Play(Pad, 100);
    // Two milliseconds are 88 frames. Halfway through, the old voice is down to a quarter and not
    // to half, so the fade is not linear: 0.25 + 0.125 = 0.375. By frame 99 it has gone.
    EXPECT_NEAR(heard.Left[43], 0.25f + 0.5f * 0.25f, 0.002f); // halfway through two milliseconds
    EXPECT_EQ(heard.Left[99], 0.25f);
    Pad.QuickRelease();
    Play(Pad, 100);
    EXPECT_FALSE(Pad.Active());
}

TEST_F(DrumPad, TheNoteOffReleasesWhatThePlayModeSays)
{
    AddNumberedLayers(2);
    Layers.GetLayerPar(1)->AmpEnvIsOn = true;
    // The layers have the levels 1 and 2, and the second has its envelope on. What remains is
    // therefore 0 when both are released, 1 when just the layer with the envelope is, and 3 when
    // the note off is ignored.
    const std::pair<TPlayMode, float> cases[] = {{pmNoteOn, 0}, {pmAutoRelease, 1}, {pmOneShot, 3}, {pmLoop, 3}};
    for (const auto& [mode, remaining] : cases) {
        Pad.SetPlayMode(mode);
        Hit();
        Pad.Release();
        EXPECT_EQ(Play(Pad, 50).Left.back(), remaining) << "mode " << mode;
    }
}

TEST_F(DrumPad, VelocityScalesLevelAndEffect)
{
    AddLayer(Level(1));
    Pad.SetVelToAmp(0.5f);
    // With an amount of 0.5, velocity governs half of the level: 1 - 0.5 * (1 - 0.25) = 0.625.
    EXPECT_EQ(Hit(0.25f), 0.625f);

    Pad.SetFxType("Lp");
    EXPECT_EQ(Pad.FxParOne(), 1);
    Pad.SetFxParOne(0.8f);
    Pad.SetFxParTwo(0.4f);
    Pad.SetVelToFxParOne(-1);
    Pad.SetVelToFxParTwo(0.5f);
    Hit(0.25f);
    // A negative amount lowers the knob more for harder hits: 0.8 * (1 - 1 * 0.25) = 0.6. A
    // positive one lowers it for softer hits: 0.4 * (1 - 0.5 * 0.75) = 0.25.
    EXPECT_FLOAT_EQ(Pad.FxModule().FxBase().GetParameter(0), 0.6f);
    EXPECT_FLOAT_EQ(Pad.FxModule().FxBase().GetParameter(1), 0.25f);
    Pad.SetFxType("Lp");
    // Velocity moves the effect's parameter and leaves the pad's own knob where it was set.
    EXPECT_EQ(Pad.FxParOne(), 0.8f);
}

TEST_F(DrumPad, HumanisingSpreadsVelocityTimeAndPitchOverTheirRanges)
{
    // The left channel tells the velocity; the ratio of the right one to it, how far the head has come.
    TStereo sound = Level(1);
    for (std::size_t i = 0; i < sound.Right.size(); ++i)
        sound.Right[i] = static_cast<float>(i);
    AddLayer(sound).SetSamplePan(0.5f);
    Pad.SetHumaniseVelocityAmount(0.4f);
    Pad.SetHumaniseTimeAmount(0.1f);
    Pad.SetHumanisePitchAmount(0.5f);

    TSignal velocities, delays, pitches;
    for (int i = 0; i < 600; ++i) {
        Pad.Kill();
        Pad.Trigger(0.5f, 0, false);
        // The longest delay is 441 frames, so 450 leave room for the frame after the first one
        // heard, which is read below.
        const TStereo heard = Play(Pad, 450);
        // The left channel is zero just until the voice starts, so its zeros count the delay.
        const auto delay = std::count(heard.Left.begin(), heard.Left.end(), 0.0f);
        delays.push_back(static_cast<float>(delay));
        velocities.push_back(heard.Left.at(delay) * std::sqrt(2.0f));
        // One frame after the start the head has moved by the playback rate, and twelve times its
        // binary logarithm gives semitones.
        pitches.push_back(12 * std::log2(heard.Right.at(delay + 1) / heard.Left.at(delay + 1)));
    }
    const auto expectSpan = [](const TSignal& values, float low, float high) {
        // Six hundred draws all but surely reach the outer twentieth at either end, and the
        // tolerance also stops them from going far beyond it.
        EXPECT_NEAR(*std::min_element(values.begin(), values.end()), low, (high - low) * 0.05f);
        EXPECT_NEAR(*std::max_element(values.begin(), values.end()), high, (high - low) * 0.05f);
    };
    expectSpan(velocities, 0.3f, 0.7f);
    expectSpan(delays, 0, 441);
    expectSpan(pitches, -1, 1);
}

TEST_F(DrumPad, OnlyLooseLayersAreHumanisedApart)
{
    AddLayer(Level(1));
    AddLayer(Level(-1));
    Pad.SetHumaniseVelocityAmount(1);
    // At equal velocity the two levels cancel out. Loose layers draw their own velocities, and the
    // rest shows.
    EXPECT_EQ(Hit(0.5f), 0);
    Layers.SetLayerMode(lmLayerLoose);
    EXPECT_NE(std::abs(Hit(0.5f)) + std::abs(Hit(0.5f)), 0);
}

TEST_F(DrumPad, PitchKnobAndBendReachASoundingVoice)
{
    TStereo ramp(100);
    for (std::size_t i = 0; i < ramp.Left.size(); ++i)
        ramp.Left[i] = static_cast<float>(i);
    AddLayer(ramp);
    Pad.Trigger(1, -12, false);
    // In the ramp, a value is the position of the head. An octave down moves it by half a frame.
    EXPECT_THAT(Play(Pad, 2).Left, ElementsAre(0, 0.5f));
    // The pitch is held to 12, which just undoes the -12 of the hit; a full 15 would give steps of
    // about 1.19.
    Pad.SetPitch(15);
    EXPECT_THAT(Play(Pad, 2).Left, ElementsAre(1, 2));
    // An octave up doubles the step, from the position already reached: 3, then 5.
    Pad.SetGlobalPitch(12);
    EXPECT_THAT(Play(Pad, 2).Left, ElementsAre(3, 5));
}

TEST_F(DrumPad, IgnoredHitsLeaveNoTrace)
{
    AddLayer(Level(1));
    Pad.SetIgnoreTrigger(true);
    Pad.Trigger(1, 0, false);
    Pad.TriggerLayer(0, 1);
    EXPECT_FALSE(Pad.Active() || Pad.HasBeenTriggered());
    Pad.SetIgnoreTrigger(false);
    Hit();
    EXPECT_TRUE(Pad.Active() && Pad.HasBeenTriggered());
}

TEST_F(DrumPad, VoicesFromBeforeAResetDoNotComeBack)
{
    AddLayer(Level(4));
    Hit();
    Pad.ResetParameters();
    AddLayer(Level(1));
    Pad.Trigger(1, 0, false);
    // A surviving voice would add its level to the 1 of the new layer.
    EXPECT_EQ(NextFrame(), 1);
}

TEST_F(DrumPad, ABlockLongerThanAnnouncedSoundsLikeItsPieces)
{
    AddLayer(Noise(300));
    Pad.SetBufferSize(64);
    Pad.Trigger(1, 0, false);
    TStereo pieces(640);
    for (std::size_t at = 0; at < 640; at += 64)
        Pad.Process(std::span(pieces.Left).subspan(at, 64), std::span(pieces.Right).subspan(at, 64));
    // The first hit ran out after 300 of its 640 frames, so this one starts on a silent pad and
    // can be compared frame by frame.
    Pad.Trigger(1, 0, false);
    EXPECT_TRUE(Play(Pad, 640) == pieces);
}

TEST_F(DrumPad, RendersWholeBlocksThreeDecibelsUp)
{
    audio::TAbSampleClass rendered;
    Pad.RenderPadToSample(rendered);
    EXPECT_EQ(rendered.SampleFrames(), 0);

    AddLayer(Level(0.5f));
    Pad.UpdateSampleRate(88200);
    Pad.SetBufferSize(32);
    Pad.RenderPadToSample(rendered);
    // At twice the sample's rate its 1000 frames last 2000, which take four blocks of 512, and a
    // silent block follows. The announced size of 32 plays no part.
    EXPECT_EQ(rendered.SampleFrames(), 2048 + 512);
    EXPECT_EQ(rendered.SampleRate(), 88200);
    EXPECT_NEAR(rendered.LeftBuffer()[1000], 0.5f * 1.41254f, 1e-5);
    EXPECT_EQ(rendered.LeftBuffer().back(), 0);
}

TEST_F(DrumPad, SettingsAreHeldToTheirRangesAndShown)
{
    Pad.SetVolume(-1);
    Pad.SetCut(-3);
    Pad.SetCutBy(2);
    Pad.SetCurOutput(4);
    EXPECT_EQ(Pad.Volume(), 0);
    EXPECT_THAT(Pad.DisplayData(), FieldsAre("Output: 5", "Cut: -", "Cut by: 2"));

    AddNumberedLayers(2);
    Pad.SetPadName("Snare");
    // The name stays while a layer is left, and goes with the last one.
    Pad.DeleteLayer(0);
    EXPECT_EQ(Pad.PadName(), "Snare");
    Pad.DeleteLayer(0);
    EXPECT_EQ(Pad.PadName(), "");
}

TEST_F(DrumPad, PlayingAllocatesNothing)
{
    AddNumberedLayers(8);
    Layers.GetLayerPar(1)->PitchEnvIsOn = Layers.GetLayerPar(2)->AmpEnvIsOn = true;
    Pad.SetPlayMode(pmNoteOn);
    TStereo out(700);
    const auto play = [&] {
        for (int i = 0; i < 49; ++i) {
            // Forty-nine rounds pair each of the seven effects with seven values of the layer
            // mode.
            Pad.SetFxType(EveryFxType[i / 7]);
            Layers.SetLayerMode(static_cast<TLayerMode>(i % 7));
            for (int hit = 0; hit < 3; ++hit)
                Pad.Trigger(0.8f, 1, true);
            Pad.SetPitch(2);
            Pad.SetFxParOne(0.3f);
            Pad.CurLayerPar()->SampleVolume = 0.5f;
            Pad.Process(out.Left, out.Right);
            Pad.Release();
            Pad.Process(out.Left, out.Right);
        }
        Pad.Kill();
    };
    EXPECT_EQ(test::AllocationsDuring(play), 0u);
    // Shows that the counter does count, as otherwise the zero above would prove nothing.
    EXPECT_GT(test::AllocationsDuring([&] { Pad.ResetParameters(); }), 0u);
}

// Most of its worth shows under the thread and address sanitizers.
TEST_F(DrumPad, ASoundingPadKeepsItsEffectWhileAnEditHoldsTheEffect)
{
    const auto hitThroughAFilter = [](TDrumPad& pad) {
        pad.ResetParameters();
        EXPECT_TRUE(pad.LayerManager().LoadFromSample(*SampleOf(Noise(4000)), 0, 4000));
        pad.SetFxType("Lp");
        pad.SetFxParOne(0.3f);
        pad.Trigger(1, 0, false);
    };
    // An undisturbed pad gives the expected sound. Noise is seeded by its length, so both pads get
    // the same.
    TDrumPad alone(44100);
    hitThroughAFilter(alone);
    hitThroughAFilter(Pad);

    const TStereo expected = Play(alone, 512);
    TStereo heard(512);
    test::THeldElsewhere held([&] { return Pad.FxModule().Hold(); });
    // The held effect must be neither waited for nor left out: the block is compared in full
    // below.
    EXPECT_EQ(test::AllocationsDuring([&] { Pad.Process(heard.Left, heard.Right); }), 0u);
    EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the edit";
    EXPECT_EQ(heard, expected);
}

TEST_F(DrumPad, ThreeThreadsMayPlayEditAndRestoreAtOnce)
{
    constexpr int Rounds = 150;
    const std::string file = WriteWave("noise.wav", Noise(600));
    // Set before the threads start, since this thread plays until it falls to zero.
    std::atomic<int> running = 2;

    std::thread editor([&] {
        for (int i = 0; i < Rounds; ++i) {
            static_cast<void>(Layers.LoadSample(file)); // refused while the set is full
            Pad.TriggerLayer(i % 3, 0.5f);
            // Holds on to a layer while it is replaced, moved or deleted, and reads it afterwards.
            const TLayerRef shown = Layers.GetLayerData(i % 2);
            Layers.ReplaceSample(i % 2, file);
            Layers.MoveLayer(0, i % 4);
            Pad.SetFxType(EveryFxType[i % 7]);
            Pad.SetFxParTwo(0.5f);
            Pad.FxModule().FxBase().GetParDisplay(0);
            Pad.SetPadName(Layers.GetSampleDisplayHash(0));
            Layers.GetSampleClass(0)->SetLoopEnd(3 * i);
            Layers.SplitVelocityRanges();
            Pad.DeleteLayer(i % 5);
            EXPECT_LE(audio::GetSamplePeak(shown->Sample), 1);
        }
        --running;
    });
    std::thread host([&] {
        for (int i = 0; i < Rounds / 3; ++i) {
            TAutoFile document;
            // Alternates between documents that carry the samples and documents that do not.
            Pad.Save("", document, {.EmbedSamples = i % 2 == 0});
            TDrumPad scratch(44100);
            EXPECT_TRUE(scratch.Load("", document));
            Pad.Assign(scratch);
            EXPECT_TRUE(Pad.Load("", document));
            Pad.SetBufferSize(16 + i);
            Pad.UpdateSampleRate(i % 2 == 0 ? 48000 : 22050);
            Pad.ReloadSamples();
            if (i % 10 == 0)
                Pad.ResetParameters();
        }
        --running;
    });
    for (int i = 0; running > 0; ++i) {
        Pad.Trigger(0.7f, 0, true);
        Pad.SetVolume(0.5f);
        EXPECT_THAT(Play(Pad, 100).Left, Each(Not(IsNan())));
        if (i % 16 == 0)
            Layers.ReplaceSample(0, file);
    }
    editor.join();
    host.join();

    // Whatever order the edits came in, the valid samples must fill the first slots without a gap.
    for (int i = 0; i < MaxLayers; ++i)
        EXPECT_EQ(Layers.GetSampleClass(i)->IsValid(), i < Layers.SampleCount());
}

} // namespace
} // namespace kestu::engine
