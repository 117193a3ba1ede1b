/*
 * Checks how a sample held in memory is loaded, converted, copied, sliced and stored in a
 * document. The tests share two samples with a project rate of 44100: fLayer, which enforces
 * stereo, and fCopy, which starts with the default treatment and mostly serves as the target or
 * source of a copy. Files are written to a temporary folder from bytes that the fixtures build, so
 * expected frames are known exactly. Many tests load the three-frame snare first, to show that a
 * later failure or copy replaces it completely.
 */
#include "audio/AbSampleClass.h"

#include "AudioFixtures.h"
#include "audio/AbSample.h"
#include "audio/ChannelMemory.h"
#include "platform/system/Files.h"
#include "shared/AutoFile.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::audio {
namespace {

using namespace fixtures;
using namespace testing;

class InMemorySample : public Test {
protected:
    InMemorySample() { fLayer.SetEnforceStereo(true); }

    /// Loads three stereo frames into fLayer and answers their file.
    std::string LoadSnare()
    {
        // The values are interleaved, so the left channel is 0.1, 0.3, 0.5 and the right one -0.2,
        // -0.8, 0.6.
        std::string path = fFolder.Write("Snare.wav", FloatWave({0.1f, -0.2f, 0.3f, -0.8f, 0.5f, 0.6f}, 2));
        EXPECT_TRUE(fLayer.LoadSample(path));
        return path;
    }

    // Leaves out the file name and the loop markers, because these differ between the ways of
    // copying and are compared by the callers.
    static void ExpectSnare(const TAbSampleClass& sample)
    {
        EXPECT_TRUE(sample.IsValid());
        EXPECT_EQ(sample.SampleName(), "Snare.wav");
        EXPECT_EQ(sample.SampleFrames(), 3);
        EXPECT_EQ(sample.ChannelCount(), 2);
        EXPECT_EQ(sample.SampleRate(), 44100);
        EXPECT_THAT(sample.LeftBuffer(), ElementsAre(0.1f, 0.3f, 0.5f));
        EXPECT_THAT(sample.RightBuffer(), ElementsAre(-0.2f, -0.8f, 0.6f));
    }

    // Builds a document by hand, so that its claims about channels and frames can contradict its
    // data. Empty `values` leave out the stream key altogether. The rate is written with a decimal
    // comma and has to be read as 22050.5.
    static shared::TAutoFile Embedded(int channels, int frames, const std::vector<float>& values)
    {
        shared::TAutoFile af;
        af.AddBoolean("SLoaded", true);
        af.AddInteger("SChannels", channels);
        af.AddInteger("SSampleLength", frames);
        af.AddString("SSampleRate", "22050,5");
        if (!values.empty())
            af.AddStream("SSampleData", platform::AsBytes(Floats(values)));
        return af;
    }

