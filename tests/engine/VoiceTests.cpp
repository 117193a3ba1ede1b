/*
 * Sends the same hits, knob turns and note-off through the engine's pad and through a per-frame
 * model, block by block, and demands exactly equal sound. A table of layer settings supplies the
 * cases, which are run at several rates, pitches and block sizes, forwards and reversed. Other
 * tests feed extreme parameters, bound the length of a rendering and pin down the pitch step
 * table, the pitch envelope and the note names. The pitch step table belongs to no pad, so it is
 * built again for each rate.
 */
#include "EngineFixture.h"
#include "VoiceModel.h"
#include "engine/NoteName.h"

#include <deque>
#include <functional>
#include <limits>

namespace kestu::engine {
namespace {
using namespace shared;
using namespace testing;

void SetAmpEnv(TLayerPar& par, TAmpEnvType type, float attack, float holdOrSustain, float decay, float release)
{
    par.AmpEnvIsOn = true;
    par.AmpEnvType = type;
    par.AmpAttack = attack;
    // An AHDR envelope has a hold time where an ADSR has a sustain level, so one argument fills
    // both fields.
    par.AmpHold = par.AmpSustain = holdOrSustain;
    par.AmpDecay = decay;
    par.AmpRelease = release;
}

void SetMarkers(TLayerData& layer, int start, int end)
{
    layer.Sample.SetLoopStart(start);
    layer.Sample.SetLoopEnd(end);
}

// Each Prepare changes a layer of 2000 frames, so 1999 is its last frame. The marker rows include
// a start after the end and a start equal to it.
const struct TLayerCase {
    const char* Name;
    void (*Prepare)(TLayerData& layer);
} LayerCases[] = {
    {"plain", [](TLayerData&) {}},
    {"markers", [](TLayerData& l) { SetMarkers(l, 101, 1402); }},
    {"swapped markers", [](TLayerData& l) { SetMarkers(l, 1999, 1300); }},
    {"region of one frame", [](TLayerData& l) { SetMarkers(l, 1999, 1999); }},
    {"AHDR", [](TLayerData& l) { SetAmpEnv(l.Parameters, aeAHDR, 0.11f, 0.2003f, 0.4f, 0.3f); }},
    {"AHDR past the end", [](TLayerData& l) { SetAmpEnv(l.Parameters, aeAHDR, 0, 1, 1, 1); }},
    {"ADSR", [](TLayerData& l) { SetAmpEnv(l.Parameters, aeADSR, 0.1f, 0.4f, 0.05f, 0.15f); }},
    {"ADSR to silence", [](TLayerData& l) { SetAmpEnv(l.Parameters, aeADSR, 0, 0, 0.2f, 0.3f); }},
    {"pitch envelope", [](TLayerData& l) { l.Parameters.PitchEnvIsOn = true; }},
    {"delay", [](TLayerData& l) { l.Parameters.SampleOffset = 448.0f / 22050; }},
    {"delayed ADSR",
     [](TLayerData& l) {
         SetAmpEnv(l.Parameters, aeADSR, 0, 1, 0, 0.2f);
         l.Parameters.SampleOffset = 0.013f;
     }},
    {"flipped and normalised",
     [](TLayerData& l) {
         l.Parameters.PhaseFlip = l.Parameters.IsNormalised = true;
         l.Parameters.SampleVolume = 1.3f;
     }},
};

class Voice : public TPadTest {
protected:
    /// Three hits that overlap, a turn of the pad's knobs and a note-off, each before the first block past its time.
    void ExpectSameAsModel(float rate, float pitch, int blockSize)
    {
        // New hits go to the front, so the model runs its voices from the newest to the oldest.
        // Float sums depend on their order, and the comparison below is exact.
        std::deque<model::TVoice> voices;
        float volume = 0.9f, balance = 0.5f;
        const auto hit = [&](float velocity) {
            Pad.Trigger(velocity, pitch, false);
            voices.emplace_front(*Layers.GetLayerData(0), rate, velocity);
        };
        // Each value goes to the pad and into the local that the model gets with its next block,
        // so both change at the same frame.
        const auto turnKnobs = [&](float newVolume, float newBalance) {
            Pad.SetVolume(volume = newVolume);
            Pad.SetBalance(balance = newBalance);
        };
        const auto release = [&] {
            Pad.Release();
            for (model::TVoice& voice : voices)
                voice.Amp.Released = true;
        };
        // An event fires at the first block that starts at or after its time: with blocks of 64
        // the hit at 150 comes at frame 192, with blocks of 4096 at frame 4096. Events at the same
        // time keep this order, so the hit at 900 follows the release and is not released by it.
        std::deque<std::pair<int, std::function<void()>>> events = {
            {0, [&] { turnKnobs(0.9f, 0.5f); }},   {0, [&] { hit(0.7f); }}, {150, [&] { hit(1); }},
            {500, [&] { turnKnobs(1.7f, 0.8f); }}, {900, release},          {900, [&] { hit(0.4f); }},
            {1500, [&] { turnKnobs(1, 0.1f); }}};

        // The runs for the different block sizes share the pad, so voices left from the last run
        // must not sound into this one.
        Pad.Kill();
        Pad.SetBufferSize(blockSize);
        // At least four blocks, so that blocks of 4096 still leave some to play after the late
        // events.
        TStereo heard(std::max(5000, 4 * blockSize)), expected = heard;
        // Only whole blocks are played: with blocks of 7 that is 4998 frames, and the last two
        // stay untouched in both buffers.
        for (int at = 0; at + blockSize <= std::ssize(heard.Left); at += blockSize) {
            for (; !events.empty() && events.front().first <= at; events.pop_front())
                events.front().second();
            Pad.Process(std::span(heard.Left).subspan(at, blockSize), std::span(heard.Right).subspan(at, blockSize));
            bool active = false;
            for (model::TVoice& voice : voices) {
                // 0.77 repeats the global volume that the test sets on the pad, so the two must
                // change together.
                voice.Process(&expected.Left[at], &expected.Right[at], blockSize, pitch, volume, balance, 0.77f);
                active |= voice.Active;
            }
            ASSERT_EQ(Pad.Active(), active) << "after the block at " << at;
        }
        // Two silent buffers would be equal too, so the model must have sounded first.
        ASSERT_FALSE(expected == TStereo(expected.Left.size()));
        ASSERT_TRUE(heard == expected)
            << "left differs from frame "
            << std::mismatch(heard.Left.begin(), heard.Left.end(), expected.Left.begin()).first - heard.Left.begin();
    }
};

TEST_F(Voice, AgreesExactlyWithThePerFrameModel)
{
    const std::pair<float, float> ratesAndPitches[] = {{44100, 0}, {48000, 1}, {44100, -21.3f}, {22050, 31}};
    Pad.SetPlayMode(pmNoteOn);
    Pad.SetGlobalVolume(0.77f);
    for (const TLayerCase& layerCase : LayerCases)
        for (const auto& [rate, pitch] : ratesAndPitches)
            for (const bool reversed : {false, true}) {
                Pad.ResetParameters();
                Pad.UpdateSampleRate(rate);
                BuildPitchStepTable(rate);
                TLayerPar& par = AddLayer(Noise(2000));
                par.SetSamplePan(0.35f);
                par.IsSampleReversed = reversed;
                // Runs after the pan and direction are set, so a case has the last word on its
                // layer.
                layerCase.Prepare(*Layers.GetLayerData(0));
                for (const int blockSize : {1, 7, 64, 4096})
                    ASSERT_NO_FATAL_FAILURE(ExpectSameAsModel(rate, pitch, blockSize))
                        << layerCase.Name << ", rate " << rate << ", pitch " << pitch << ", reversed " << reversed
                        << ", blocks of " << blockSize;
            }
}

TEST_F(Voice, WildSettingsStayInsideTheSampleAndGiveSafeOutput)
{
    using TLimits = std::numeric_limits<float>;
    TLayerPar& par = AddLayer(Noise(300));
    for (const auto field : {&TLayerPar::AmpAttack, &TLayerPar::AmpHold, &TLayerPar::AmpDecay, &TLayerPar::AmpSustain,
                             &TLayerPar::AmpRelease, &TLayerPar::L1, &TLayerPar::L2, &TLayerPar::T1, &TLayerPar::T2,
                             &TLayerPar::SamplePitch, &TLayerPar::SampleVolume, &TLayerPar::SampleOffset})
        for (const float value :
             {TLimits::quiet_NaN(), TLimits::infinity(), -TLimits::max(), TLimits::max(), -7.0f, 1e-38f})
            for (const TAmpEnvType type : {aeAHDR, aeADSR}) {
                // Undoes the previous extreme, so that one field at a time is wild.
                par.InitValues();
                par.AmpEnvIsOn = par.PitchEnvIsOn = true;
                par.AmpEnvType = type;
                // Tying the direction to the envelope type covers both directions without doubling
                // the runs.
                par.IsSampleReversed = type == aeADSR;
                par.*field = value;
                Hit();
                // Zero is allowed by name because isnormal refuses it, along with NaN, infinities
                // and subnormals. The input 1e-38f is itself subnormal.
                for (const float heard : Play(Pad, 1200).Left)
                    ASSERT_TRUE(heard == 0 || std::isnormal(heard)) << heard << " from " << value;
            }
}

TEST_F(Voice, RenderingEndsEvenWhenTheHeadHardlyMoves)
{
    Pad.UpdateSampleRate(8000);
    AddLayer(Noise(4000)).SamplePitch = -1e30f;
    audio::TAbSampleClass rendered;
    Pad.RenderPadToSample(rendered);
    // 62 seconds at this rate, or 496000 frames, though the sample holds only half a second.
    EXPECT_LT(rendered.SampleFrames(), 62 * 8000);
    EXPECT_FALSE(Pad.Active());
}

TEST_F(Voice, NeedsTwoFramesToPlay)
{
    AddLayer(Level(0.5f, 1));
    EXPECT_EQ(Hit(), 0);
    EXPECT_FALSE(Pad.Active());
    AddLayer(Level(0.25f, 2));
    EXPECT_EQ(Hit(), 0.25f);
}

TEST(PitchStepTable, SpansTwelveAndAHalfSemitonesEitherWay)
{
    BuildPitchStepTable(48000);
    // Position 50 is neutral. Equal intervals are equal ratios, not equal steps, so the way up is
    // longer than the way down by about 2^(12.5/12), or 2.06.
    EXPECT_THAT((std::array{PitchStep(0), PitchStep(50), PitchStep(100)}), ElementsAre(-968, 0, 1991));
    BuildPitchStepTable(44100);
    EXPECT_THAT((std::array{PitchStep(0), PitchStep(49), PitchStep(51), PitchStep(100)}),
                ElementsAre(-1053, -29, 30, 2168));
}

TEST(PitchEnv, GlidesThroughItsTwoLevelsToZero)
{
    TPitchEnv envelope;
    // Times are fractions of this length: the first glide takes 100 frames and the second 200.
    // Frame 50 is thus halfway from 1 to -0.5, which is 0.25.
    envelope.SetSampleLength(1000);
    envelope.SetPitchOne(1);
    envelope.SetPitchTwo(-0.5f);
    envelope.SetTimeOne(0.1f);
    envelope.SetTimeTwo(0.2f);
    envelope.Trigger();
    TSignal levels(400);
    envelope.Process(levels);
    EXPECT_THAT((TSignal{levels[0], levels[50], levels[101], levels[202], levels[310]}),
                Pointwise(FloatNear(0.01f), TSignal{1, 0.25f, -0.5f, -0.25f, 0}));
}

TEST(NoteName, PutsMiddleCInTheThirdOctave)
{
    // The octave is note / 12 - 2, so 127 gives 10 - 2 = 8 with 7 left over, a G. Numbers outside
    // 0 to 127 give dashes.
    const std::pair<int, const char*> cases[] = {{60, "C3"},  {61, "C#3"}, {0, "C-2"},
                                                 {127, "G8"}, {-1, "---"}, {128, "---"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(MidiNoteToName(note), name);
}

} // namespace
} // namespace kestu::engine
