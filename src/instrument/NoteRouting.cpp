/*
 * Turns MIDI notes into pad events. A note is matched against the region of each pad; cut groups
 * are choked first, then the audible matches and the pads linked to them are hit. While trigger
 * learn is active, the note is assigned to the selected pad instead. Hits, releases and chokes all
 * go through PlayOnPad, which picks the way into the pad by the thread argument, so callers must
 * pass on the thread they really run on. The rest sets up the default note map and sends notes for
 * mouse clicks on pads.
 */
#include "instrument/MasterEffect.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

#include <algorithm>

namespace kestu::instrument {

using engine::TDrumPad;
using shared::PadCount;

namespace {

constexpr int FirstDefaultNote = 36;

// The cast comes before the division, so the fraction survives and the result runs from 0 to 1.
float VelocityFromMidi(int velocity)
{
    return static_cast<float>(velocity) / MaxMidiValue;
}

// The root is the note itself, so a hit on such a region has a pitch offset of 0.
shared::TPadRegion RegionOfOneNote(int note)
{
    return {shared::AnyChannel, note, note, note};
}

/// While any pad is soloed, mute is not looked at.
bool IsAudible(const TDrumPad& pad, bool anySolo)
{
    return anySolo ? pad.IsSolo() : !pad.IsMute();
}

// The .ini file wins when both exist. No result means that the built-in notes stay in use.
std::optional<std::string> FindDefaultTriggerMap()
{
    const std::string& folder = shared::GetGlobals().Directories.TriggerMapDir;
    for (const char* name : {"Default.ini", "Default.map"})
        if (auto path = platform::FindStoredPath(platform::JoinPath(folder, name)))
            return path;
    return std::nullopt;
}

} // namespace

void TMasterEffect::Trigger(int channel, int note, int velocity, TNoteThread thread)
{
    // A learned note goes no further: it chokes nothing, and pads already mapped to it stay
    // silent.
    if (IsTriggerLearnActive()) {
        AssignNoteToSelectedPad(note, VelocityFromMidi(velocity), thread);
        return;
    }

    // Selection follows incoming notes only while the host is stopped, so playback does not move
    // it.
    const bool autoSelect =
        shared::GetGlobals().Options.AutoSelectPad && !fIgnoreAutoSelect && PlayState() == psHostStopped;
    if (autoSelect)
        SelectFirstPadOf(channel, note);

    // All choking comes first, so that pads on one note cannot cut each other's new hit.
    for (int i = 0; i < PadCount; ++i)
        if (fPads[i].Region().Contains(channel, note))
            ChokeCutGroup(i, thread);

    const bool anySolo = SoloCount() > 0;
    for (int i = 0; i < PadCount; ++i) {
        // Read once, so that the match and the pitch offset below come from the same region.
        const shared::TPadRegion region = fPads[i].Region();
        if (region.Contains(channel, note) && IsAudible(fPads[i], anySolo)) {
            // The distance from the root sets the pitch: note 40 on a pad with root 36 is played
            // with an offset of 4.
            PlayOnPad(fPads[i],
                      {TDrumPad::TPadEvent::Hit, autoSelect, VelocityFromMidi(velocity),
                       static_cast<float>(note - region.RootNote)},
                      thread);
            // Reached only for an audible pad, so a muted pad does not set off the pads linked to
            // it.
            TriggerLinkedPads(i, velocity, thread);
        }
    }
}

// The lowest pad index wins when several pads share the note. With no match the selection stays as
// it is.
void TMasterEffect::SelectFirstPadOf(int channel, int note)
{
    fSampleDisplayNeedsUpdate = true;
    for (int i = 0; i < PadCount; ++i) {
        if (fPads[i].Region().Contains(channel, note)) {
            SelectPad(i);
            return;
        }
    }
}

// Links work in both directions. If pad 3 links to pad 5, a hit on 5 also plays 3, and a hit on 3
// also plays 5. Only one step is taken: the links of a linked pad are not followed, so pads linked
// in a ring cannot recurse. Each linked pad must pass the mute and solo test itself, and it plays
// without a pitch offset.
void TMasterEffect::TriggerLinkedPads(int padIndex, int velocity, TNoteThread thread)
{
    const TDrumPad* hitPad = FindPad(padIndex);
    if (!hitPad)
        return;

    const bool anySolo = SoloCount() > 0;
    const auto play = [&](TDrumPad& pad) {
        if (IsAudible(pad, anySolo))
            PlayOnPad(pad, {TDrumPad::TPadEvent::Hit, false, VelocityFromMidi(velocity), 0}, thread);
    };
    for (TDrumPad& pad : fPads)
        if (pad.PadLink() == padIndex)
            play(pad);
    if (TDrumPad* target = FindPad(hitPad->PadLink()))
        play(*target);
}

void TMasterEffect::ChokeCutGroup(int padIndex, TNoteThread thread)
{
    const TDrumPad* hitPad = FindPad(padIndex);
    const int group = hitPad ? hitPad->Cut() : 0;
    // Group 0 means no group. Without this return, a hit on such a pad would choke all pads whose
    // CutBy is 0.
    if (group == 0)
        return;
    for (TDrumPad& pad : fPads)
        if (pad.CutBy() == group)
            PlayOnPad(pad, {TDrumPad::TPadEvent::Choke}, thread);
}

// Mute and solo are not asked here, so a pad that was muted while sounding still gets its
// note-off.
void TMasterEffect::Release(int channel, int note, TNoteThread thread)
{
    for (int i = 0; i < PadCount; ++i)
        if (fPads[i].Region().Contains(channel, note))
            ReleasePad(i, thread);
}

void TMasterEffect::ReleasePad(int padIndex, TNoteThread thread)
{
    if (TDrumPad* pad = FindPad(padIndex))
        PlayOnPad(*pad, {TDrumPad::TPadEvent::NoteOff}, thread);
    ReleaseLinkedPads(padIndex, thread);
}

void TMasterEffect::ReleaseLinkedPads(int padIndex, TNoteThread thread)
{
    if (!FindPad(padIndex))
        return;
    for (TDrumPad& pad : fPads)
        if (pad.PadLink() == padIndex)
            PlayOnPad(pad, {TDrumPad::TPadEvent::NoteOff}, thread);
}

// On the audio thread the event goes straight to the pad's Play. Other threads use the pad's
// separate operations, with Choke becoming QuickRelease and Silence becoming Kill. A new event
// kind needs a case here as well.
void TMasterEffect::PlayOnPad(TDrumPad& pad, const TDrumPad::TPadEvent& event, TNoteThread thread)
{
    if (thread == ntAudioThread) {
        pad.Play(event);
        return;
    }
    switch (event.Kind) {
    case TDrumPad::TPadEvent::Hit: pad.Trigger(event.Velocity, event.PitchOffset, event.AutoSelectLayer); break;
    case TDrumPad::TPadEvent::NoteOff: pad.Release(); break;
    case TDrumPad::TPadEvent::Choke: pad.QuickRelease(); break;
    case TDrumPad::TPadEvent::Silence: pad.Kill(); break;
    }
}

// Learns a single note: AssignNoteToSelectedPad leaves the mode after the first one.
void TMasterEffect::LearnTriggerNote()
{
    EnterTriggerLearnMode();
    fAutoAssignNote = true;
}

// Stays in learn mode from note to note, until ExitTriggerLearnMode is called.
void TMasterEffect::LearnAllTriggerNotes()
{
    EnterTriggerLearnMode();
    ClearPadSelections();
    fAutoAssignNoteAll = true;
}

void TMasterEffect::EnterTriggerLearnMode()
{
    // Entering again while learning must not save the display mode a second time, or pdNote would
    // replace the one to return to.
    if (!IsTriggerLearnActive())
        fPreviousPadDisplayMode = fPadDisplayMode.Exchange(pdNote);
}

void TMasterEffect::ExitTriggerLearnMode()
{
    // Tested before the flags are cleared. Outside learn mode the saved display mode may be stale
    // and is not restored.
    if (IsTriggerLearnActive())
        fPadDisplayMode = fPreviousPadDisplayMode;
    fAutoAssignNote = false;
    fAutoAssignNoteAll = false;
    InvalidateDisplay();
}

void TMasterEffect::AssignNoteToSelectedPad(int note, float velocity, TNoteThread thread)
{
    TDrumPad& pad = fPads[static_cast<std::size_t>(PadSelected())];
    pad.SetRegion(RegionOfOneNote(note));
    PlayOnPad(pad, {TDrumPad::TPadEvent::Hit, false, velocity, 0}, thread);
    // The pads no longer match the loaded map file, so its name is dropped.
    ClearTriggerMapFileName(thread);
    if (fAutoAssignNote)
        ExitTriggerLearnMode();
}

// Only ntOtherThread uses the plain Update. Any other caller makes one attempt, and when that
// fails the flag records that the name still has to be cleared.
void TMasterEffect::ClearTriggerMapFileName(TNoteThread thread)
{
    const auto clear = [](std::string& name) { name.clear(); };
    if (thread == ntOtherThread)
        fTriggerMapFileName.Update(clear);
    else
        fTriggerMapNameToClear = !fTriggerMapFileName.TryUpdate(clear);
}

void TMasterEffect::LoadDefaultNoteMap()
{
    // Pad 0 gets note 36, pad 1 note 37, and so on. This comes before the search for a map file,
    // so that the pads have notes even when none is found.
    for (int i = 0; i < PadCount; ++i)
        fPads[i].SetRegion(RegionOfOneNote(FirstDefaultNote + i));
    fTriggerMapFileName = std::string();

    try {
        if (const auto fileName = FindDefaultTriggerMap())
            LoadTriggerMap(*fileName);
    } catch (const std::exception& error) {
        // A damaged default map must not keep an instance from starting.
        platform::DebugOutput(error.what());
    }
    InvalidateDisplay();
}

// The first matching pad names the key; a key without a pad gets an empty name.
std::string TMasterEffect::GetKeyName(int channel, int keyNumber) const
{
    for (const TDrumPad& pad : fPads)
        if (pad.Region().Contains(channel, keyNumber))
            return pad.PadName();
    return {};
}

void TMasterEffect::DrumPad_MouseDown(int padIndex, float velocity)
{
    const TDrumPad* pad = FindPad(padIndex);
    if (!pad || !shared::GetGlobals().Options.SendMidiFromMouseInput)
        return;
    // A root outside the MIDI range, such as the -1 of a pad without a note, sends nothing.
    // Velocities outside 0 to 1 are clamped.
    if (const int note = pad->Region().RootNote; note >= 0 && note <= MaxMidiValue)
        fRealTimeMidiOutput.NoteOn(note, std::clamp(platform::Trunc(velocity * MaxMidiValue), 0, MaxMidiValue));
}

void TMasterEffect::DrumPad_MouseUp()
{
    fRealTimeMidiOutput.NoteOff();
}

} // namespace kestu::instrument