    test::TTempFolder fFolder;
    TAbSampleClass fLayer{44100};
    TAbSampleClass fCopy{44100};
};

// Doubling the rate turns 441 frames into 882, with the loop end on the last one, 881. The mono
// file fills both channels.
TEST_F(InMemorySample, ALayerIsStereoAtTheProjectRateByTheChosenMethod)
{
    const std::string path = fFolder.Write("Tone.wav", FloatWave(Sine(5000, 22050, 441), 1, 22050));
    const auto ideal = Sine(5000, 44100, 882);
    for (const TResampleMethod method : {Linear, WindowedSinc}) {
        fLayer.SetResampleMethod(method);
        ASSERT_TRUE(fLayer.LoadSample(path));
        EXPECT_THAT(std::tuple(fLayer.ChannelCount(), fLayer.SampleRate(), fLayer.SampleFrames(), fLayer.LoopEnd()),
                    FieldsAre(2, 44100, 882, 881));
        EXPECT_EQ(fLayer.Filename(), path);
        EXPECT_THAT(fLayer.RightBuffer(), ElementsAreArray(fLayer.LeftBuffer()));
        // Two channels of 882 values and nothing more: the conversion must not leave spare
        // capacity behind in the sample.
        EXPECT_EQ(fLayer.ReservedValues(), 2u * 882);
        // At half the rate, frame 401 falls between source frames 200 and 201, so its value must
        // be interpolated. The windowed sinc has to come within 1e-4 of the ideal sine and the
        // linear method has to miss it, which proves that the chosen method was used.
        EXPECT_EQ(std::abs(fLayer.LeftBuffer()[401] - ideal[401]) < 1e-4f, method == WindowedSinc);
    }
}

TEST_F(InMemorySample, EnforcedMonoKeepsTheLeftChannelAndAnUnenforcedRateStays)
{
    fCopy.SetEnforceMono(true);
    fCopy.SetEnforceProjectSampleRate(false);
    // The single frame holds 0.25 on the left and -1 on the right. A peak of 0.25 therefore shows
    // that the right channel was dropped and not mixed in.
    ASSERT_TRUE(fCopy.LoadSample(
        fFolder.Write("a.wav", Wave({.Channels = 2, .Rate = 8000, .Data = Little(2, {8192, -32768})}))));
    EXPECT_THAT(std::tuple(fCopy.ChannelCount(), fCopy.SampleRate(), fCopy.BitDepth()), FieldsAre(1, 8000, 16));
    EXPECT_EQ(GetSamplePeak(fCopy), 0.25f);
    EXPECT_EQ(fCopy.GetSampleValue(1, 0), 0);

    // The sample is not loaded again: the frame held at 8000 Hz becomes two at 16000 Hz through
    // the setters alone. The values are then no longer the file's own, and the bit depth reads 32
    // instead of 16.
    fCopy.SetEnforceProjectSampleRate(true);
    fCopy.SetProjectSampleRate(16000);
    EXPECT_THAT(fCopy.LeftBuffer(), ElementsAre(0.25f, 0.25f));
    EXPECT_EQ(fCopy.BitDepth(), 32);
}

TEST_F(InMemorySample, AFailedLoadLeavesItEmpty)
{
    // 40000 frames at 1 Hz would become 40000 * 44100 = 1764000000 frames at the project rate.
    const std::string tooLongAtProjectRate = Wave({.Rate = 1, .Bits = 8, .Data = std::string(40000, 'x')});
    for (const std::string& path : {fFolder / "missing.wav", fFolder.Write("12.aif", Aiff({.Bits = 12})),
                                    fFolder.Write("slow.wav", tooLongAtProjectRate)}) {
        // Each failing load starts from a valid sample, so anything that survives of the snare
        // would be noticed, its reserved memory included.
        LoadSnare();
        EXPECT_FALSE(fLayer.LoadSample(path)) << path;
        EXPECT_THAT(std::tuple(fLayer.IsValid(), fLayer.SampleFrames(), fLayer.Filename(), fLayer.ReservedValues()),
                    FieldsAre(false, 0, "", 0u));
    }
}

TEST_F(InMemorySample, LoadsThatShareSpareMemoryGiveWhatEachGivesAlone)
{
    // The right channel is the left one halved and inverted, so swapped or stale channels cannot
    // pass as correct.
    const auto stereo = [](int rate, int frames, double hertz) {
        std::vector<float> values;
        for (const float value : Sine(hertz, rate, frames))
            values.insert(values.end(), {value, -value / 2});
        return FloatWave(values, 2, rate);
    };
    // Longer and shorter, stereo and mono, converted and not, and loads that fail between them.
    const std::string files[] = {
        fFolder.Write("long.wav", stereo(48000, 3000, 440)),
        fFolder.Write("mono.wav", FloatWave(Sine(700, 22050, 500, 0.5), 1, 22050)),
        fFolder.Write("native.wav", stereo(44100, 400, 900)),
        fFolder.Write("12.aif", Aiff({.Bits = 12})),
        fFolder.Write("short.wav", stereo(96000, 800, 300)),
        fFolder / "missing.wav",
        fFolder.Write("again.wav", stereo(48000, 3000, 220)),
    };
    // Lives across all the files, so each load meets the memory left by the one before, whether
    // that was longer, shorter or failed.
    TSpareChannels spare;
    for (const std::string& file : files) {
        TAbSampleClass alone{44100};
        TAbSampleClass sharing{44100};
        alone.SetEnforceStereo(true);
        sharing.SetEnforceStereo(true);
        // A failed load has to fail in both samples, and the comparisons below then hold for two
        // empty ones.
        EXPECT_EQ(sharing.LoadSample(file, &spare), alone.LoadSample(file)) << file;
        EXPECT_THAT(std::tuple(sharing.SampleFrames(), sharing.ChannelCount(), sharing.SampleRate()),
                    FieldsAre(alone.SampleFrames(), alone.ChannelCount(), alone.SampleRate()))
            << file;
        // Borrowed memory may be larger than the sample needs. Equal reserves show that none of
        // the surplus stays with the sample.
        EXPECT_EQ(sharing.ReservedValues(), alone.ReservedValues()) << file;
        EXPECT_THAT(sharing.LeftBuffer(), ElementsAreArray(alone.LeftBuffer())) << file;
        EXPECT_THAT(sharing.RightBuffer(), ElementsAreArray(alone.RightBuffer())) << file;
    }
}

TEST_F(InMemorySample, AConvertedLoadDecodesIntoTheMemoryThatTheLastOneLeft)
{
    // The file's channels take 192000 bytes each, and 176400 once converted.
    const std::string path = fFolder.Write("Drum.wav", FloatWave(std::vector<float>(96000, 0.25f), 2, 48000));
    TSpareChannels spare;
    // Runs before the limit is set, because this first load has to allocate the decoding memory
    // that it leaves in `spare`.
    ASSERT_TRUE(fLayer.LoadSample(path, &spare));
    // The limit lies between the two sizes: the converted channels still fit below it, while a new
    // 192000-byte decoding buffer does not.
    const test::TAllocationLimit noFreshDecoding(180000, 0);
    EXPECT_TRUE(fLayer.LoadSample(path, &spare));
    EXPECT_EQ(fLayer.SampleFrames(), 44100);
    // The same load without `spare` has to fail, which proves that the limit was in force for the
    // load that succeeded.
    EXPECT_THROW(static_cast<void>(fLayer.LoadSample(path)), std::bad_alloc);
}

TEST_F(InMemorySample, ConversionChecksItsRatesAndNeverLeavesNothing)
{
    EXPECT_EQ(MessageOf([&] { fCopy.ChangeSamplerate(1); }), "The current samplerate is 0.");
    // Init takes channels, frames, rate and bit depth, and accepts three channels.
    // ChangeSamplerate is what refuses them, and it looks at the new rate first, as the next two
    // messages show.
    ASSERT_TRUE(fCopy.Init(3, 5, 200, 16));
    EXPECT_EQ(MessageOf([&] { fCopy.ChangeSamplerate(0); }), "The new samplerate is 0.");
    EXPECT_EQ(MessageOf([&] { fCopy.ChangeSamplerate(1); }), "Channel count is not correct.");

    ASSERT_TRUE(fCopy.Init(1, 5, 200, 16));
    // A rate that would give far too many frames is refused and leaves the sample as it was, since
    // the next conversion still starts from 5 frames at 200 Hz.
    EXPECT_FALSE(fCopy.ChangeSamplerate(1e30f));
    EXPECT_TRUE(fCopy.ChangeSamplerate(100));
    EXPECT_EQ(fCopy.SampleFrames(), 2) << "2.5 rounds to the even count";
    // Two frames from 100 Hz to 1 Hz come to 0.02, which would round to none. One frame is kept so
    // that a valid sample does not become empty.
    EXPECT_TRUE(fCopy.ChangeSamplerate(1));
    EXPECT_EQ(fCopy.SampleFrames(), 1);
}

TEST_F(InMemorySample, MarkersAndValuesAreReadInsideTheSample)
{
    // An empty sample answers 0 and not -1, although there is no last frame.
    EXPECT_EQ(fLayer.LoopEnd(), 0);
    LoadSnare();
    fLayer.SetLoopStart(-5);
    // Frames count from 0, so 3 is one past the end and is drawn back to 2, as -5 is drawn up to
    // 0. Values outside the sample read as 0 instead.
    fLayer.SetLoopEnd(3);
    EXPECT_THAT(std::tuple(fLayer.LoopStart(), fLayer.LoopEnd()), FieldsAre(0, 2));
    EXPECT_THAT(std::tuple(fLayer.GetSampleValue(1, 2), fLayer.GetSampleValue(0, 3), fLayer.GetSampleValue(0, -1)),
                FieldsAre(0.6f, 0, 0));
}

TEST_F(InMemorySample, ThePeakIsFoundAnywhereInEitherChannel)
{
    // Moves one loud value through 19 positions, even ones on the right and odd ones on the left.
    // As 19 is no multiple of 4, 8 or 16, a search that works in groups also has to cover its
    // remainder. The value is negative, so the magnitude must be compared.
    for (std::size_t frame = 0; frame < 19; ++frame) {
        ASSERT_TRUE(fCopy.Init(2, 19, 44100, 16));
        (frame % 2 == 0 ? fCopy.MutableRightBuffer() : fCopy.MutableLeftBuffer())[frame] = -0.8f;
        EXPECT_EQ(GetSamplePeak(fCopy), 0.8f) << frame;
    }
}

TEST_F(InMemorySample, ItIsOrphanedWhileValidWithoutItsFileAndCanWriteItAgain)
{
    // A sample that holds nothing is not orphaned, even though it has no file either.
    EXPECT_FALSE(fLayer.IsOrphaned());
    const std::string path = LoadSnare();
    const std::string bytes = fFolder.Read("Snare.wav");
    EXPECT_FALSE(fLayer.IsOrphaned());
    ASSERT_TRUE(platform::RemoveFile(path));
    EXPECT_TRUE(fLayer.IsOrphaned());
    ASSERT_TRUE(fLayer.SaveSample(path));
    // Saving has to reproduce the fixture's header and float data byte for byte, not just equal
    // frames.
    EXPECT_EQ(fFolder.Read("Snare.wav"), bytes);
}

TEST_F(InMemorySample, CopiesKeepFramesAndMarkers)
{
    const std::string path = LoadSnare();
    fLayer.SetLoopStart(1);
    // Clears fCopy after the comparison, so that the next way of copying cannot pass on what the
    // last one left.
    const auto expectCopy = [&](const std::string& fileName) {
        ExpectSnare(fCopy);
        EXPECT_THAT(std::tuple(fCopy.Filename(), fCopy.LoopStart(), fCopy.LoopEnd()), FieldsAre(fileName, 1, 2));
        fCopy.Clear();
    };
    // AssignFrom carries over frames and markers but not the file name, unlike the record and
    // TakeFrom below.
    fCopy.AssignFrom(fLayer);
    expectCopy("");

    TAbSample record;
    fLayer.CopyToSampleRecord(record);
    fCopy.CopyFromSampleRecord(record);
    expectCopy(path);

    // Has to come after the other copies, because it empties fLayer.
    fCopy.TakeFrom(fLayer);
    expectCopy(path);

    // fLayer is empty by now. Copying it must empty fCopy, and passing that on must reset the
    // record, which still holds the snare.
    fCopy.AssignFrom(fLayer);
    fCopy.CopyToSampleRecord(record);
    EXPECT_FALSE(fCopy.IsValid() || record.Loaded);
}

// The tuples split a sample in two: `content` moves with TakeFrom, `treatment` stays with each
// object. The source differs from fCopy in project rate, method and both enforcement settings it
// changes, so a setting that moved along would show.
TEST_F(InMemorySample, TakingASampleTakesAllOfItAndNoneOfHowItsOwnerTreatsIt)
{
    const auto content = [](const TAbSampleClass& sample) {
        return std::tuple(sample.IsValid(), sample.Filename(), sample.Origin().Stamp.has_value(), sample.SampleName(),
                          sample.LoopStart(), sample.LoopEnd(), sample.SampleFrames(), sample.ChannelCount(),
                          sample.SampleRate(), sample.BitDepth(),
                          std::vector<float>(sample.LeftBuffer().begin(), sample.LeftBuffer().end()),
                          std::vector<float>(sample.RightBuffer().begin(), sample.RightBuffer().end()));
    };
    const auto treatment = [](const TAbSampleClass& sample) {
        return std::tuple(sample.ProjectSampleRate(), sample.ResampleMethod(), sample.EnforceProjectSampleRate(),
                          sample.EnforceStereo(), sample.EnforceMono());
    };
    TAbSampleClass source(48000);
    source.SetEnforceProjectSampleRate(false);
    source.SetResampleMethod(WindowedSinc);
    source.SetEnforceMono(true);
    ASSERT_TRUE(source.Init(2, 4, 22050, 24));
    std::ranges::copy(std::array{0.1f, 0.2f, 0.3f, 0.4f}, source.MutableLeftBuffer().begin());
    std::ranges::copy(std::array{-0.1f, -0.2f, -0.3f, -0.4f}, source.MutableRightBuffer().begin());
    // The text is no audio, so this call can only note where the frames belong and must not
    // replace those set above.
    source.SetFileOfFrames(fFolder.Write("Taken.wav", "not read"));
    source.SetSampleName("Taken");
    source.SetLoopStart(1);
    source.SetLoopEnd(2);
    // Read before TakeFrom, which leaves the source empty. The rate of 22050 has to arrive
    // unconverted, although fCopy's project rate is 44100.
    const auto taken = content(source);
    const auto kept = treatment(fCopy);

    fCopy.TakeFrom(source);
    EXPECT_EQ(content(fCopy), taken);
    EXPECT_EQ(treatment(fCopy), kept);
    EXPECT_THAT(std::tuple(source.IsValid(), source.SampleFrames(), source.Filename()), FieldsAre(false, 0, ""));
}

TEST_F(InMemorySample, ASliceIsEnforcedLikeAFileAndMustLieInsideItsSource)
{
    ASSERT_TRUE(fCopy.Init(1, 5, 29400, 16));
    // The 9s surround the slice of frames 2 and 3 and would show up if a neighbour leaked into the
    // conversion.
    std::ranges::copy(std::array{9.0f, 9.0f, 0.0f, 1.0f, 9.0f}, fCopy.MutableLeftBuffer().begin());
    ASSERT_TRUE(fLayer.LoadFromSample(fCopy, 2, 2));
    // Going from 29400 to 44100 Hz makes 3 frames of 2. The ends stay at 0 and 1 and the new
    // middle frame lies halfway. Both channels get them, as stereo is enforced.
    EXPECT_THAT(fLayer.RightBuffer(), ElementsAre(0, 0.5f, 1));
    EXPECT_EQ(fLayer.LoopEnd(), 2);

    // The slices start before the source, end after it, hold no frames, or have an end that
    // overflows an int. The first refusal also has to discard the slice loaded above.
    for (const auto& [first, frames] : {std::pair(-1, 2), {4, 2}, {2, 0}, {2, INT32_MAX}})
        EXPECT_FALSE(fLayer.LoadFromSample(fCopy, first, frames) || fLayer.IsValid()) << first << "+" << frames;
}

TEST_F(InMemorySample, ItTravelsInADocumentUnderFixedKeys)
{
    shared::TAutoFile af;
    fLayer.Save("S", af);
    // An empty sample writes nothing but the flag, and saving again under the same prefix replaces
    // that flag instead of adding a second one.
    EXPECT_THAT(af.ItemList(), ElementsAre(FieldsAre("SLoaded", "False")));

    const std::string path = LoadSnare();
    fLayer.SetLoopEnd(1);
    fLayer.Save("S", af);
    EXPECT_THAT(af.ItemList(),
                ElementsAre(FieldsAre("SLoaded", "True"), FieldsAre("SFileName", _), FieldsAre("SSampleLength", "3"),
                            FieldsAre("SChannels", "2"), FieldsAre("SSampleName", "Snare.wav"),
                            FieldsAre("SLoopStart", "0"), FieldsAre("SLoopEnd", "1"), FieldsAre("SSampleRate", "44100"),
                            FieldsAre("SBitDepth", "32"),
                            FieldsAre("SSampleData", Floats({0.1f, -0.2f, 0.3f, -0.8f, 0.5f, 0.6f}))));
    fCopy.Load("S", af);
    ExpectSnare(fCopy);
    EXPECT_THAT(std::tuple(fCopy.Filename(), fCopy.LoopEnd()), FieldsAre(path, 1));

    // A prefix without any keys empties the sample and does not throw.
    fCopy.Load("Other", af);
    EXPECT_FALSE(fCopy.IsValid());
}

TEST_F(InMemorySample, ADocumentIsNotTrusted)
{
    // The claimed length is cut to the two values present, NaN becomes 0, a missing name becomes
    // "Sample" and the loop end falls on the last frame. The rate is kept, unlike that of a loaded
    // file.
    fLayer.Load("S", Embedded(1, INT32_MAX, {0.5f, NAN}));
    EXPECT_THAT(std::tuple(fLayer.IsValid(), fLayer.SampleName(), fLayer.LoopEnd(), fLayer.SampleRate()),
                FieldsAre(true, "Sample", 1, 22050.5f));
    EXPECT_THAT(fLayer.LeftBuffer(), ElementsAre(0.5f, 0));
    // The missing channel is silent here, whereas loading a mono file repeats the left channel.
    EXPECT_THAT(fLayer.RightBuffer(), ElementsAre(0, 0));

    // No channels, no frames, negative frames, too many channels, and half a stereo frame. The
    // first two have no stream either and still do not throw, so the counts are checked before the
    // stream is sought.
    for (const auto& af : {Embedded(0, 1, {}), Embedded(1, 0, {}), Embedded(1, -1, {1}), Embedded(3, 1, {1, 2, 3}),
                           Embedded(2, 1, {1})}) {
        fLayer.Load("S", af);
        EXPECT_FALSE(fLayer.IsValid());
    }
    LoadSnare();
    // Plausible counts without a stream do throw, and the snare must be gone even then.
    EXPECT_EQ(MessageOf([&] { fLayer.Load("S", Embedded(2, 1, {})); }), "Cannot load Sample data stream.");
    EXPECT_FALSE(fLayer.IsValid());
}

} // namespace
} // namespace kestu::audio
