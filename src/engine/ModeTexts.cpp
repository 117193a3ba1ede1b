/*
 * Translates modes and the envelope type into the form in which they are stored, and back. Both
 * directions of a mode use the same table, where a text's position equals the enumerator's value,
 * so a name written by one function is found again by its counterpart. Text and numbers that match
 * nothing give nullopt, which leaves the fallback to the caller.
 */
#include "engine/ModeTexts.h"

#include <algorithm>
#include <array>

namespace kestu::engine {
using namespace shared;
namespace {

// In the order of the enumerations.
constexpr auto LayerModeTexts = std::to_array<std::string_view>(
    {"Single", "RoundRobin", "Random", "Velocity", "LayerTight", "LayerLoose", "VelocityEx"});
constexpr auto PlayModeTexts = std::to_array<std::string_view>({"NoteOn", "OneShot", "Auto", "Loop"});
constexpr auto VoiceModeTexts = std::to_array<std::string_view>({"Mono", "Poly"});

constexpr int AHDRNumber = 1;
constexpr int ADSRNumber = 2;

template <typename TMode, typename TTexts>
std::optional<TMode> ModeNamed(const TTexts& texts, std::string_view text)
{
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found == texts.end())
        return std::nullopt;
    // The position is the enumerator's value: "Random" stands at position 2 and gives the
    // TLayerMode of value 2.
    return static_cast<TMode>(found - texts.begin());
}

} // namespace

std::string_view LayerModeToText(TLayerMode mode)
{
    // at() throws std::out_of_range for a value beyond the table, so a new enumerator needs its
    // text there too.
    return LayerModeTexts.at(mode);
}

std::string_view PlayModeToText(TPlayMode mode)
{
    return PlayModeTexts.at(mode);
}

std::string_view VoiceModeToText(TVoiceMode mode)
{
    return VoiceModeTexts.at(mode);
}

std::optional<TLayerMode> LayerModeFromText(std::string_view text)
{
    return ModeNamed<TLayerMode>(LayerModeTexts, text);
}

std::optional<TPlayMode> PlayModeFromText(std::string_view text)
{
    return ModeNamed<TPlayMode>(PlayModeTexts, text);
}

std::optional<TVoiceMode> VoiceModeFromText(std::string_view text)
{
    return ModeNamed<TVoiceMode>(VoiceModeTexts, text);
}

int AmpEnvTypeToNumber(TAmpEnvType type)
{
    return type == aeAHDR ? AHDRNumber : ADSRNumber;
}

std::optional<TAmpEnvType> AmpEnvTypeFromNumber(int number)
{
    if (number != AHDRNumber && number != ADSRNumber)
        return std::nullopt;
    return number == AHDRNumber ? aeAHDR : aeADSR;
}

} // namespace kestu::engine
