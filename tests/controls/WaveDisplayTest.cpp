/*
 * Checks how a sample is drawn as a waveform with markers and envelopes, and how dragging moves
 * the markers. Show loads frames into the display's sample and Refresh redraws it; tests then
 * compare pixels or ink bounds with positions worked out from the number of frames per column. Two
 * tests skip the display and call DrawWaveform directly, comparing a drawing made from a summary
 * of peaks with one made from an empty summary, which scans the frames. The display is 400 by 100,
 * so column = frame * 400 / length, and silence lies on row 50.
 */
#include "ControlFixture.h"
#include "support/AllocationCounter.h"

#include "controls/VstImageBuffer.h"
#include "controls/VstKestuWaveDisplay.h"
#include "controls/WaveView.h"

#include <cmath>
#include <random>

namespace kestu::controls {
namespace {

class WaveDisplay : public TControlFixture {
protected:
    // The frame count is set before the end point, which is worked out from it and becomes -1 for
    // an empty sample. The start point is left as it was.
    void Show(std::vector<float> frames)
    {
        Frames = std::move(frames);
        Wave.Sample.Loaded = true;
        Wave.Sample.SampleRate = 50000;
        Wave.Sample.SampleFrames = static_cast<int>(Frames.size());
        Wave.Sample.Left = Frames;
        Wave.Sample.SetEndPoint(Wave.Sample.SampleFrames - 1);
        Refresh();
    }

    void Refresh()
    {
        // DrawDisplay alone reuses the kept wave picture, so changed frames would not show without
        // this mark.
        Wave.MarkWaveBitmapAsExpired();
        Wave.DrawDisplay();
    }

    bool IsInked(int x, int y) { return Look(Wave).Pixel(x, y) != White; }

