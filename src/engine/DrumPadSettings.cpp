// The settings of a pad, and what changing them does.

#include "engine/DrumPad.h"

#include "platform/system/Numbers.h"

#include <algorithm>
#include <cstdint>

namespace kestu::engine {
using namespace shared;
namespace {

// Changes a pad's settings and marks what must be applied again. The mix setters store a value and
// raise fMixChanged; the effect setters raise fFxChanged and apply the value at once if the effect
// can be held. Exchange swaps layers, settings, effect and name between two pads under both locks,
// and Assign builds on it to move one pad's content into another and reset the source.
std::string GroupText(std::string_view label, int group)
{
    // Group 0 means no group: the label "Cut: " gives "Cut: -" for 0 and "Cut: 3" for 3.
    return std::string(label) + (group == 0 ? "-" : std::to_string(group));
}

} // namespace

void TDrumPad::DeleteLayer(int index)
{
    fLayerManager.DeleteLayer(index);
    if (fLayerManager.SampleCount() == 0)
        SetPadName({});
}

void TDrumPad::ReloadSamples()
{
    Kill();
    fLayerManager.ReloadSamples();
}

void TDrumPad::ResetParameters()
{
    Kill();
    fLayerManager.ResetParameters();
    SetPadName({});
    SetCustomName(false);
    SetVelToAmp(1);
    SetVelToFxParOne(0);
    SetVelToFxParTwo(0);
    SetFxType("None");
    SetHumaniseVelocityAmount(0);
    SetHumaniseTimeAmount(0);
    SetHumanisePitchAmount(0);
    SetIsSolo(false);
    SetIsMute(false);
    SetVolume(1);
    SetPitch(0);
    SetBalance(0.5f);
    SetCut(0);
    SetCutBy(0);
    SetPadLink(-1);
}

void TDrumPad::Exchange(TDrumPad& other)
{
    // scoped_lock must not be given the same mutex twice.
    if (&other == this)
        return;
    const std::scoped_lock lock(fLock, other.fLock);
    // Short enough to pass for a cut, long enough to make no click.
    constexpr float FadeSeconds = 0.005f;
    fVoices.FadeOut(platform::Round(FadeSeconds * fSampleRate));
    other.KillVoices();
    fLayerManager.Exchange(other.fLayerManager);
    std::swap(fSettings, other.fSettings);
    fFxModule.Exchange(other.fFxModule);
    fPadName.Update([&](TName& name) { other.SwapPadName(name); });
    // Settings and modules have both changed sides by now, so each module gets the values that
    // came with it. fRegion, fGlobalPitch and fGlobalVolume stay with their pads.
    ApplyFxParameters(fFxModule.Hold());
    other.ApplyFxParameters(other.fFxModule.Hold());
}

// After Exchange the other pad holds layers that this pad's voices may still be fading out. This
// pad's manager lent them and its fSmartFree is not exchanged, so it must park them. The move
// empties the snapshot's references, not the other pad's slots.
void TDrumPad::KeepLayersOf(const TDrumPad& other)
{
    for (TLayerRef& layer : other.fLayerManager.Snapshot().Slots)
        fLayerManager.FreeLater(std::move(layer));
}

TLayerManager::TSnapshot TDrumPad::Assign(TDrumPad& source)
{
    if (&source == this)
        return {};
    Exchange(source);
    KeepLayersOf(source);
    // Taken before the reset, which puts empty slots in place of this pad's former layers.
    TLayerManager::TSnapshot oldLayers = source.fLayerManager.Snapshot();
    source.ResetParameters();
    return oldLayers;
}

void TDrumPad::SetVolume(float factor)
{
    fSettings.Volume = platform::Clamp(factor, 0, 2);
    UpdateSoundingLayers();
}

void TDrumPad::SetPitch(float semitones)
{
    fSettings.Pitch = platform::Clamp(semitones, -12, 12);
    UpdateSoundingLayers();
}

void TDrumPad::SetBalance(float value)
{
    fSettings.Balance = value;
    UpdateSoundingLayers();
}

void TDrumPad::SetGlobalPitch(float semitones)
{
    fGlobalPitch = semitones;
    UpdateSoundingLayers();
}

void TDrumPad::SetGlobalVolume(float factor)
{
    fGlobalVolume = factor;
    UpdateSoundingLayers();
}

void TDrumPad::UpdateSoundingLayers()
{
    // Whoever reads the mark with acquire order also sees the setting stored before it.
    fMixChanged.store(true, std::memory_order_release);
}

void TDrumPad::UpdateFxParameters()
{
    // Should the lock be taken, a hit or a piece applies the value: the mark says that one must.
    fFxChanged.store(true, std::memory_order_release);
    // The mark is cleared only with the effect held, and before the values are applied, so a value
    // set meanwhile raises it again.
    if (const auto fx = fFxModule.TryHold(); fx && fFxChanged.exchange(false, std::memory_order_acquire))
        ApplyFxParameters(fx);
}

void TDrumPad::SetFxType(std::string_view name)
{
    const std::scoped_lock lock(fLock);
    // The type already in use keeps its parameters; a new one brings its own, which replace those
    // in fSettings.
    if (name == fFxModule.FxType())
        return;
    fFxModule.SetFxType(name);
    fSettings.FxParOne = fFxModule.FxBase().GetParameter(0);
    fSettings.FxParTwo = fFxModule.FxBase().GetParameter(1);
}

void TDrumPad::SetFxParOne(float value)
{
    fSettings.FxParOne = value;
    UpdateFxParameters();
}

void TDrumPad::SetFxParTwo(float value)
{
    fSettings.FxParTwo = value;
    UpdateFxParameters();
}

TPadRegion TDrumPad::Region() const
{
    const TPackedRegion region = fRegion;
    return {region.Channel, region.LowNote, region.HighNote, region.RootNote};
}

void TDrumPad::SetRegion(const TPadRegion& region)
{
    // A plain cast would turn 40000 into -25536; clamped, it becomes 32767.
    const auto packed = [](int value) {
        return static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
    };
    fRegion =
        TPackedRegion{packed(region.Channel), packed(region.LowNote), packed(region.HighNote), packed(region.RootNote)};
}

void TDrumPad::SetCut(int group)
{
    fSettings.Cut = std::max(group, 0);
}

void TDrumPad::SetCutBy(int group)
{
    fSettings.CutBy = std::max(group, 0);
}

// Group 3 sets both settings to 3. 0 leaves both as they are, while a negative group clears both.
void TDrumPad::SetChokeGroup(int group)
{
    if (group == 0)
        return;
    SetCut(group);
    SetCutBy(group);
}

std::string TDrumPad::PadName() const
{
    // Copied once the lock is open.
    return *fPadName.Get();
}

void TDrumPad::SetPadName(std::string_view name)
{
    fPadName = MakeName(name);
}

void TDrumPad::SwapPadName(TName& name)
{
    fPadName.Update([&](TName& held) { held.swap(name); });
}

TPadDisplayData TDrumPad::DisplayData() const
{
    // An output of 0 is shown as 1; widening first keeps the addition from overflowing.
    return {"Output: " + std::to_string(std::int64_t{CurOutput()} + 1), GroupText("Cut: ", Cut()),
            GroupText("Cut by: ", CutBy())};
}

} // namespace kestu::engine
