#pragma once

#include "shared/PadTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kestu::audio {
class TAbSampleClass;
}

namespace kestu::kitfiles {

/// A marker that stands for the sample's first frame as `LoopStart` and for its
/// last as `LoopEnd`.
inline constexpr int UnsetMarker = -1;

/// The stored numbers of the two kinds of amplitude envelope.
inline constexpr int StoredAHDR = 1;
inline constexpr int StoredADSR = 2;

/// What `IsNormalised` starts as: the user's option at this moment.
bool NormaliseByDefault();

/// One sample layer as a kit describes it.
struct TLayerRecord {
    bool DataIsValid = false;
    float VelocityMin = 0.0f;
    float VelocityMax = 1.0f;
    /// The sound itself: embedded in the kit, or lent by the engine for writing.
    std::shared_ptr<audio::TAbSampleClass> SampleClass;
    /// The path as the kit names it, which may be relative, foreign or start with
    /// "{DrumKit}".
    std::string SampleFile;
    std::string SampleFileAbsolutePath;
    std::string SampleFileProjectRelativePath;
    /// The engine could not find the sample when the layer was read, and keeps the layer as it was: its file is
    /// neither copied nor required until it returns.
    bool SampleIsMissing = false;
    int LoopStart = UnsetMarker;
    int LoopEnd = UnsetMarker;
    bool AmpEnvIsOn = false;
    int AmpEnvType = StoredADSR;
    float AmpAttack = 0.0f;
    float AmpHold = 1.0f;
    float AmpDecay = 0.01f;
    float AmpSustain = 1.0f;
    float AmpRelease = 0.01f;
    bool PitchEnvIsOn = false;
    float P1 = 1.0f;
    float P2 = -0.5f;
    float T1 = 0.3f;
    float T2 = 0.2f;
    float Pitch = 0.0f;
    float Volume = 1.0f;
    float Balance = 0.5f;
    float SampleOffset = 0.0f;
    bool SampleReverse = false;
    bool PhaseFlip = false;
    bool IsNormalised = NormaliseByDefault();
};

/// One pad as a kit or a cell describes it. Modes and the effect go by their
/// stored names.
struct TPadData {
    std::array<TLayerRecord, shared::MaxLayers> Layers;
    bool DataIsValid = false;
    std::string FxModuleFxType = "none";
    float FxModuleParOne = 0.0f;
    float FxModuleParTwo = 0.0f;
    std::string LayerMode = "LayerTight";
    int LayerIndex = 0;
    /// The layers' sounds are in their `SampleClass`, not in files.
    bool SampleDataEmbeded = false;
    int ChokeGroup = 0;
    int Cut = 0;
    int CutBy = 0;
    bool IsMute = false;
    bool IsSolo = false;
    int CurOutput = 0;
    std::string PadName;
    bool CustomName = false;
    std::string ReleaseMode;
    std::string PlayMode = "OneShot";
    std::string VoiceMode = "Poly";
    int PadLink = -1;
    bool IsLocked = false;
    float VelToAmp = 1.0f;
    float VelToFxParOne = 0.0f;
    float VelToFxParTwo = 0.0f;
    float HumaniseVelocityAmount = 0.0f;
    float HumanisePitchAmount = 0.0f;
    float HumaniseTimeAmount = 0.0f;
    float Volume = 1.0f;
    float Pitch = 0.0f;
    float Balance = 0.5f;
};

struct TDrumKitInfo {
    bool DataIsValid = false;
    std::string FileName;
    std::string KitName;
    bool Loaded = false;
};

/// The notes that each pad answers.
struct TTriggerMap {
    using TBytePerPad = std::array<std::uint8_t, shared::PadCount>;

    bool DataIsValid = false;
    /// The bare name of a file in the trigger-map folder.
    std::string TriggerMapFile;
    /// 0..15, or 127 for any channel.
    TBytePerPad Channel{};
    TBytePerPad LowNote{};
    TBytePerPad HighNote{};
    TBytePerPad RootNote{};
};

/// Settings of the whole instrument.
struct TProjectData {
    bool DataIsValid = false;
    bool PitchMode = false;
    int NumOutputs = 2;
    bool EmbedSamplesInProjectFile = false;
    bool MidiThru = false;
    bool BrowserIsOpen = false;
    /// 0 ignore, 1 six semitones, 2 twelve semitones.
    int PitchBendLink = 0;
    /// 0 ignore, 1 volume.
    int ModWheelLink = 0;
};

/// One drum kit in memory: what the readers fill, the engine applies and the
/// writers store. A part that is not marked valid leaves the engine's state
/// alone. Used by one thread at a time.
class TKestuData {
public:
    std::string DataVersion = "1";
    TDrumKitInfo DrumKitInfo;
    std::array<TPadData, shared::PadCount> Pads;
    TTriggerMap TriggerMap;
    TProjectData ProjectData;

    /// Marks every part invalid and gives pads, layers and kit information their
    /// defaults.
    void InvalidateAllData();

    /// Null for an index out of range.
    TPadData* GetPadData(int index);
    TLayerRecord* GetLayerData(int padIndex, int layerIndex);

    bool AreSamplesEmbedded() const;
};

int CountValidLayers(const TPadData& pad);

/// The information of a kit that was loaded from `fileName` and is named after
/// it.
TDrumKitInfo KitInfoForFile(const std::string& fileName);

} // namespace kestu::kitfiles
