#pragma once

#include "shared/PadTypes.h"

#include <optional>
#include <string_view>

namespace kestu::engine {

/// The names under which kits and documents store the modes. They are compared exactly.
std::string_view LayerModeToText(shared::TLayerMode mode);
std::string_view PlayModeToText(shared::TPlayMode mode);
std::string_view VoiceModeToText(shared::TVoiceMode mode);
std::optional<shared::TLayerMode> LayerModeFromText(std::string_view text);
std::optional<shared::TPlayMode> PlayModeFromText(std::string_view text);
std::optional<shared::TVoiceMode> VoiceModeFromText(std::string_view text);

/// Kits and documents store 1 for aeAHDR and 2 for aeADSR.
int AmpEnvTypeToNumber(shared::TAmpEnvType type);
std::optional<shared::TAmpEnvType> AmpEnvTypeFromNumber(int number);

} // namespace kestu::engine
