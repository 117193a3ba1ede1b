/*
 * Feeds tables of edge cases to the functions that round, clamp, read and write numbers, and takes
 * a GUID through its text form. For text they cannot read, TryStrToSingle and TryStrToFloat return
 * an empty optional, whereas StrToInt and TGuidEx::FromString throw EConvertError.
 */
#include "platform/system/Numbers.h"
#include "platform/system/Errors.h"
#include "platform/system/Guid.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace kestu::platform {
namespace {

TEST(Numbers, RoundingGoesToEvenAndStaysWithinAnInt)
{
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. The last value is the double
    // just below 0.5: adding 0.5 and cutting off the fraction would make it 1, because the sum
    // itself rounds up to 1.0.
    const std::pair<double, int> cases[] = {{0.5, 0},        {1.5, 2},
                                            {2.5, 2},        {-0.5, 0},
                                            {-1.5, -2},      {2.5001, 3},
                                            {1e30, INT_MAX}, {-INFINITY, INT_MIN},
                                            {NAN, 0},        {0.49999999999999994, 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(Round(value), rounded) << value;
}

TEST(Numbers, AClampedValueIsNeverOutsideItsLimitsNorANumberThatIsNot)
{
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1, 1},    {1.5f, 1},     {-0.5f, 0},
                                             {NAN, 0},       {-NAN, 0}, {INFINITY, 1}, {-INFINITY, 0}};
    for (const auto& [value, clamped] : cases)
        EXPECT_EQ(ClampToUnit(value), clamped) << value;
    // -0.0f equals 0.0f in a comparison, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(ClampToUnit(-0.0f)));
    // Comparisons with NaN are false, so it has to be caught on purpose; it ends at the lower
    // limit.
    EXPECT_EQ(Clamp(NAN, -12, 12), -12);
    EXPECT_EQ(Clamp(20, -12, 12), 12);
}

TEST(Numbers, AnIntegerIsReadWholeOrNotAtAll)
{
    // Hex digits fill all 32 bits, which makes $FFFFFFFF -1.
    const std::pair<const char*, int> good[] = {{"12", 12},   {"  -7", -7},      {"+3", 3},
                                                {"$fF", 255}, {"$FFFFFFFF", -1}, {"-2147483648", INT_MIN}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToInt(text), value) << text;
    for (const char* text : {"", "-", "1.0", "12 ", "--1", "$", "2147483648", "99999999999999999999"})
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
}

TEST(Numbers, ARealNumberIsReadOnlyWhenItIsFinite)
{
    // The last text lies slightly above the largest float and must round to it, not count as out
    // of range.
    const std::pair<const char*, float> good[] = {
        {" 2.5 ", 2.5f}, {"-.5", -0.5f}, {"+1E3", 1000.0f}, {"9E-5", 9e-5f}, {"3.40282346638529E38", 3.40282347e38f}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToSingle(text), value) << text;
    for (const char* text : {"", "1,5", "nan", "INF", "1e39", "1e999", "+-1", "0x10"})
        EXPECT_EQ(TryStrToSingle(text), std::nullopt) << text;
    // The given separator replaces the point; it is not accepted beside it.
    EXPECT_EQ(TryStrToFloat("1,5", ','), 1.5);
    EXPECT_EQ(TryStrToFloat("1.5", ','), std::nullopt);
}

TEST(Numbers, RealNumbersAreWrittenInTheirShortestForm)
{
    const std::pair<double, const char*> cases[] = {{-0.0, "0"},    {100, "100"},   {0.0001, "0.0001"},
                                                    {9e-5, "9E-5"}, {1e15, "1E15"}, {-1.25e20, "-1.25E20"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value), text);
    EXPECT_EQ(FloatToStrFixed(0.123456, 4), "0.1235");
    // The value rounds to zero at four places, and the minus goes with it.
    EXPECT_EQ(FloatToStrFixed(-0.00001, 4), "0.0000");
}

TEST(Guid, GoesThroughItsTextForm)
{
    const TGuid guid = TGuidEx::FromString("{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(guid[10], 0xAA);
    EXPECT_EQ(TGuidEx::ToQuotedString(guid), "'{00112233-4455-6677-8899-AABBCCDDEEFF}'");
    EXPECT_THROW(TGuidEx::FromString("00112233-4455-6677-8899-AABBCCDDEEFF"), EConvertError);
    EXPECT_NE(TGuidEx::NewGuid(), TGuidEx::NewGuid());
}

} // namespace
} // namespace kestu::platform
