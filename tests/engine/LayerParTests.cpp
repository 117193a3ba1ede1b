/*
 * Checks that Assign copies the sound settings of a layer but leaves out the view and the values
 * the host supplies. A table pairs a setter with a reader for each value; the test sets them in a
 * source, assigns that to a new layer, and compares each reading with the source or with an
 * untouched layer. A setting without an entry goes unchecked, so a new one needs a line in the
 * table.
 */
#include "engine/LayerPar.h"

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

namespace kestu::engine {
namespace {

using shared::TRelaxed;

/// One value of a layer's settings: how to give it a value that no new layer has, and how to read it.
struct TField {
    std::string_view Name;
    std::function<void(TLayerPar&)> SetOdd;
    std::function<double(const TLayerPar&)> Read;
    // When false, the value in the copy must still be that of a new layer.
    bool IsTaken;
};

// T is deduced from both the member and `odd`, so the two types must match exactly: a float
// setting needs 3.0f, not 3. The owner is deduced apart, since a pointer to an inherited member
// names the base class.
template <typename T, typename TOwner>
TField Field(std::string_view name, TRelaxed<T> TOwner::*member, T odd, bool isTaken = true)
{
    return {name, [=](TLayerPar& par) { par.*member = odd; },
            [=](const TLayerPar& par) { return static_cast<double>((par.*member).Get()); }, isTaken};
}

TField FrameInView(std::string_view name, int TFramesInView::*frame, int odd)
{
    return {name,
            [=](TLayerPar& par) {
                // Both frames are stored as one value, so the other frame is read and written back
                // unchanged.
                TFramesInView view = par.FramesInView;
                view.*frame = odd;
                par.FramesInView = view;
            },
            [=](const TLayerPar& par) { return static_cast<double>(par.FramesInView.Get().*frame); }, false};
}

TEST(LayerSettings, AssignTakesEverySettingButTheViewAndTheHostsValues)
{
    // The floats differ from one another so that a copy into the wrong member shows: AmpHold
    // landing in AmpDecay would read 0.12 instead of 0.13.
    const TField fields[] = {
        Field("AmpEnvIsOn", &TLayerPar::AmpEnvIsOn, true),
        Field("AmpEnvType", &TLayerPar::AmpEnvType, shared::aeADSR),
        Field("AmpAttack", &TLayerPar::AmpAttack, 0.11f),
        Field("AmpHold", &TLayerPar::AmpHold, 0.12f),
        Field("AmpDecay", &TLayerPar::AmpDecay, 0.13f),
        Field("AmpSustain", &TLayerPar::AmpSustain, 0.14f),
        Field("AmpRelease", &TLayerPar::AmpRelease, 0.15f),
        Field("PitchEnvIsOn", &TLayerPar::PitchEnvIsOn, true),
        Field("L1", &TLayerPar::L1, 0.21f),
        Field("L2", &TLayerPar::L2, 0.22f),
        Field("T1", &TLayerPar::T1, 0.23f),
        Field("T2", &TLayerPar::T2, 0.24f),
        Field("SamplePitch", &TLayerPar::SamplePitch, 3.0f),
        Field("SampleVolume", &TLayerPar::SampleVolume, 0.31f),
        Field("SampleOffset", &TLayerPar::SampleOffset, 0.32f),
        Field("SamplePeakLevel", &TLayerPar::SamplePeakLevel, 0.33f),
        Field("IsSampleReversed", &TLayerPar::IsSampleReversed, true),
        Field("PhaseFlip", &TLayerPar::PhaseFlip, true),
        {"IsNormalised", [](TLayerPar& par) { par.IsNormalised = !par.IsNormalised; },
         [](const TLayerPar& par) { return static_cast<double>(par.IsNormalised.Get()); }, true},
        Field("PadVolume", &TLayerPar::PadVolume, 0.41f),
        Field("PadPitch", &TLayerPar::PadPitch, 4.0f),
        {"SamplePan", [](TLayerPar& par) { par.SetSamplePan(0.25f); },
         [](const TLayerPar& par) { return static_cast<double>(par.SamplePan()); }, true},
        {"PadBalance", [](TLayerPar& par) { par.SetPadBalance(0.75f); },
         [](const TLayerPar& par) { return static_cast<double>(par.PadBalance()); }, true},

        Field("GlobalVolume", &TLayerPar::GlobalVolume, 0.51f, false),
        Field("GlobalPitch", &TLayerPar::GlobalPitch, 5.0f, false),
        Field("ZoomLevel", &TLayerPar::ZoomLevel, 0.61f, false),
        Field("ZoomOffset", &TLayerPar::ZoomOffset, 0.62f, false),
        FrameInView("FirstSample", &TFramesInView::FirstSample, 600),
        FrameInView("LastSample", &TFramesInView::LastSample, 6000),
    };
    const TLayerPar fresh;
    TLayerPar source;
    for (const TField& field : fields)
        field.SetOdd(source);
    TLayerPar copy;
    copy.Assign(source);

    for (const TField& field : fields) {
        // An odd value equal to the default would make the next check pass whether or not Assign
        // copied it.
        ASSERT_NE(field.Read(source), field.Read(fresh)) << field.Name << " is given a value of a new layer";
        EXPECT_EQ(field.Read(copy), field.Read(field.IsTaken ? source : fresh)) << field.Name;
    }
}

} // namespace
} // namespace kestu::engine