    std::vector<float> Frames;
    TVstKestuWaveDisplay& Wave = Place<TVstKestuWaveDisplay>(400, 100);
};

TEST_F(WaveDisplay, StartsUnzoomedWithoutSampleOrEnvelopes)
{
    EXPECT_EQ(Wave.ZoomLevel(), 1);
    EXPECT_EQ(Wave.OffSet(), 0);
    EXPECT_EQ(Wave.VertGain(), 1);
    EXPECT_EQ(Wave.ColorWave(), 255);
    EXPECT_EQ(Wave.AmpEnvOpacity(), 100);
    EXPECT_FALSE(Wave.ShowCopyBitmap());
    EXPECT_FALSE(Wave.ShowSwapBitmap());
    EXPECT_FALSE(Wave.Sample.Loaded);

    const TAmpEnvProperties& amp = Wave.AmpEnv;
    EXPECT_FALSE(amp.IsOn);
    EXPECT_EQ(amp.EnvType, 1);
    EXPECT_THAT((std::array{amp.Attack, amp.Hold, amp.Decay, amp.Sustain, amp.Release}),
                testing::ElementsAre(0, 1, 0, 1, 0));
    const TPitchEnvProperties& pitch = Wave.PitchEnv;
    EXPECT_FALSE(pitch.IsOn);
    EXPECT_THAT((std::array{pitch.T1, pitch.L1, pitch.T2, pitch.L2}), testing::Each(0));
}

TEST_F(WaveDisplay, APeakOfOneFrameIsShownWhereZoomGainAndDirectionPutIt)
{
    std::vector<float> frames(100000);
    frames[80123] = 0.4f;
    Show(frames);
    // Copies a part onto a white picture at its own place, so the bounds are in display
    // coordinates. The parts used leave out the middle band, with its centre line, and five
    // columns at either side.
    const auto tip = [&](const TRect& part) {
        TBitmap look = Look(Wave), cut(400, 100, White);
        cut.Copy(look, part, part.TopLeft());
        return InkBounds(cut, White);
    };
    const TRect above{5, 0, 395, 34}, below{5, 66, 395, 100};
    // At 250 frames a column, frame 80123 falls in column 320, and 0.4 of the half height of 50
    // reaches row 30. The line covers one pixel more on the left and at the top. A gain of 2 lifts
    // it to row 10, less one.
    EXPECT_EQ(tip(above).TopLeft(), (TPoint{319, 29}));
    Wave.SetVertGain(2);
    EXPECT_EQ(tip(above).Top, 9);

    Wave.SetZoomLevel(4);
    Wave.SetOffSet(1);
    int first = 0, last = 0;
    Wave.CalcFirstLastSample(first, last);
    // Zoom 4 shows a quarter of the frames, and offset 1 the last quarter. At 62.5 frames a column
    // the peak is about column 82, its edge one before.
    EXPECT_EQ(std::pair(first, last), std::pair(75000, 100000));
    EXPECT_NEAR(tip(above).Left, 80, 1);

    Wave.SetZoomLevel(1);
    Wave.Sample.IsReversed = Wave.Sample.IsInverted = true;
    Refresh();
    EXPECT_EQ(tip(below).Left, 79);
    EXPECT_TRUE(tip(above).IsEmpty());

    const std::vector<float> right(100000, 0.25f);
    Wave.Sample.ChannelCount = 2;
    Wave.Sample.Right = right;
    Refresh();
    // The gain is still 2, so the inverted 0.25 of the right channel reaches 25 pixels below the
    // middle, past row 70. The left channel is silent here, so the ink comes from the right one.
    EXPECT_TRUE(IsInked(200, 70));
}

TEST_F(WaveDisplay, ThePlayedPartIsBrighterAndKeptWithItsCentreLine)
{
    Show(std::vector<float>(4000, 0.5f));
    Wave.SetColorStartPoint(clBlue);
    Wave.SetColorEndPoint(clLime);
    Wave.Sample.SetStartPoint(1000);
    Wave.Sample.SetEndPoint(3000);
    const TBitmap look = Look(Wave);
    // Ten frames a column put the start point at column 100 and the end point at 300.
    EXPECT_EQ(look.Pixel(100, 80), Blue);
    EXPECT_EQ(look.Pixel(300, 80), Green);
    // The wave is red, so less green means a stronger colour: column 200 is in the played part and
    // column 50 outside it.
    EXPECT_LT(ToRgba(look.Pixel(200, 25)).G + 40, ToRgba(look.Pixel(50, 25)).G);
    EXPECT_EQ(look.Pixel(200, 50), ToPixel({255, 75, 75}));
    EXPECT_EQ(look.Pixel(50, 50), White);

    std::fill(Frames.begin(), Frames.end(), -1.0f);
    // Drawn without marking the picture as expired, so the new frames must not show yet.
    Wave.DrawDisplay();
    EXPECT_EQ(Look(Wave), look);

    Wave.Sample.IsReversed = true;
    Wave.Sample.SetStartPoint(0);
    // Reversed, the columns are mirrored: start 0 is at the right edge, and end 3000 at 400 - 300
    // = 100.
    EXPECT_EQ(Look(Wave).Pixel(399, 20), Blue);
    EXPECT_EQ(Look(Wave).Pixel(100, 20), Green);
}

TEST_F(WaveDisplay, DrawsSamplesOfAnyLengthAndContent)
{
    for (const bool isReversed : {false, true}) {
        Wave.Sample.IsReversed = isReversed;
        // Lengths just below and above the width of 400 cover both fewer and more frames than
        // columns; one frame alone must still fill the whole width.
        for (const std::size_t length : {1U, 2U, 399U, 401U}) {
            Show(std::vector<float>(length, 0.5f));
            EXPECT_TRUE(IsInked(10, 25) && IsInked(390, 25)) << length;
        }
    }
    // Nothing is asserted about these two pictures; drawing them merely has to come to an end.
    Show({NAN, INFINITY, -1e30f, 1e30f});
    Look(Wave);
    Wave.Sample.SampleFrames = 100000; // more than the buffer holds
    Refresh();
    Look(Wave);
    Show({});
    EXPECT_EQ(Look(Wave), TBitmap(400, 100, White));
}

TEST_F(WaveDisplay, TheSummaryOfPeaksDrawsExactlyWhatAScanOfTheFramesDraws)
{
    std::mt19937 random(7);
    // Values go beyond 1 so that clipping is covered. The fixed seed repeats the same frames from
    // run to run.
    std::uniform_real_distribution<float> values(-1.2f, 1.2f);
    const auto framesOf = [&](std::size_t length) {
        std::vector<float> frames(length);
        for (float& frame : frames)
            frame = values(random);
        const float oddities[] = {NAN, INFINITY, -INFINITY, 0.0f, -0.0f};
        // One odd value for about every 997 frames: 100 of them in 100003 frames, none in 17.
        for (std::size_t i = 0; i < length / 997; ++i)
            frames[random() % length] = oddities[i % std::size(oddities)];
        return frames;
    };
    const auto draw = [](const TWaveView& view, const TWavePeaks& summary) {
        TVstImageBuffer picture;
        picture.SetSize(view.Width, view.Height);
        picture.BufferInterface().ClearAll(ColorToArgb(clWhite, 0));
        DrawWaveform(picture.BufferInterface(), view, summary, clRed, 1.5f);
        return picture.AsImage();
    };

    const struct {
        std::size_t Frames;
        std::size_t RightFrames;
        int Width;
        // The zooms go from many frames a column to fewer frames than columns: 4097 frames at zoom
        // 300 leave about 14 in view. Two cases have a right channel shorter than the left.
        std::vector<float> Zooms;
    } cases[] = {
        {1, 0, 400, {1}},
        {17, 0, 400, {1, 3}},
        {4097, 4000, 150, {1, 2.5f, 300}},
        {100003, 100003, 400, {1, 1.7f, 64, 7000}},
        {1000000, 999001, 150, {1, 13, 90000}},
    };
    for (const auto& [frames, rightFrames, width, zooms] : cases) {
        const std::vector<float> left = framesOf(frames);
        const std::vector<float> right = framesOf(rightFrames);
        TSampleProperties sample;
        sample.SampleFrames = static_cast<int>(frames);
        sample.ChannelCount = rightFrames > 0 ? 2 : 1;
        sample.Left = left;
        sample.Right = right;
        sample.SetStartPoint(static_cast<int>(frames / 3));
        sample.SetEndPoint(static_cast<int>(frames * 3 / 4));
        TWavePeaks summary;
        // Made once, before the flags are flipped, so one summary has to serve both directions.
        summary.Summarise(sample);
        for (const float zoom : zooms) {
            for (const float offset : {0.0f, 0.37f, 1.0f}) {
                for (const bool isFlipped : {false, true}) {
                    sample.IsReversed = sample.IsInverted = isFlipped;
                    const TWaveView view{sample, width, 100, zoom, offset};
                    EXPECT_EQ(draw(view, summary), draw(view, TWavePeaks()))
                        << frames << " frames at zoom " << zoom << ", offset " << offset;
                }
            }
        }
    }
}

TEST_F(WaveDisplay, ASummaryThatRunsOutOfMemoryAtAnyPointLeavesTheFramesToBeScanned)
{
    std::vector<float> left(100000), right(70000, -0.5f);
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = std::sin(static_cast<float>(i) * 0.01f);
    TSampleProperties sample;
    sample.SampleFrames = 100000;
    sample.ChannelCount = 2;
    sample.Left = left;
    sample.Right = right;
    const TWaveView view{sample, 400, 100, 3, 0.5f};
    const auto draw = [&](const TWavePeaks& summary) {
        TVstImageBuffer picture;
        picture.SetSize(view.Width, view.Height);
        DrawWaveform(picture.BufferInterface(), view, summary, clRed, 1);
        return picture.AsImage();
    };
    const TBitmap scanned = draw(TWavePeaks());
    // Moves the failure one allocation further in each round. The loop ends with the first round
    // in which none failed, so the complete summary is compared as well.
    for (std::size_t k = 0;; ++k) {
        TWavePeaks summary;
        bool failed = false;
        {
            // Limited to this block, since drawing and the test's own messages allocate too.
            const test::TFailingAllocations failing(k);
            summary.Summarise(sample);
            failed = failing.Failed();
        }
        EXPECT_EQ(draw(summary), scanned) << "allocation " << k;
        if (!failed)
            break;
    }
}

TEST_F(WaveDisplay, ADragMovesTheNearerMarkerWithinTheSample)
{
    Show(std::vector<float>(4000));
    Wave.Sample.SetStartPoint(1000);
    Wave.Sample.SetEndPoint(3000);
    std::vector<int> starts, ends;
    Wave.OnStartPointChanged = [&](int pos) { starts.push_back(pos); };
    Wave.OnEndPointChanged = [&](int pos) { ends.push_back(pos); };

    // Column 200 is as far from the start at 100 as from the end at 300, and the start wins. The
    // 2000 set here is missing from the list below: positions passed through during a drag are not
    // reported.
    Press(Wave, {200, 50});
    EXPECT_EQ(Wave.Sample.StartPoint(), 2000);
    MoveTo(Wave, {-15, 50});
    Release();
    // The start is now at column 0 and the end at 300, so 151 is nearer to the end by two columns.
    Press(Wave, {151, 50});
    MoveTo(Wave, {450, 50});
    Release();
    Press(Wave, {100, 50}, mbRight);
    Release(mbRight);
    Wave.Sample.IsReversed = true;
    // In a reversed sample, column 390 is 10 columns from its beginning, which is frame 100.
    Press(Wave, {390, 50});
    Release();

    EXPECT_THAT(starts, testing::ElementsAre(0, 0, 100));
    EXPECT_THAT(ends, testing::ElementsAre(3999, 3999));
}

TEST_F(WaveDisplay, EnvelopesStartAtThePlayedPart)
{
    Show(std::vector<float>(100000));
    Wave.Sample.SetStartPoint(10000);
    const auto inkOfRow = [&](int y) {
        Wave.DrawDisplay();
        TBitmap row(350, 1);
        // Starts behind the start marker at column 40 and stops before the end marker, so that
        // neither counts as ink.
        row.Copy(Look(Wave), {45, y, 395, y + 1}, {});
        return InkBounds(row, White).Moved(45, 0);
    };
    Wave.AmpEnv = {.IsOn = true, .Attack = 0.2f, .Hold = 0.3f, .Decay = 0.2f};
    EXPECT_NEAR(inkOfRow(25).Left, 101, 2);
    EXPECT_NEAR(inkOfRow(25).Right, 261, 3);

    // Half the knob is a quarter of a second, or 50 pixels.
    Wave.AmpEnv = {true, asAttackDecaySustainRelease, 0.5f, 0, 0.5f, 0.4f, 0.5f};
    // The attack ends at column 90 and the decay at 140. On its way down to 0.4 the level passes
    // 0.7, row 30, halfway, at 115. The release takes the last 50 columns and passes 0.2, row 80,
    // at 375.
    EXPECT_NEAR(inkOfRow(30).Right, 116, 3);
    EXPECT_NEAR(inkOfRow(80).Right, 376, 3);

    Wave.AmpEnv.IsOn = false;
    Wave.PitchEnv = {.IsOn = true, .T1 = 0.25f, .L1 = -1, .T2 = 0.25f, .L2 = 1};
    EXPECT_NEAR(inkOfRow(25).Left, 115, 3);
    EXPECT_NEAR(inkOfRow(25).Right, 192, 4);
}

TEST_F(WaveDisplay, TheCopyPictureTakesThePlaceOfEverything)
{
    Show(std::vector<float>(4000, 0.5f));
    Wave.SetCopyBitmap(SolidImage(8, 8, clBlue));
    Wave.SetShowCopyBitmap(true);
    EXPECT_EQ(InkBounds(Look(Wave), White), (TRect{0, 0, 8, 8}));
}

} // namespace
} // namespace kestu::controls
