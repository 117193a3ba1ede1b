#include "audio/WaveWriter.h"
#include "engine/LayerSources.h"
#include "instrument/IgnoringPrompt.h"
#include "instrument/InstrumentFixture.h"

#include <random>

// A restore and a kit load read their pads' samples on several threads. What they make of them must be what reading
// each file on its own makes, bit for bit, whatever became of some of the files.
namespace kestu::instrument {
namespace {

using namespace testing;
using platform::TBytes;

struct TFileKind {
    int Rate;
    int Channels;
    int BitDepth;
};

// Rates that are converted, and one that is not; integer and float data; mono and stereo.
constexpr TFileKind FileKinds[] = {{48000, 2, 32}, {22050, 1, 16}, {96000, 2, 16}, {44100, 1, 32}, {32000, 2, 8}};

class SideBySideReading : public test::TInstrumentFixture {
protected:
    /// A file of noise of its own, a little over a second long.
    std::string WriteNoise(const std::string& name, const TFileKind& kind)
    {
        std::minstd_rand random(static_cast<unsigned>(++fWritten));
        const int frames = kind.Rate + 100 * fWritten;
        std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
        for (std::vector<float>* channel : {&left, &right})
            for (float& value : *channel)
                value = static_cast<float>(random() % 20001) / 10000 - 1;
        const std::string path = Globals.Folder / name;
        const auto bytes = audio::EncodeAudioFile({.Channels = kind.Channels,
                                                   .SourceSampleRate = kind.Rate,
                                                   .SampleFrames = frames,
                                                   .Left = left,
                                                   .Right = right,
                                                   .DestBitDepth = kind.BitDepth,
                                                   .DestSampleRate = kind.Rate});
        EXPECT_TRUE(bytes);
        platform::SaveFile(path, bytes.value_or(TBytes()));
        return path;
    }

    /// Sixteen pads of one to three layers each. Answers the files in the order of their layers.
    std::vector<std::string> FillPads(TMasterEffect& effect)
    {
        std::vector<std::string> files;
        for (int pad = 0; pad < shared::PadCount; ++pad)
            for (int layer = 0; layer <= pad % 3; ++layer) {
                const std::size_t index = files.size();
                files.push_back(
                    WriteNoise("Noise " + std::to_string(index) + ".wav", FileKinds[index % std::size(FileKinds)]));
                effect.LoadSample(pad, files.back());
            }
        return files;
    }

    /// Of the files, one in seven is removed and one in eleven damaged.
    static void SpoilSome(const std::vector<std::string>& files)
    {
        for (std::size_t i = 3; i < files.size(); i += 7)
            platform::RemoveFile(files[i]);
        for (std::size_t i = 5; i < files.size(); i += 11)
            platform::SaveTextFile(files[i], "no sound");
    }

    static void ExpectSameLayer(const engine::TLayerData& layer, const engine::TLayerData& expected,
                                const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(layer.Sample.Filename(), expected.Sample.Filename());
        EXPECT_EQ(layer.IsMissing(), expected.IsMissing());
        EXPECT_EQ(layer.Sample.SampleRate(), expected.Sample.SampleRate());
        EXPECT_EQ(layer.Sample.ChannelCount(), expected.Sample.ChannelCount());
        EXPECT_EQ(layer.Sample.LoopStart(), expected.Sample.LoopStart());
        EXPECT_EQ(layer.Sample.LoopEnd(), expected.Sample.LoopEnd());
        EXPECT_EQ(layer.Parameters.SamplePeakLevel, expected.Parameters.SamplePeakLevel);
        // Compared as whole buffers, so that a failure names no million frames.
        EXPECT_TRUE(std::ranges::equal(layer.Sample.LeftBuffer(), expected.Sample.LeftBuffer()));
        EXPECT_TRUE(std::ranges::equal(layer.Sample.RightBuffer(), expected.Sample.RightBuffer()));
    }

    TMasterEffect Other;
    test::TRecordingHost OtherHost{Other};

private:
    int fWritten = 0;
};

TEST_F(SideBySideReading, ARestoreMakesOfEachPadWhatLoadingItAloneMakes)
{
    for (const shared::TSampleLoadQuality quality : {shared::slStandardQuality, shared::slHighQuality}) {
        Options.SampleLoadQuality = quality;
        Effect.ResetParameters();
        const std::vector<std::string> files = FillPads(Effect);
        const TBytes chunk = Effect.GetChunk();
        SpoilSome(files);
        shared::TAutoFile af;
        ASSERT_TRUE(af.LoadFromMemoryStream(chunk));
        const auto prompt = std::make_shared<test::TIgnoringPrompt>();
        Other.SetMissingFilePrompt(prompt);

        ASSERT_TRUE(Other.SetChunk(chunk));
        // Each missing file is asked about once, in the order of the pads.
        const std::vector<std::string> asked = prompt->Asked;
        EXPECT_THAT(asked, SizeIs(Ge(3)));
        prompt->Asked.clear();
        for (int pad = 0; pad < shared::PadCount; ++pad) {
            Other.FileFinder().SetCurrentPad(pad);
            const auto alone = Other.NewScratchPad(Other.Pads()[pad]);
            static_cast<void>(alone->Load("Pad" + std::to_string(pad), af));
            const auto restored = Other.Pads()[pad].LayerManager().Snapshot();
            const auto expected = alone->LayerManager().Snapshot();
            ASSERT_EQ(restored.SampleCount, expected.SampleCount) << pad;
            for (int layer = 0; layer < restored.SampleCount; ++layer)
                ExpectSameLayer(*restored.Slots[layer], *expected.Slots[layer],
                                "quality " + std::to_string(quality) + ", pad " + std::to_string(pad) + ", layer " +
                                    std::to_string(layer));
        }
        EXPECT_EQ(prompt->Asked, asked);
    }
}

TEST_F(SideBySideReading, AKitLoadTakesEachSampleAsReadingItsFileAlone)
{
    const std::vector<std::string> files = FillPads(Other);
    const std::string kit = Globals.Folder / "Noise.dkt";
    Other.SaveDrumKitSimple(kit);
    SpoilSome(files);
    Effect.SetMissingFilePrompt(std::make_shared<test::TIgnoringPrompt>());

    Effect.LoadDrumKit(kit);
    std::size_t file = 0;
    for (int pad = 0; pad < shared::PadCount; ++pad) {
        const auto layers = Effect.Pads()[pad].LayerManager().Snapshot();
        ASSERT_EQ(layers.SampleCount, pad % 3 + 1) << pad;
        for (int layer = 0; layer < layers.SampleCount; ++layer, ++file) {
            engine::TLayerRef alone = engine::LayerFromFile(files[file]);
            if (!alone)
                alone = engine::MissingLayer(files[file]);
            ExpectSameLayer(*layers.Slots[layer], *alone, files[file]);
        }
    }
    EXPECT_TRUE(Effect.ErrorLoadingSample());
}

} // namespace
} // namespace kestu::instrument
