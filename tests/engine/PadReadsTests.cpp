/*
 * Checks that reading sample files ahead for several pads gives what reading them one by one
 * gives. A TPadReads is told which file belongs to a slot, ReadSideBySide reads for both pads, and
 * TakeLayer then hands over the layer, with LayerFromFile as the yardstick. Failures are covered
 * too: an error in a read comes out when its layer is taken, and running out of memory reaches the
 * caller as bad_alloc.
 */
#include "audio/WaveWriter.h"
#include "engine/LayerSources.h"
#include "engine/PadReads.h"
#include "platform/system/Files.h"
#include "support/AllocationCounter.h"
#include "support/ScopedGlobals.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace kestu::engine {
namespace {

using namespace testing;

/// Files at rates that are converted, and their slots in two pads; a name that no file has, and a damaged file.
class PadReads : public Test {
protected:
    PadReads()
    {
        shared::GetGlobals().Options.NormaliseSamples = false;
        const int rates[] = {48000, 22050, 96000};
        for (int i = 0; i < 3; ++i) {
            std::vector<float> left(static_cast<std::size_t>(500 + 100 * i)), right(left.size());
            for (std::size_t frame = 0; frame < left.size(); ++frame) {
                // The left channel climbs from 0 to 0.9 over 37 frames; the right one falls over
                // 11, 12 or 13 frames depending on the file, so swapped channels or files show.
                left[frame] = static_cast<float>(frame % 37) / 40;
                right[frame] = -static_cast<float>(frame % (11 + i)) / 20;
            }
            const auto bytes = audio::EncodeAudioFile({.Channels = 2,
                                                       .SourceSampleRate = rates[i],
                                                       .SampleFrames = static_cast<int>(left.size()),
                                                       .Left = left,
                                                       .Right = right,
                                                       .DestBitDepth = 16,
                                                       .DestSampleRate = rates[i]});
            Files.push_back(Globals.Folder.Write("Sound " + std::to_string(i) + ".wav", bytes.value()));
        }
        Files.push_back(Globals.Folder / "Gone.wav");
        Files.push_back(Globals.Folder.Write("Damaged.wav", "no sound"));
    }

    struct TPlace {
        int Pad, Slot;
    };
    // Entry i is the place of Files[i], so both lists must keep the same length and order.
    static constexpr TPlace Places[] = {{0, 0}, {0, 3}, {1, 1}, {1, 2}, {0, 7}};

    std::array<TPadReads, 2> FoundReads() const
    {
        std::array<TPadReads, 2> reads;
        for (std::size_t i = 0; i < Files.size(); ++i)
            reads[Places[i].Pad].SetFound(Places[i].Slot, Files[i]);
        return reads;
    }

    static void ExpectSame(const TLayerRef& layer, const TLayerRef& expected, const std::string& file)
    {
        // A file that gives no layer must give none on both paths; a mismatch returns here, before
        // the lines below could read a null layer.
        ASSERT_EQ(layer == nullptr, expected == nullptr) << file;
        if (!layer)
            return;
        EXPECT_EQ(layer->Sample.SampleRate(), expected->Sample.SampleRate()) << file;
        EXPECT_EQ(layer->Parameters.SamplePeakLevel, expected->Parameters.SamplePeakLevel) << file;
        EXPECT_TRUE(std::ranges::equal(layer->Sample.LeftBuffer(), expected->Sample.LeftBuffer())) << file;
        EXPECT_TRUE(std::ranges::equal(layer->Sample.RightBuffer(), expected->Sample.RightBuffer())) << file;
    }

    const test::TScopedGlobals Globals;
    std::vector<std::string> Files;
};

TEST_F(PadReads, EachSlotTakesWhatReadingItsFileAloneGives)
{
    for (const shared::TSampleLoadQuality quality : {shared::slStandardQuality, shared::slHighQuality}) {
        shared::GetGlobals().Options.SampleLoadQuality = quality;
        std::array<TPadReads, 2> reads = FoundReads();
        ReadSideBySide(reads);
        for (std::size_t i = 0; i < Files.size(); ++i)
            ExpectSame(reads[Places[i].Pad].TakeLayer(Places[i].Slot, Files[i]), LayerFromFile(Files[i]), Files[i]);
        // A slot that was not read ahead, or was read ahead for another file, is read when it is taken.
        ExpectSame(reads[1].TakeLayer(5, Files[0]), LayerFromFile(Files[0]), "not read ahead");
        ExpectSame(reads[0].TakeLayer(0, Files[2]), LayerFromFile(Files[2]), "read ahead for another file");
    }
}

TEST_F(PadReads, WhatAReadRaisesIsRaisedWhereItsLayerIsTaken)
{
    shared::GetGlobals().Options.SampleLoadQuality = static_cast<shared::TSampleLoadQuality>(7);
    std::array<TPadReads, 2> reads = FoundReads();
    // Reading ahead must not throw, whatever it meets; the error comes out at TakeLayer, here for
    // the missing and the damaged file too.
    ASSERT_NO_THROW(ReadSideBySide(reads));
    for (std::size_t i = 0; i < Files.size(); ++i)
        EXPECT_THROW(static_cast<void>(reads[Places[i].Pad].TakeLayer(Places[i].Slot, Files[i])), std::runtime_error)
            << Files[i];
}

TEST_F(PadReads, MemoryThatRunsOutOnAnyThreadIsRaisedOnTheCallingThread)
{
    std::vector<TLayerRef> expected;
    for (const std::string& file : Files)
        expected.push_back(LayerFromFile(file));
    // With k growing by one a round, the failure moves along the work until a round meets none.
    // That last round must give complete and correct layers, and it is what ends the loop.
    for (std::size_t k = 0;; ++k) {
        std::array<TPadReads, 2> reads = FoundReads();
        std::vector<TLayerRef> taken;
        // Space is set aside beforehand so that filling the list adds no allocation of the test's
        // own to those that may fail.
        taken.reserve(Files.size());
        bool failed = false;
        {
            const test::TFailingAllocations failing(k, true);
            try {
                ReadSideBySide(reads);
                for (std::size_t i = 0; i < Files.size(); ++i)
                    taken.push_back(reads[Places[i].Pad].TakeLayer(Places[i].Slot, Files[i]));
            } catch (const std::bad_alloc&) {
            }
            // Read inside the block, as `failing` does not outlive it.
            failed = failing.Failed();
        }
        if (!failed) {
            ASSERT_EQ(taken.size(), Files.size()) << k;
            for (std::size_t i = 0; i < Files.size(); ++i)
                ExpectSame(taken[i], expected[i], Files[i]);
            break;
        }
    }
}

} // namespace
} // namespace kestu::engine
