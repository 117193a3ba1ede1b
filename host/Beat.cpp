/*
 * Builds a drum beat as MIDI messages, restores a kit as the state of an instance, and renders the
 * beat through that instance into a WAV file. MakeBeat turns a table of step marks into messages
 * in order of time, on which the rendering relies. RenderBeat takes the sample rate from the
 * instance's profile for both the messages and the file, so pitch and tempo agree. It plays
 * whatever state the instance has, so a kit has to be loaded before it.
 */
#include "host/Beat.h"

#include "audio/WaveWriter.h"
#include "platform/system/Numbers.h"
#include "shared/AutoFile.h"

#include <algorithm>

namespace kestu::host {

namespace {

// Seconds per sixteenth note at 98 quarter notes a minute: 60 / 98 / 4 is about 0.153, or 6750
// frames at 44100 Hz.
constexpr double StepTime = 60.0 / 98 / 4;
/// The part of a step by which every second one is late.
constexpr double Swing = 0.12;
// Seconds added after the last stroke.
constexpr double RingOutTime = 4.5;

/// A digit is a stroke of that strength on a sixteenth note.
constexpr struct {
    int Note;
    // A dot is a rest and takes a step; a space only parts the bars and takes no time. Four bars
    // of 16 put the final stroke on step 64.
    std::string_view Steps;
} Tracks[] = {
    {49, "8............... ................ 7............... ................ 9"}, // crash
    {51, "................ ................ ..6.8.6.8.6.8.64 8.6.8.6......... ."}, // ride
    {46, "..............7. ......6.......7. ................ ................ ."}, // open hat
    {42, "..5.8.538.5.8... 8.538...8.538... ................ ................ ."}, // closed hat
    {44, "................ ................ 6...7.......7... ....7.......6... ."}, // pedal hat
    {50, "................ 6374637463746374 6374637463746374 63746374........ ."}, // shaker
    {48, "................ ................ 7..5..6...7..5.. 7..5..6......... ."}, // cowbell
    {47, "................ ...5..7....5.46. .......6.8....57 ...6............ ."}, // conga
    {39, "................ ............8... ....8.......8... ....8........... ."}, // clap
    {37, "...........6.... ..6............. ................ ................ ."}, // side stick
    {38, "....9..2.3..9... ....9..2.3..9..4 ....9..2.3..9... ....9..485...... ."}, // snare
    {40, "................ ................ ...............6 .6.............. ."}, // piccolo snare
    {45, "................ ................ ................ ..........97.... ."}, // high tom
    {43, "................ ................ ................ ............97.. ."}, // mid tom
    {41, "................ ................ ................ ..............98 ."}, // low tom
    {36, "9.....6.9.7..... 9..6....9.7..... 9.....6.9.7..6.. 9..6....8....... 9"}, // kick
};

} // namespace

TBeat MakeBeat(float sampleRate)
{
    TBeat beat;
    for (const auto& track : Tracks) {
        int step = 0;
        for (const char mark : track.Steps) {
            // Only odd steps are delayed. At 44100 Hz step 1 falls on frame 7560 instead of 6750,
            // while step 2 stays on 13500.
            const int frame = platform::Round((step + Swing * (step % 2)) * StepTime * sampleRate);
            // Scales 1 to 9 onto velocities: 1 gives 14, 5 gives 70 and 9 gives 127. None becomes
            // 0, which MIDI would read as a note off.
            if (mark >= '1' && mark <= '9')
                beat.Messages.push_back(NoteOn(frame, track.Note, (mark - '0') * 127 / 9));
            if (mark != ' ')
                ++step;
        }
    }
    // The messages were gathered track by track, but MessagesInBlock searches by halves and needs
    // them in order of time. Strokes on the same frame keep the order of the table.
    std::stable_sort(beat.Messages.begin(), beat.Messages.end(),
                     [](const TMidiMessage& a, const TMidiMessage& b) { return a.Frame < b.Frame; });
    // After the sort the last message is the latest one. At 44100 Hz that is 432000 + 198450 =
    // 630450 frames.
    beat.Frames = beat.Messages.back().Frame + platform::Round(RingOutTime * sampleRate);
    return beat;
}

void LoadKit(TInstance& instance, const std::string& kitFile)
{
    shared::TAutoFile kit;
    if (!kit.LoadFromFile(kitFile))
        throw EHostError(kitFile + " is no kit of the container form.");
    // The samples are sought beside the kit, which may have moved since it was saved.
    kit.AddString("DrumKitInfoFilename", kitFile);

    // The state is written from the amended copy in memory, so the kit file itself stays as it
    // was.
    platform::TBytes chunk;
    kit.SaveToMemoryStream(chunk);
    if (!instance.SetChunk(chunk))
        throw EHostError("The effect refuses " + kitFile + ".");
}

void RenderBeat(TInstance& instance, const std::string& waveFile)
{
    const TBeat beat = MakeBeat(instance.Profile().SampleRate);
    const TChannels sound = instance.Render(beat.Frames, beat.Messages);
    if (sound.empty())
        throw EHostError("The effect has no output.");

    const int rate = platform::Round(instance.Profile().SampleRate);
    // An effect with a single output is heard on both sides. Outputs after the second are rendered
    // but not written.
    const audio::TAudioFileSaveInfo file{.Channels = 2,
                                         .SourceSampleRate = rate,
                                         .SampleFrames = beat.Frames,
                                         .Left = sound[0],
                                         .Right = sound[sound.size() > 1 ? 1 : 0],
                                         .DestBitDepth = 32,
                                         .DestSampleRate = rate};
    if (!audio::SaveAudioFile(waveFile, file))
        throw EHostError("Cannot write " + waveFile + ".");
}

} // namespace kestu::host
