/*
 * Checks how values between 0 and 1 from the host or the editor turn into pad and layer settings,
 * and back again. The host addresses parameters by an index into a fixed table of pad settings,
 * whereas SetKestuPar names a pad, a layer and a kind directly. SetKestuParAuto takes no pad at
 * all and works on the current selection. Writing a knob and reading it back must agree, so the
 * two conversions have to be changed together.
 */
#include "instrument/InstrumentFixture.h"

namespace kestu::instrument {
namespace {

using namespace testing;
using engine::TDrumPad;
using engine::TLayerPar;

class Parameters : public test::TInstrumentFixture {
protected:
    // Refers to the pad's live settings, so tests can both read and change them through it. The
    // settings exist for a layer without a sample too, which is why many tests never call
    // AddLayer.
    TLayerPar& Layer(int pad, int layer) { return *Effect.Pads()[pad].LayerManager().GetLayerPar(layer); }
};

TEST_F(Parameters, TheHostsTableKeepsItsOrderAndNames)
{
    // Two entries come first, then 14 for each of 16 pads: 2 + 14 * 16 = 226. Hosts refer to
    // parameters by index, so moving an entry would send existing automation to another setting.
    EXPECT_EQ(Effect.KestuParameters().Count(), 226);
    const std::pair<int, const char*> names[] = {
        {1, "Reserved"},  {2, "-- Pad 1 --"},   {3, "01 Pitch"},
        {17, "02 Pitch"}, {223, "16 Fx Par 2"}, {221, "16 Humanise Velocity"},
        {226, ""},        {225, "-Reserved-"},  {-1, ""},
    };
    for (const auto& [index, name] : names)
        EXPECT_EQ(Effect.GetParName(index), name);
    // A pad's block opens with a heading, followed by eleven settings in the order of TParName.
    // For the sixth pad, pitch is at 3 + 14 * 5 = 73. Kinds that belong to layers are not in the
    // table and give -1.
    for (int kind = pnPadPitch; kind <= pnFxParTwo; ++kind)
        EXPECT_EQ(Effect.KestuParameters().GetIndexOf(static_cast<TParName>(kind), 5), 3 + 14 * 5 + kind - 2);
    EXPECT_EQ(Effect.KestuParameters().GetIndexOf(pnSampleAttack, 5), -1);
}

TEST_F(Parameters, HostValuesReachThePadComeBackAndAreDisplayed)
{
    const struct {
        float (TDrumPad::*Setting)() const;
        float Knob, Value;
        const char* Display;
    } block[] = {
        {&TDrumPad::Pitch, 0.75f, 6, "6"},
        {&TDrumPad::Volume, 0.75f, 1.5f, "200"},
        {&TDrumPad::Balance, 0.25f, 0.25f, "-50"},
        {&TDrumPad::VelToAmp, 0.1f, 0.1f, "10"},
        {&TDrumPad::VelToFxParOne, 0.2f, 0.2f, "20"},
        {&TDrumPad::VelToFxParTwo, 0.3f, 0.3f, "30"},
        {&TDrumPad::HumanisePitchAmount, 0.4f, 0.4f, "40"},
        {&TDrumPad::HumaniseTimeAmount, 0.5f, 0.5f, "50"},
        {&TDrumPad::HumaniseVelocityAmount, 0.6f, 0.6f, "60"},
        {&TDrumPad::FxParOne, 0.5f, 0.25f, "25"},
        {&TDrumPad::FxParTwo, 0.9f, 0.81f, "81"},
    };
    // 17 is the pitch of the second pad. The rows must stay in the table's order, because the
    // index moves on by one with each row.
    int index = 17;
    for (const auto& row : block) {
        SCOPED_TRACE(Effect.GetParName(index));
        Effect.setParameter(index, row.Knob);
        // Pitch is 0.75 * 24 - 12 = 6 and volume 0.75 * 2 = 1.5. The two effect parameters are
        // squared, so 0.9 gives 0.81, and reading them back has to take the root.
        EXPECT_FLOAT_EQ((Effect.Pads()[1].*row.Setting)(), row.Value);
        EXPECT_FLOAT_EQ(Effect.getParameter(index), row.Knob);
        EXPECT_EQ(Effect.GetParDisplay(index++), row.Display);
    }
}

TEST_F(Parameters, WildValuesAreLimitedAndEntriesWithoutASettingDoNothing)
{
    // NaN fails every comparison, so a limit written carelessly would let it through; it has to
    // end at the lowest pitch like any value below 0.
    for (const auto& [value, pitch] : {std::pair{1.3f, 12.0f}, {-1.0f, -12.0f}, {INFINITY, 12.0f}, {NAN, -12.0f}}) {
        Effect.setParameter(3, value);
        EXPECT_EQ(Effect.Pads()[0].Pitch(), pitch);
    }

    const platform::TBytes before = Effect.GetChunk();
    // These are an index below the table, a reserved entry, a pad heading, the first entry behind
    // the settings of pad 1, and the index just past the end.
    for (const int index : {-1, 0, 2, 14, 226}) {
        Effect.setParameter(index, 1);
        EXPECT_EQ(Effect.getParameter(index), 0);
        EXPECT_EQ(Effect.GetParDisplay(index), "0");
    }
    EXPECT_EQ(Effect.GetChunk(), before);
}

TEST_F(Parameters, LayerKnobsFollowTheirLawsBothWays)
{
    using shared::aeADSR;
    using shared::aeAHDR;
    // Times do not follow the knob in a straight line: 0.15, 0.3, 0.5 and 0.65 give 0.05, 0.1,
    // 0.25 and 0.55, which leaves finer control over short times. Sustain is taken as it is, and
    // values with a sign are centred, so 0.25 gives -0.5 for L1 and -6 for pitch.
    const struct {
        TParName Kind;
        shared::TRelaxed<float> TLayerPar::*Setting;
        float Knob, Value;
        shared::TAmpEnvType Envelope = aeAHDR;
    } cases[] = {
        {pnSampleAttack, &TLayerPar::AmpAttack, 0.3f, 0.1f},
        {pnSampleHold, &TLayerPar::AmpHold, 0.65f, 0.55f},
        {pnSampleDecay, &TLayerPar::AmpDecay, 0.15f, 0.05f},
        {pnSampleSustain, &TLayerPar::AmpSustain, 0.15f, 0.15f},
        {pnSampleRelease, &TLayerPar::AmpRelease, 0.65f, 0.55f},
        {pnEnvKnob1, &TLayerPar::AmpAttack, 0.5f, 0.25f},
        {pnEnvKnob2, &TLayerPar::AmpHold, 0.3f, 0.1f},
        {pnEnvKnob3, &TLayerPar::AmpDecay, 0.3f, 0.1f},
        {pnEnvKnob4, &TLayerPar::AmpRelease, 0.3f, 0.1f},
        {pnEnvKnob1, &TLayerPar::AmpAttack, 0.5f, 0.5f, aeADSR},
        {pnEnvKnob2, &TLayerPar::AmpDecay, 0.3f, 0.3f, aeADSR},
        {pnEnvKnob3, &TLayerPar::AmpSustain, 0.3f, 0.3f, aeADSR},
        {pnEnvKnob4, &TLayerPar::AmpRelease, 0.15f, 0.05f, aeADSR},
        {pnSamplePitchL1, &TLayerPar::L1, 0.25f, -0.5f},
        {pnSamplePitchL2, &TLayerPar::L2, 0.75f, 0.5f},
        {pnSamplePitchT1, &TLayerPar::T1, 0.6f, 0.6f},
        {pnSamplePitchT2, &TLayerPar::T2, 0.7f, 0.7f},
        {pnSampleOffset, &TLayerPar::SampleOffset, 0.65f, 0.55f},
        {pnSamplePitch, &TLayerPar::SamplePitch, 0.25f, -6},
        {pnSampleVolume, &TLayerPar::SampleVolume, 0.25f, 0.5f},
    };
    for (const auto& knob : cases) {
        // Must be set before the knob, because the four envelope knobs change meaning with it:
        // attack, hold, decay, release for AHDR, but attack, decay, sustain, release for ADSR.
        Layer(3, 2).AmpEnvType = knob.Envelope;
        Effect.SetKestuPar(3, 2, knob.Kind, knob.Knob);
        EXPECT_NEAR(Layer(3, 2).*knob.Setting, knob.Value, 1e-6f) << knob.Kind;
        EXPECT_NEAR(Effect.GetKestuPar(3, 2, knob.Kind), knob.Knob, 1e-6f) << knob.Kind;
    }

    // A stored value beyond the knob's range is reported as 1, so the host never receives more
    // than that.
    Layer(3, 2).AmpHold = 7;
    EXPECT_EQ(Effect.GetKestuPar(3, 2, pnSampleHold), 1);
}

TEST_F(Parameters, SwitchesTurnOnAtHalfWayAndTheSelectorSpansTheOutputs)
{
    // 0.5 comes first, so the switches are on when 0.49 has to turn them off.
    for (const float value : {0.5f, 0.49f}) {
        for (const TParName kind : {pnAmpEnvIsOn, pnPitchEnvIsOn, pnPadMute, pnPadSolo})
            Effect.SetKestuPar(0, 0, kind, value);
        EXPECT_THAT((std::array<bool, 4>{Layer(0, 0).AmpEnvIsOn, Layer(0, 0).PitchEnvIsOn, Effect.Pads()[0].IsMute(),
                                         Effect.Pads()[0].IsSolo()}),
                    Each(value >= 0.5f));
    }

    // Before the number of outputs is raised, the top of the selector can only mean output 0. With
    // 16 it reaches 7, the last of eight choices.
    Effect.SetKestuPar(0, NoLayer, pnPadOutputSelector, 1);
    EXPECT_EQ(Effect.Pads()[0].CurOutput(), 0);
    Effect.ChangeNumOutputs(16);
    Effect.SetKestuPar(0, NoLayer, pnPadOutputSelector, 1);
    EXPECT_EQ(Effect.Pads()[0].CurOutput(), 7);
}

TEST_F(Parameters, MarkersMoveWithinTheViewAndZoomCentresOnTheLastOneMoved)
{
    AddLayer(0);
    const auto sample = Effect.Pads()[0].LayerManager().GetSampleClass(0);
    // The sample has 8000 frames and all of them count as the view, so 0.75 lands on 6000.
    Effect.SetKestuParAuto(pnSampleEnd, 0.75f);
    EXPECT_EQ(sample->LoopEnd(), 6000) << "a layer that was never shown is all in view";

    // From here on markers are placed within frames 1000 to 3000, and half way is 2001. Zooming
    // still centres on the end marker at 6000, although that lies outside the view.
    Effect.SetLayerFramesInView(0, 0, 1000, 3000);
    Effect.SetKestuParAuto(pnSampleZoom, 0.4f);
    EXPECT_FLOAT_EQ(Layer(0, 0).ZoomOffset, 6000.0f / 8000);
    EXPECT_EQ(Layer(0, 0).ZoomLevel, 0.4f);

    // Cleared first, so that the request to redraw can only come from moving the marker.
    Effect.SetSampleDisplayNeedsUpdate(false);
    Effect.SetKestuParAuto(pnSampleStart, 0.5f);
    EXPECT_EQ(sample->LoopStart(), 2001);
    EXPECT_TRUE(Effect.SampleDisplayNeedsUpdate());
    // The level is the same as before, but the centre has to move to the start marker all the
    // same; skipping unchanged values would leave it at 6000.
    Effect.SetKestuParAuto(pnSampleZoom, 0.4f);
    EXPECT_FLOAT_EQ(Layer(0, 0).ZoomOffset, 2001.0f / 8000);

    Effect.SetKestuPar(1, 0, pnSampleZoom, 1);
    EXPECT_EQ(Layer(1, 0).ZoomOffset, 0) << "an empty layer";
}

TEST_F(Parameters, AKnobReachesTheSelectedLayersOfOnePadAndAllLayersOfSeveral)
{
    for (int i = 0; i < 3; ++i)
        AddLayer(0);
    // Layer 1 is the current one and layer 2 is selected beside it, so a knob reaches both and
    // leaves layer 0 alone.
    Effect.MutablePads()[0].SetLayerIndex(1);
    Effect.MutablePads()[0].LayerManager().SetLayerSelected(2, true);
    const auto values = [&](shared::TRelaxed<float> TLayerPar::*setting) {
        return std::array<float, 5>{Layer(0, 0).*setting, Layer(0, 1).*setting, Layer(0, 2).*setting,
                                    Layer(1, 0).*setting, Layer(2, 0).*setting};
    };

    Effect.SetKestuParAuto(pnSamplePitch, 1);
    EXPECT_THAT(values(&TLayerPar::SamplePitch), ElementsAre(0, 12, 12, 0, 0));

    // With two pads selected, the choice of layers no longer counts: layer 0 of pad 0 changes as
    // well, and so does pad 1, which has no sample. Pad 2 stays out.
    Effect.TogglePadMultiSelect(1);
    Effect.SetKestuParAuto(pnSamplePitch, 0);
    EXPECT_THAT(values(&TLayerPar::SamplePitch), ElementsAre(-12, -12, -12, -12, 0));

    // Scrolling is the exception: it moves just the current layer of the current pad, however many
    // pads are selected.
    Effect.SetKestuParAuto(pnSampleScroll, 1);
    EXPECT_THAT(values(&TLayerPar::ZoomOffset), ElementsAre(0, 1, 0, 0, 0));
}

TEST_F(Parameters, DefaultsComeBackWhereThereIsOne)
{
    for (const auto& [kind, value] : {std::pair{pnPadVolume, 0.5f},
                                      {pnVelToAmp, 1.0f},
                                      {pnSampleOffset, 0.0f},
                                      {pnSampleBalance, 0.5f},
                                      {pnSampleHold, 1.0f}}) {
        // Moves the knob away first, so that finding the default afterwards proves it was
        // restored.
        Effect.SetKestuPar(0, 0, kind, 0.2f);
        Effect.SetParameterToDefault(0, 0, kind);
        EXPECT_FLOAT_EQ(Effect.GetKestuPar(0, 0, kind), value) << kind;
    }
    // An envelope knob has no default of its own, so asking for one throws instead of being
    // ignored.
    EXPECT_THAT([&] { Effect.SetParameterToDefault(0, 0, pnEnvKnob1); },
                ThrowsMessage<std::invalid_argument>(StrEq("Unexpected Parameter")));
}

} // namespace
} // namespace kestu::instrument
