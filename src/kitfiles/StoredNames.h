#pragma once

#include "shared/PadTypes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace kestu::kitfiles {

/// The names under which kits store the values of an enumeration, in the order of their ordinals.
template <typename TEnum, std::size_t Count>
struct TStoredNames {
    std::array<std::string_view, Count> Names;

    /// Nothing for a value that has no name.
    constexpr std::optional<std::string_view> NameOf(int ordinal) const
    {
        if (ordinal < 0 || ordinal >= static_cast<int>(Count))
            return std::nullopt;
        return Names[static_cast<std::size_t>(ordinal)];
    }

    /// Letter case counts.
    constexpr std::optional<TEnum> ValueOf(std::string_view name) const
    {
        const auto found = std::find(Names.begin(), Names.end(), name);
        if (found == Names.end())
            return std::nullopt;
        return static_cast<TEnum>(found - Names.begin());
    }
};

inline constexpr TStoredNames<shared::TLayerMode, 7> LayerModeNames{
    {"Single", "RoundRobin", "Random", "Velocity", "LayerTight", "LayerLoose", "VelocityEx"}};
inline constexpr TStoredNames<shared::TPlayMode, 3> PlayModeNames{{"NoteOn", "OneShot", "Auto"}};
inline constexpr TStoredNames<shared::TVoiceMode, 2> VoiceModeNames{{"Mono", "Poly"}};

} // namespace kestu::kitfiles
