#pragma once

#include "kitfiles/KestuData.h"

#include <string>
#include <string_view>
#include <variant>

/// The fields of pads and layers that both kit file forms store, and the name under which each form stores them.
namespace kestu::kitfiles {

/// One field of a record. A form that keeps the field elsewhere, or not at all, has no name for it in the row.
template <typename TRecord>
struct TKitField {
    /// The attribute in the XML form.
    std::string_view XmlName;
    /// The key in the container form, after the record's prefix.
    std::string_view ContainerName;
    std::variant<bool TRecord::*, int TRecord::*, float TRecord::*, std::string TRecord::*> Member;
};

/// In the order in which the XML form writes them. The container form holds the layer mode's ordinal, which it reads
/// apart from this table.
inline constexpr TKitField<TPadData> PadFields[] = {
    {"PadName", "PadName", &TPadData::PadName},
    {"FxType", "FxModuleFxType", &TPadData::FxModuleFxType},
    {"FxParOne", "FxParOne", &TPadData::FxModuleParOne},
    {"FxParTwo", "FxParTwo", &TPadData::FxModuleParTwo},
    {"LayerMode", "", &TPadData::LayerMode},
    {"", "LayersSelectedSample",
     &TPadData::LayerIndex}, // The older name of the next key: read first, so that the newer wins.
    {"LayerIndex", "LayersLayerIndex", &TPadData::LayerIndex},
    {"", "LayersSampleDataEmbeded", &TPadData::SampleDataEmbeded},
    {"IsMute", "IsMute", &TPadData::IsMute},
    {"IsSolo", "IsSolo", &TPadData::IsSolo},
    {"CurOutput", "CurOutput", &TPadData::CurOutput},
    {"CustomName", "CustomName", &TPadData::CustomName},
    {"VelToAmp", "VelToAmp", &TPadData::VelToAmp},
    {"VelToFxParOne", "VelToFxParOne", &TPadData::VelToFxParOne},
    {"VelToFxParTwo", "VelToFxParTwo", &TPadData::VelToFxParTwo},
    {"Volume", "Volume", &TPadData::Volume},
    {"Pitch", "Pitch", &TPadData::Pitch},
    {"Balance", "Balance", &TPadData::Balance},
    {"HumaniseVelocityAmount", "HumaniseVelocityAmount", &TPadData::HumaniseVelocityAmount},
    {"HumanisePitchAmount", "HumanisePitchAmount", &TPadData::HumanisePitchAmount},
    {"HumaniseTimeAmount", "HumaniseTimeAmount", &TPadData::HumaniseTimeAmount},
    {"ChokeGroup", "ChokeGroup", &TPadData::ChokeGroup},
    {"Cut", "Cut", &TPadData::Cut},
    {"CutBy", "CutBy", &TPadData::CutBy},
    {"", "ReleaseMode", &TPadData::ReleaseMode},
    {"PadLink", "PadLink", &TPadData::PadLink},
    {"PlayMode", "PlayMode", &TPadData::PlayMode},
    {"VoiceMode", "VoiceMode", &TPadData::VoiceMode},
};

/// In the order in which the XML form writes them, after the sample's paths. The container form keeps the velocity
/// range and the loop points beside the layer's settings, under keys of their own.
inline constexpr TKitField<TLayerRecord> LayerFields[] = {
    {"VelocityMin", "", &TLayerRecord::VelocityMin},
    {"VelocityMax", "", &TLayerRecord::VelocityMax},
    {"LoopStart", "", &TLayerRecord::LoopStart},
    {"LoopEnd", "", &TLayerRecord::LoopEnd},
    {"AmpAttack", "AmpAttack", &TLayerRecord::AmpAttack},
    {"AmpHold", "AmpHold", &TLayerRecord::AmpHold},
    {"AmpDecay", "AmpDecay", &TLayerRecord::AmpDecay},
    {"AmpSustain", "AmpSustain", &TLayerRecord::AmpSustain},
    {"AmpRelease", "AmpRelease", &TLayerRecord::AmpRelease},
    {"AmpEnvIsOn", "AmpEnvIsOn", &TLayerRecord::AmpEnvIsOn},
    {"AmpEnvType", "AmpEnvType", &TLayerRecord::AmpEnvType},
    {"PitchEnvIsOn", "PitchEnvIsOn", &TLayerRecord::PitchEnvIsOn},
    {"PitchEnvP1", "P1", &TLayerRecord::P1},
    {"PitchEnvP2", "P2", &TLayerRecord::P2},
    {"PitchEnvT1", "T1", &TLayerRecord::T1},
    {"PitchEnvT2", "T2", &TLayerRecord::T2},
    {"Pitch", "Pitch", &TLayerRecord::Pitch},
    {"Volume", "Volume", &TLayerRecord::Volume},
    {"Balance", "Balance", &TLayerRecord::Balance},
    {"SampleOffset", "SampleOffset", &TLayerRecord::SampleOffset},
    {"SampleReverse", "SampleReverse", &TLayerRecord::SampleReverse},
    {"PhaseFlip", "PhaseFlip", &TLayerRecord::PhaseFlip},
    {"Normalise", "IsNormalised", &TLayerRecord::IsNormalised},
};

} // namespace kestu::kitfiles
