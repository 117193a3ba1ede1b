/*
 * Sets the defaults of a layer's settings, derives playing levels from them, and stores and
 * restores them under text keys. Tables pair each key with a pointer to its member, so Save and
 * Load work from the same lists. The envelope type, the pan and the start offset are outside the
 * tables and are handled by hand in both. Pan and balance go through clamping setters, on which
 * the square roots of the level methods rely.
 */
#include "engine/LayerPar.h"

#include "engine/ModeTexts.h"
#include "platform/system/Numbers.h"
#include "shared/KestuGlobals.h"
#include "shared/Keys.h"

#include <cmath>

namespace kestu::engine {
using namespace shared;
namespace {

// A key's name is what a document stores: after a renaming, Load would no longer find values saved
// under the old name.
template <typename T>
struct TParKey {
    std::string_view Name;
    TRelaxed<T> TLayerPar::*Field;
};

// Four runs of keys, in the order in which they are written.
constexpr TParKey<float> AmpEnvKeys[] = {
    {"AmpAttack", &TLayerPar::AmpAttack},   {"AmpHold", &TLayerPar::AmpHold},       {"AmpDecay", &TLayerPar::AmpDecay},
    {"AmpSustain", &TLayerPar::AmpSustain}, {"AmpRelease", &TLayerPar::AmpRelease},
};
constexpr TParKey<bool> EnvSwitchKeys[] = {
    {"AmpEnvIsOn", &TLayerPar::AmpEnvIsOn},
    {"PitchEnvIsOn", &TLayerPar::PitchEnvIsOn},
};
// L1 and L2 are stored as P1 and P2, so key and member names must not be assumed to match.
constexpr TParKey<float> PitchAndVolumeKeys[] = {
    {"P1", &TLayerPar::L1},
    {"P2", &TLayerPar::L2},
    {"T1", &TLayerPar::T1},
    {"T2", &TLayerPar::T2},
    {"Pitch", &TLayerPar::SamplePitch},
    {"Volume", &TLayerPar::SampleVolume},
};
constexpr TParKey<bool> SampleSwitchKeys[] = {
    {"SampleReverse", &TLayerPar::IsSampleReversed},
    {"PhaseFlip", &TLayerPar::PhaseFlip},
    {"IsNormalised", &TLayerPar::IsNormalised},
};

// The visitor must be generic, as it is called with both float and bool keys.
template <typename TVisit>
void ForEachParKey(TVisit visit)
{
    for (const auto& key : AmpEnvKeys)
        visit(key);
    for (const auto& key : EnvSwitchKeys)
        visit(key);
    for (const auto& key : PitchAndVolumeKeys)
        visit(key);
    for (const auto& key : SampleSwitchKeys)
        visit(key);
}

} // namespace

TLayerPar::TLayerPar()
{
    InitValues();
}

void TLayerSettings::SetSamplePan(float value)
{
    fSamplePan = platform::ClampToUnit(value);
}

void TLayerSettings::SetPadBalance(float value)
{
    fPadBalance = platform::ClampToUnit(value);
}

// With the pan at 0.5 both sides get the root of 0.5, about 0.707, whose squares add up to 1.
float TLayerPar::LevelLeft() const
{
    return std::sqrt(1 - SamplePan()) * SampleVolume * PadVolume;
}

float TLayerPar::LevelRight() const
{
    return std::sqrt(SamplePan()) * SampleVolume * PadVolume;
}

TBalanceMatrix TLayerPar::Mix() const
{
    const float share = PadBalance() * 2 - 1;
    if (share > 0)
        return {1 - share, 0, share, 1};
    if (share < 0)
        return {1, -share, 0, 1 + share};
    return {};
}

// Leaves the pad's volume, pitch and balance, the global values and FramesInView as they are.
void TLayerPar::InitValues()
{
    AmpEnvIsOn = false;
    AmpEnvType = aeAHDR;
    AmpAttack = 0.0f;
    AmpHold = 1.0f;
    AmpDecay = 0.01f;
    AmpSustain = 1.0f;
    AmpRelease = 0.01f;

    PitchEnvIsOn = false;
    L1 = 1.0f;
    L2 = -0.5f;
    T1 = 0.3f;
    T2 = 0.2f;

    SamplePitch = 0.0f;
    SampleVolume = 1.0f;
    SetSamplePan(0.5f);
    SampleOffset = 0.0f;
    SamplePeakLevel = 1.0f;
    IsSampleReversed = false;
    PhaseFlip = false;
    IsNormalised = GetGlobals().Options.NormaliseSamples;

    ZoomLevel = 0.0f;
    ZoomOffset = 0.0f;
}

void TLayerPar::Save(std::string_view root, TAutoFile& af) const
{
    for (const auto& key : AmpEnvKeys)
        af.AddFloat(Key(root, key.Name), this->*key.Field);
    af.AddInteger(Key(root, "AmpEnvType"), AmpEnvTypeToNumber(AmpEnvType));
    for (const auto& key : EnvSwitchKeys)
        af.AddBoolean(Key(root, key.Name), this->*key.Field);
    for (const auto& key : PitchAndVolumeKeys)
        af.AddFloat(Key(root, key.Name), this->*key.Field);
    af.AddFloat(Key(root, "Balance"), SamplePan());
    af.AddFloat(Key(root, "SampleOffset"), SampleOffset);
    for (const auto& key : SampleSwitchKeys)
        af.AddBoolean(Key(root, key.Name), this->*key.Field);
}

void TLayerPar::Load(std::string_view root, const TAutoFile& af)
{
    ForEachParKey([&](const auto& key) { ReadKey(af, Key(root, key.Name), this->*key.Field); });
    // A number that stands for no envelope type leaves the present one in place.
    if (const auto type = AmpEnvTypeFromNumber(af.IntegerOr(Key(root, "AmpEnvType"), 0)))
        AmpEnvType = *type;
    SetSamplePan(af.FloatOr(Key(root, "Balance"), SamplePan()));
    ReadKey(af, Key(root, "SampleOffset"), SampleOffset);
}

} // namespace kestu::engine
