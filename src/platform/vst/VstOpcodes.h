#pragma once

#include <cstdint>

namespace kestu::platform {

inline constexpr std::int32_t VstInterfaceVersion = 2400;

/// What a host asks of an effect through the record's dispatcher. An effect answers 0 to any other number.
enum class TEffectRequest : std::int32_t {
    Open = 0,
    Close = 1,
    SetProgram = 2,
    GetProgram = 3,
    SetProgramName = 4,
    GetProgramName = 5,
    GetParameterLabel = 6,
    GetParameterDisplay = 7,
    GetParameterName = 8,
    SetSampleRate = 10,
    SetBlockSize = 11,
    SwitchOn = 12, ///< A value of 0 suspends, any other resumes.
    EditorGetRect = 13,
    EditorOpen = 14,
    EditorClose = 15,
    EditorIdle = 19,
    Identify = 22,
    GetChunk = 23,
    SetChunk = 24,
    ProcessEvents = 25,
    CanBeAutomated = 26,
    GetProgramNameIndexed = 29,
    GetOutputProperties = 34,
    GetPlugCategory = 35,
    SetBlockSizeAndSampleRate = 43,
    GetEffectName = 45,
    GetVendorString = 47,
    GetProductString = 48,
    CanDo = 51,
    GetVstVersion = 58,
    EditorKeyDown = 59,
    EditorKeyUp = 60,
    GetMidiKeyName = 66,
};

/// What an effect asks of its host through the host's callback.
enum class THostRequest : std::int32_t {
    Automate = 0,
    GetVstVersion = 1,
    WantEvents = 6,
    GetTimeInfo = 7,
    ProcessEvents = 8,
    IOChanged = 13,
    SizeWindow = 15,
    GetSampleRate = 16,
    GetBlockSize = 17,
    GetVendorString = 32,
    GetProductString = 33,
    GetVendorVersion = 34,
    VendorSpecific = 35,
    CanDo = 37,
    UpdateDisplay = 42,
    BeginEdit = 43,
    EndEdit = 44,
};

} // namespace kestu::platform
