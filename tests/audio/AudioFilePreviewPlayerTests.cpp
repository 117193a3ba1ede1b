/*
 * Checks the player that previews audio files, through the blocks it writes for a trigger, a stop
 * or a kill. Most files hold one constant level, so a block's value tells how many voices sound
 * and how far a fade has gone. Play always hands over cleared buffers and leaves the result in
 * fLeft and fRight.
 */
#include "audio/AudioFilePreviewPlayer.h"

#include "AudioFixtures.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace kestu::audio {
namespace {

using namespace fixtures;
using namespace testing;

class FilePreview : public Test {
protected:
    // The name depends on the length alone, so a second level at the same length overwrites the
    // first file. Voices that already play must not notice.
    std::string Steady(float level, std::size_t frames = 5000) const
    {
        return fFolder.Write(std::to_string(frames) + ".wav", FloatWave(std::vector(frames, level)));
    }

    const std::vector<float>& Play(std::size_t frames)
    {
        fLeft.assign(frames, 0);
        fRight.assign(frames, 0);
        fPlayer.Process(fLeft, fRight);
        return fLeft;
    }

    test::TTempFolder fFolder;
    TAudioFilePreviewPlayer fPlayer;
    std::vector<float> fLeft;
    std::vector<float> fRight;
};

TEST_F(FilePreview, PlaysAFileOnceAtItsOwnPitch)
{
    std::vector<float> ramps;
    for (int i = 0; i < 100; ++i)
        ramps.insert(ramps.end(), {static_cast<float>(i), static_cast<float>(-2 * i)});
    fPlayer.SetVolume(0.5f);
    fPlayer.Trigger(fFolder.Write("ramps.wav", FloatWave(ramps, 2, 48000)));
    EXPECT_THAT(fPlayer.SampleInfo(), FieldsAre(true, 2, 100, 48000, 32));

    Play(90);
    for (std::size_t i = 0; i < 90; ++i) {
        // The step is kept in 1024ths of a frame: 48000 / 44100 * 1024 = 1114.6, rounded to 1115.
        // Volume 0.5 halves the left ramp and turns the right one, -2 * position, into -position.
        const float position = static_cast<float>(i) * 1115 / 1024;
        EXPECT_FLOAT_EQ(fLeft[i], position / 2);
        EXPECT_FLOAT_EQ(fRight[i], -position);
    }
    // Frame 90 is read at position 98.0 and still sounds. The next would be at 99.09, past the
    // last frame, 99.
    EXPECT_GT(Play(1)[0], 0);
    EXPECT_THAT(Play(8), Each(0));
}

TEST_F(FilePreview, FourFilesSoundTogetherUntilKilled)
{
    for (int i = 0; i < 5; ++i)
        fPlayer.Trigger(Steady(1));
    // Five were triggered at level 1, but there are four voices.
    EXPECT_THAT(Play(8), Each(4));
    EXPECT_EQ(fRight, fLeft);
    fPlayer.Kill();
    EXPECT_THAT(Play(8), Each(0));
}

TEST_F(FilePreview, HugeValuesNeverAddUpToInfinity)
{
    // Two voices add up to 6e38, above the largest float of about 3.4e38, and the block has to
    // hold 0 instead.
    for (int i = 0; i < 2; ++i)
        fPlayer.Trigger(Steady(3e38f));
    EXPECT_THAT(Play(8), Each(0));
    EXPECT_EQ(fRight, fLeft);
}

TEST_F(FilePreview, StopFadesOverFifteenMillisecondsWhileTheNextFilePlays)
{
    fPlayer.SetSampleRate(96000);
    fPlayer.Trigger(Steady(1));
    Play(8);
    fPlayer.Stop();
    fPlayer.Trigger(Steady(2));
    Play(1500);
    // 15 ms at 96000 Hz are 1440 frames. After 720 of them the old voice is at half its level,
    // which gives 2 + 0.5, and from frame 1440 on only the new file is left.
    EXPECT_NEAR(fLeft[719], 2.5f, 1e-4f);
    EXPECT_GT(fLeft[1438], 2);
    EXPECT_EQ(fLeft[1440], 2);

    for (int i = 0; i < 3; ++i)
        fPlayer.Trigger(Steady(2));
    EXPECT_THAT(Play(8), Each(8)) << "the faded voice is free again";
}

TEST_F(FilePreview, FilesThatCannotSoundTakeNoVoice)
{
    fPlayer.Trigger(Steady(1, 2));
    EXPECT_THAT(fPlayer.SampleInfo(), FieldsAre(true, 1, 2, 44100, 32));
    EXPECT_THROW(fPlayer.Trigger(fFolder.Write("12.aif", Aiff({.Bits = 12}))), EAudioIOException);
    fPlayer.Trigger(fFolder.Write("text.wav", "text"));
    EXPECT_THAT(fPlayer.SampleInfo(), FieldsAre(false, 0, 0, 0, 0));
    // In 1024ths of a frame, a step from 1 Hz to 44100 Hz is about 0.02 and rounds to 0, so such a
    // voice would never reach its end.
    fPlayer.Trigger(fFolder.Write("slow.wav", FloatWave({1, 1, 1}, 1, 1)));
    Play(1024);

    for (int i = 0; i < 4; ++i)
        fPlayer.Trigger(Steady(1));
    EXPECT_THAT(Play(8), Each(4));
}

TEST_F(FilePreview, AVoiceIsNeverReloadedWhileTheAudioThreadReadsIt)
{
    // Equal levels keep a block constant however many voices sound, while the different lengths
    // make a reload change the size of the sample.
    const std::string files[] = {Steady(1, 3000), Steady(1, 9000)};
    std::atomic<bool> isDone = false;
    std::thread audioThread([&] {
        while (!isDone) {
            // Whole voices only: a sample that changed under a voice would put a step into the block.
            const auto& block = Play(512);
            EXPECT_EQ(std::adjacent_find(block.begin(), block.end(), std::not_equal_to()), block.end());
        }
    });
    for (int i = 0; i < 500; ++i) {
        fPlayer.Kill();
        fPlayer.Trigger(files[i % 2]);
    }
    // Must precede the join, as the thread's loop ends on this flag alone.
    isDone = true;
    audioThread.join();
}

} // namespace
} // namespace kestu::audio
