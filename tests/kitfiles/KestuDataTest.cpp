/*
 * Checks that pad and layer lookups answer null outside the 16 pads of 8 layers, and that a pad's
 * embedded-sample flag counts only while the pad itself is valid.
 */
#include "KitFilesFixture.h"

namespace kestu::kitfiles {
namespace {

using KitDescription = TKitFilesFixture;

TEST_F(KitDescription, AnswersOnlyForPadsThatExistAndAreValid)
{
    TKestuData data;
    EXPECT_EQ(data.GetPadData(16), nullptr);
    EXPECT_EQ(data.GetLayerData(-1, 0), nullptr);
    EXPECT_EQ(data.GetLayerData(0, 8), nullptr);
    EXPECT_EQ(data.GetLayerData(15, 7), &data.Pads.back().Layers.back());

    data.Pads[3].SampleDataEmbeded = true;
    EXPECT_FALSE(data.AreSamplesEmbedded());
    data.Pads[3].DataIsValid = true;
    EXPECT_TRUE(data.AreSamplesEmbedded());
    data.InvalidateAllData();
    EXPECT_EQ(CountValidPads(data), 0);
}

} // namespace
} // namespace kestu::kitfiles
