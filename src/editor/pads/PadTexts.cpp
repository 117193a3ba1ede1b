/*
 * Builds the texts that describe a pad: a caption with its name or notes, and a hint that strings
 * its settings together in brackets.
 */
#include "editor/pads/PadTexts.h"

#include "engine/NoteName.h"

namespace kestu::editor {

using engine::MidiNoteToName;
using shared::TPadRegion;

namespace {

/// By TPlayMode.
constexpr const char* PlayModeHints[] = {"[NOTE ON]", "[ONE SHOT]", "", "[LOOP]"};

// A range of one note whose root lies elsewhere does not count, so it is still written as a range
// with its root.
bool IsOneNote(const TPadRegion& region)
{
    return region.LowNote == region.RootNote && region.HighNote == region.RootNote;
}

std::string NotesOf(const TPadRegion& region)
{
    return IsOneNote(region) ? MidiNoteToName(region.RootNote)
                             : MidiNoteToName(region.LowNote) + ".." + MidiNoteToName(region.HighNote);
}

} // namespace

std::string PadCaption(const engine::TDrumPad& pad, instrument::TPadDisplayMode mode)
{
    return mode == instrument::pdNote ? NotesOf(pad.Region()) : pad.PadName();
}

// Indices count from zero and are shown from one: pad 0 on channel 9 starts with "Pad 1   [Ch =
// 10]".
std::string PadHint(int padIndex, const engine::TDrumPad& pad)
{
    std::string hint = "Pad " + std::to_string(padIndex + 1);
    const auto add = [&hint](const std::string& part) { hint += "   " + part; };

    const TPadRegion region = pad.Region();
    if (region.Channel != shared::AnyChannel)
        add("[Ch = " + std::to_string(region.Channel + 1) + "]");
    if (IsOneNote(region))
        add("[Trigger = " + NotesOf(region) + "]");
    else
        add("[" + NotesOf(region) + " Root:" + MidiNoteToName(region.RootNote) + "]");
    add(pad.VoiceMode() == shared::vmMono ? "[MONO]" : "[POLY]");
    // The mode is the index, so it must stay within the four entries; the empty one adds spaces
    // alone.
    add(PlayModeHints[pad.PlayMode()]);
    // A negative link means that there is none.
    if (const int link = pad.PadLink(); link >= 0)
        add("[PAD LINK: " + std::to_string(link + 1) + "]");
    return hint;
}

} // namespace kestu::editor
