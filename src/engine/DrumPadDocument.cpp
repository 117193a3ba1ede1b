// A pad as keys of a document.

#include "engine/DrumPad.h"

#include "engine/ModeTexts.h"
#include "shared/Keys.h"

namespace kestu::engine {
using namespace shared;
namespace {

// Writes a pad's settings as keys under a root and reads them back. The layer set and the effect
// module handle their own keys below that root, while two tables of getters and setters serve the
// float settings in both directions. The order in Load matters: keys from older documents are read
// after the newer ones they bear on.
constexpr int MaxOutputPairs = 16;

// One entry names the key, its getter and its setter, so a float setting added to a table is both
// saved and loaded.
struct TPadFloatKey {
    std::string_view Name;
    float (TDrumPad::*Get)() const;
    void (TDrumPad::*Set)(float);
};

// Kept apart from the knobs because Load applies these right after the effect module has been
// read.
constexpr TPadFloatKey FxParKeys[] = {
    {"FxParOne", &TDrumPad::FxParOne, &TDrumPad::SetFxParOne},
    {"FxParTwo", &TDrumPad::FxParTwo, &TDrumPad::SetFxParTwo},
};

constexpr TPadFloatKey KnobKeys[] = {
    {"VelToAmp", &TDrumPad::VelToAmp, &TDrumPad::SetVelToAmp},
    {"VelToFxParOne", &TDrumPad::VelToFxParOne, &TDrumPad::SetVelToFxParOne},
    {"VelToFxParTwo", &TDrumPad::VelToFxParTwo, &TDrumPad::SetVelToFxParTwo},
    {"Volume", &TDrumPad::Volume, &TDrumPad::SetVolume},
    {"Pitch", &TDrumPad::Pitch, &TDrumPad::SetPitch},
    {"Balance", &TDrumPad::Balance, &TDrumPad::SetBalance},
    {"HumaniseVelocityAmount", &TDrumPad::HumaniseVelocityAmount, &TDrumPad::SetHumaniseVelocityAmount},
    {"HumanisePitchAmount", &TDrumPad::HumanisePitchAmount, &TDrumPad::SetHumanisePitchAmount},
    {"HumaniseTimeAmount", &TDrumPad::HumaniseTimeAmount, &TDrumPad::SetHumaniseTimeAmount},
};

void SaveFloats(const TDrumPad& pad, std::span<const TPadFloatKey> keys, std::string_view root, TAutoFile& af)
{
    for (const TPadFloatKey& key : keys)
        af.AddFloat(Key(root, key.Name), (pad.*key.Get)());
}

void LoadFloats(TDrumPad& pad, std::span<const TPadFloatKey> keys, std::string_view root, const TAutoFile& af)
{
    for (const TPadFloatKey& key : keys)
        if (float value = 0; af.GetFloat(Key(root, key.Name), value))
            (pad.*key.Set)(value);
}

} // namespace

void TDrumPad::Save(std::string_view root, TAutoFile& af, const TSaveOptions& options) const
{
    fFxModule.Save(Key(root, "FxModule"), af);
    fLayerManager.Save(Key(root, "Layers"), af, options);
    SaveFloats(*this, FxParKeys, root, af);
    // The getter returns 0, so this key carries no group; Cut and CutBy do.
    af.AddInteger(Key(root, "ChokeGroup"), ChokeGroup());
    af.AddBoolean(Key(root, "IsMute"), IsMute());
    af.AddBoolean(Key(root, "IsSolo"), IsSolo());
    af.AddInteger(Key(root, "CurOutput"), CurOutput());
    af.AddString(Key(root, "PadName"), PadName());
    af.AddBoolean(Key(root, "CustomName"), CustomName());
    SaveFloats(*this, KnobKeys, root, af);
    af.AddInteger(Key(root, "Cut"), Cut());
    af.AddInteger(Key(root, "CutBy"), CutBy());
    af.AddInteger(Key(root, "PadLink"), PadLink());
    af.AddString(Key(root, "PlayMode"), PlayModeToText(PlayMode()));
    af.AddString(Key(root, "VoiceMode"), VoiceModeToText(VoiceMode()));
    // With AsUnlocked the document says false even for a locked pad, and the pad itself stays
    // locked.
    af.AddBoolean(Key(root, "IsLocked"), IsLocked() && !options.AsUnlocked);
}

void TDrumPad::FindFiles(std::string_view root, const TAutoFile& af, TPadReads& reads) const
{
    // Must be the same root that Load hands to the layer set, or other files would be sought than
    // those it reads.
    fLayerManager.FindFiles(Key(root, "Layers"), af, reads);
}

bool TDrumPad::Load(std::string_view root, const TAutoFile& af, TPadReads* reads)
{
    // A sample that could not be had does not stop the loading: the other settings are still read,
    // and the result is returned at the end.
    const bool complete = fLayerManager.Load(Key(root, "Layers"), af, reads);
    fFxModule.Load(Key(root, "FxModule"), af);
    LoadFloats(*this, FxParKeys, root, af);
    ReadKey(af, Key(root, "IsMute"), fSettings.IsMute);
    ReadKey(af, Key(root, "IsSolo"), fSettings.IsSolo);
    // Pairs count from 0, so 15 is the highest accepted.
    SetCurOutput(ReadKeyWithin(af, Key(root, "CurOutput"), 0, MaxOutputPairs - 1, CurOutput()));
    SetPadName(af.StringOr(Key(root, "PadName"), PadName()));
    ReadKey(af, Key(root, "CustomName"), fSettings.CustomName);
    LoadFloats(*this, KnobKeys, root, af);
    SetCut(af.IntegerOr(Key(root, "Cut"), Cut()));
    SetCutBy(af.IntegerOr(Key(root, "CutBy"), CutBy()));
    // Read after Cut and CutBy, so that a group from an older kit is applied on top of them.
    SetChokeGroup(af.IntegerOr(Key(root, "ChokeGroup"), 0));
    SetPadLink(ReadKeyWithin(af, Key(root, "PadLink"), -1, PadCount - 1, PadLink()));
    // A text that names no known mode keeps the present one.
    SetPlayMode(PlayModeFromText(af.StringOr(Key(root, "PlayMode"))).value_or(PlayMode()));
    SetVoiceMode(VoiceModeFromText(af.StringOr(Key(root, "VoiceMode"))).value_or(VoiceMode()));
    // Before there were play modes, this key said whether a note-off counts.
    if (!af.BooleanOr(Key(root, "ReleaseMode"), true))
        SetReleaseMode(rmNoRelease);
    // Unlike the settings above, a missing key does not keep the present state but unlocks the
    // pad.
    SetIsLocked(af.BooleanOr(Key(root, "IsLocked"), false));
    return complete;
}

} // namespace kestu::engine
