/*
 * Plays the starter kit through a loaded module and measures the sound it gives. The fixture loads
 * the kit into one instance, and the tests judge strokes by two measures, the peak and a
 * brightness in hertz. Names, pitch registers, velocities and the hat choke are checked note by
 * note, and a rendered beat is read back from its file for loudness and silence at the end.
 */
#include "ModuleTest.h"
#include "host/Beat.h"

#include <numeric>

namespace kestu::test {
namespace {

using namespace platform;

class StarterKit : public TModuleTest {
protected:
    StarterKit()
    {
        host::LoadKit(Instance,
                      ExtractFilePath(KESTU_MODULE) + FromStoredPath("Kestu Data\\Drum Kits\\Starter Kit.dkt"));
    }

    static float PeakOf(std::span<const float> sound)
    {
        return std::accumulate(sound.begin(), sound.end(), 0.0f,
                               [](float peak, float value) { return std::max(peak, std::abs(value)); });
    }

    /// The frequency of a sine that would be as steep, for its power, as the sound is.
    static double BrightnessOf(std::span<const float> sound)
    {
        // For a sine of frequency f, the squared steps sum to about 4 sin²(pi f / 44100) times the
        // power, and the return line solves that for f. A slope to power ratio of 2 gives
        // asin(0.707) = pi / 4, hence 11025 Hz.
        double power = 0;
        double slope = 0;
        for (std::size_t i = 1; i < sound.size(); ++i) {
            power += sound[i] * sound[i];
            slope += std::pow(sound[i] - sound[i - 1], 2);
        }
        return std::asin(std::sqrt(slope / power) / 2) * 44100 / std::acos(-1.0);
    }

    // Made after the base class has set up Installed, and before the constructor body loads the
    // kit into it.
    TInstance Instance{Installed.Module()};
};

TEST_F(StarterKit, EveryPadSoundsAtEveryVelocityInItsOwnRegister)
{
    // The rows stand in note order from FirstNote on: Snare, the third, is FirstNote + 2. The
    // limits are brightness in hertz, so moving a row changes which note it is held against.
    const struct {
        const char* Name;
        double Lowest;
        double Highest;
    } pads[] = {
        {"Kick", 50, 900},           {"Side Stick", 1000, 4000},    {"Snare", 1500, 5500},
        {"Clap", 1500, 5000},        {"Piccolo Snare", 1500, 6000}, {"Low Tom", 70, 900},
        {"Closed Hat", 6000, 12000}, {"Mid Tom", 90, 1000},         {"Pedal Hat", 5000, 11000},
        {"High Tom", 120, 1200},     {"Open Hat", 6000, 12000},     {"Conga", 200, 1500},
        {"Cowbell", 500, 2000},      {"Crash", 4000, 9000},         {"Shaker", 5000, 11000},
        {"Ride", 4000, 9000},
    };
    int note = FirstNote;
    for (const auto& pad : pads) {
        SCOPED_TRACE(pad.Name);
        MidiKeyName key{.KeyNumber = note};
        Instance.Dispatch(TEffectRequest::GetMidiKeyName, 0, 0, &key);
        EXPECT_STREQ(key.KeyName.data(), pad.Name);

        const std::vector<float> stroke = Play(Instance, {NoteOn(0, note)}, 4410)[0];
        EXPECT_THAT(PeakOf(stroke), testing::AllOf(testing::Gt(0.03f), testing::Lt(0.6f)));
        EXPECT_THAT(BrightnessOf(stroke), testing::AllOf(testing::Gt(pad.Lowest), testing::Lt(pad.Highest)));
        for (int velocity = 1; velocity < 127; ++velocity)
            EXPECT_GT(PeakOf(Play(Instance, {NoteOn(0, note, velocity)}, 200)[0]), 0) << "velocity " << velocity;
        ++note;
    }
}

TEST_F(StarterKit, HarderSnareStrokesAreBrighterAndTheClosedHatChokesTheOpenOne)
{
    const auto snare = [&](int velocity) { return BrightnessOf(Play(Instance, {NoteOn(0, 38, velocity)}, 8000)[0]); };
    EXPECT_GT(snare(127), 1.15 * snare(20));

    // Only frames 14000 to 14999 are measured. The closed hat comes at frame 2000, which leaves
    // the open one 12000 frames to fall to exactly 0.
    const auto tail = [&](const std::vector<TMidiMessage>& notes) {
        return PeakOf(std::span<const float>(Play(Instance, notes, 15000)[0]).last(1000));
    };
    EXPECT_GT(tail({NoteOn(0, 46)}), 0.005f);
    EXPECT_EQ(tail({NoteOn(0, 46), NoteOn(2000, 42)}), 0);
}

TEST_F(StarterKit, TheBeatIsLoudDoesNotClipAndRingsOut)
{
    host::RenderBeat(Instance, Installed.Folder / "Beat.wav");
    const std::string file = Installed.Folder.Read("Beat.wav");
    // Skips the four letters of the chunk's name and its four-byte size. All that follows is read
    // as 32-bit floats.
    const std::size_t start = file.find("data") + 8;
    std::vector<float> sound((file.size() - start) / sizeof(float));
    file.copy(reinterpret_cast<char*>(sound.data()), sound.size() * sizeof(float), start);

    // Also guarantees the 1000 values that last() takes below, since a span must not be asked for
    // more than it has.
    ASSERT_GT(sound.size(), 10u * 2 * 44100);
    EXPECT_THAT(PeakOf(sound), testing::AllOf(testing::Gt(0.5f), testing::Lt(0.9f)));
    EXPECT_EQ(PeakOf(std::span(sound).last(1000)), 0);
}

} // namespace
} // namespace kestu::test
