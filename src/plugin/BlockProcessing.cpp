/*
 * Takes the host's MIDI events and renders audio around them. ProcessEvents stores the events in
 * fMidiData, and the next ProcessReplacing follows the transport, plays them at their positions
 * within the block and clears them. RenderBlock cuts the block at each event, so that a note
 * starts on its own frame and not at the block's edge. MIDI going out to the host is sent from
 * ProcessEvents.
 */
#include "platform/system/FloatingPointMode.h"
#include "plugin/PlugTemplate.h"
#include "shared/KestuGlobals.h"

#include <algorithm>

namespace kestu::plugin {

using namespace platform;

namespace {

constexpr std::int32_t AllTimeFlags = 0x7FFF;

/// Brings every event into the block, and none behind the one that follows it.
void ClampPositions(std::span<VstMidiEvent> events, int frames)
{
    // Walking backwards lets each event cap the one before it. With 64 frames, positions 10, 80,
    // 20 become 10, 20, 20. The block must have at least one frame, or the upper limit would fall
    // below the lower.
    int limit = frames - 1;
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        event->DeltaFrames = std::clamp(event->DeltaFrames, 0, limit);
        limit = event->DeltaFrames;
    }
}

} // namespace

void TPlugTemplate::ProcessEvents(VstEvents& events)
{
    // Drops what an earlier call left, so the block plays only the latest list.
    fMidiData.Clear();
    fMidiData.FilterAndAddEvents(events);

    fMasterEffect->TakeRealTimeMidiOutput(fOutgoingMidi);
    // By index: the host's callback may call back in.
    for (int i = 0; i < fOutgoingMidi.Count(); ++i)
        SendMidiEventToHost(fOutgoingMidi.GetEvent(i));
    if (shared::GetGlobals().Options.MidiThru)
        SendEventsToHost(events);
}

void TPlugTemplate::SendMidiEventToHost(VstMidiEvent event)
{
    // The event is a copy, so setting its flags leaves the caller's alone. The list points at this
    // copy, which lives only until the call returns.
    event.Flags = VstRealtimeEventFlag;
    TVstEventList<1> list{{.Count = 1}, {&event}};
    SendEventsToHost(list.Head);
}

void TPlugTemplate::ProcessReplacing(float** outputs, int frames)
{
    try {
        FollowTransport();
        if (frames > 0)
            RenderBlock(outputs, frames);
        // Cleared here and in the handler, so that no event is played again in the next block.
        fMidiData.Clear();
        fMasterEffect->ProcessBlockEnd();
    } catch (...) {
        // The audio thread cannot wait for a report to be written; the block stays as far as it got.
        fMidiData.Clear();
    }
}

void TPlugTemplate::FollowTransport()
{
    // Without time information, or without a change since the last call, the play state stays as
    // it is.
    const VstTimeInfo* time = GetTimeInfo(AllTimeFlags);
    if (time && (time->Flags & tfTransportChanged) != 0)
        fMasterEffect->SetPlayState((time->Flags & tfTransportPlaying) != 0 ? instrument::psHostPlaying
                                                                            : instrument::psHostStopped,
                                    instrument::ntAudioThread);
}

void TPlugTemplate::RenderBlock(float** outputs, int frames)
{
    const TScopedAudioFloatMode floatMode;
    std::array<float*, instrument::MaxOutputCount> pointers;
    // Null outputs give an empty span, and the copy below then reads nothing. The array is not
    // initialised, so only the part in the span may be used.
    const std::span<float*> outs = std::span(pointers).first(outputs ? fMasterEffect->NumOutputs() : 0);
    std::copy_n(outputs, outs.size(), outs.begin());

    int position = 0;
    const auto renderUpTo = [&](int boundary) {
        const int count = boundary - position;
        if (count == 0)
            return;
        fMasterEffect->ProcessAudioBlock(outs, count);
        // A channel the host left null stays null; advancing it would make it look like a real
        // buffer.
        for (float*& channel : outs)
            channel = channel ? channel + count : nullptr;
        position = boundary;
    };

    ClampPositions(fMidiData.Events(), frames);
    // Each event takes effect after the audio before it is rendered. Events at 10, 10 and 40 in 64
    // frames give runs of 10, 30 and 24; the second event at 10 needs no run.
    for (int i = 0; i < fMidiData.Count(); ++i) {
        const VstMidiEvent event = fMidiData.GetEvent(i);
        renderUpTo(event.DeltaFrames);
        fMasterEffect->ProcessMidiEvent(event);
    }
    renderUpTo(frames);
}

} // namespace kestu::plugin
