/*
 * Turns the host's numbered requests into calls of virtual operations. Dispatcher answers the
 * simple ones itself and leaves parameter texts, state chunks and editor calls to three helpers.
 * The record holds the entry functions from construction on, but leads back to its object only
 * between Publish and Withdraw, and Of makes that step. Rates and block sizes pass through setters
 * that replace or limit unusable values before storing them.
 */
#include "platform/vst/AudioEffect.h"

#include "platform/vst/VstText.h"

#include <algorithm>

namespace kestu::platform {

namespace {

constexpr float LowestSampleRate = 1000;
constexpr float HighestSampleRate = 1536000;
/// Longer blocks are rendered all the same, in pieces.
constexpr int LargestBlockSize = 1 << 16;

/// The interface promises 8 bytes for a parameter's name, but every host allows for more, and 7 characters say little.
constexpr std::size_t ParameterNameSize = 21;
constexpr std::size_t ParameterTextSize = 8;

} // namespace

AudioEffect::AudioEffect(TAudioMaster audioMaster, const TEffectEntries& entries) : fAudioMaster(audioMaster)
{
    fRecord.Dispatcher = entries.Dispatcher;
    fRecord.Process = entries.Process;
    fRecord.ProcessReplacing = entries.Process;
    fRecord.SetParameter = entries.SetParameter;
    fRecord.GetParameter = entries.GetParameter;
    fRecord.NumPrograms = 1;
}

AEffect& AudioEffect::Publish()
{
    // Not done in the constructor, because a call arriving while derived parts are still unbuilt
    // could reach pure virtual functions.
    fRecord.Object = this;
    return fRecord;
}

AudioEffect* AudioEffect::Of(const AEffect* record)
{
    // Publish stores an AudioEffect pointer, so the cast must name this same class and not a
    // derived one. The answer is also null before Publish and after Withdraw.
    return record ? static_cast<AudioEffect*>(record->Object) : nullptr;
}

std::intptr_t AudioEffect::Dispatcher(const TVstCall& call)
{
    switch (call.Request) {
    // With a single program, 0 is the right number for GetProgram, and the two setters have
    // nothing to change.
    case TEffectRequest::SetProgram:
    case TEffectRequest::GetProgram:
    case TEffectRequest::SetProgramName: return 0;
    case TEffectRequest::GetProgramName: return AnswerText(call, GetProgramName(), ProgramNameSize);
    case TEffectRequest::GetParameterName:
    case TEffectRequest::GetParameterLabel:
    case TEffectRequest::GetParameterDisplay: return DispatchParameterText(call);
    case TEffectRequest::SetSampleRate: SetSampleRate(call.Opt); return 0;
    case TEffectRequest::SetBlockSize: SetBlockSize(static_cast<int>(call.Value)); return 0;
    case TEffectRequest::SwitchOn: call.Value != 0 ? Resume() : Suspend(); return 0;
    case TEffectRequest::Identify: return FourCharacterCode("NvEf");
    case TEffectRequest::GetChunk:
    case TEffectRequest::SetChunk: return DispatchChunk(call);
    // DispatchEditor relies on this test and uses fEditor without another one. Requests that
    // neither switch knows, such as Open, get 0.
    default: return fEditor ? DispatchEditor(call) : 0;
    }
}

std::intptr_t AudioEffect::DispatchParameterText(const TVstCall& call)
{
    // NumParams starts at 0, so no parameter has a text until the record's count is set.
    if (call.Index < 0 || call.Index >= fRecord.NumParams)
        return 0;
    if (call.Request == TEffectRequest::GetParameterName)
        return AnswerText(call, GetParameterName(call.Index), ParameterNameSize);
    if (call.Request == TEffectRequest::GetParameterLabel)
        return AnswerText(call, GetParameterLabel(call.Index), ParameterTextSize);
    return AnswerText(call, GetParameterDisplay(call.Index), ParameterTextSize);
}

std::intptr_t AudioEffect::DispatchEditor(const TVstCall& call)
{
    // The character comes in Index, the virtual key in Value and the modifiers in Opt. Converting
    // a float that does not fit the integer type is undefined, hence the range test; a NaN fails
    // it too and gives 0.
    const auto key = [&] {
        return VstKeyCode{call.Index, static_cast<std::uint8_t>(call.Value),
                          static_cast<std::uint8_t>(call.Opt >= 0 && call.Opt < 256 ? call.Opt : 0)};
    };
    switch (call.Request) {
    // Ptr is the place where the host wants the rectangle's address, not a rectangle to fill.
    case TEffectRequest::EditorGetRect:
        if (!call.Ptr)
            return 0;
        *static_cast<ERect**>(call.Ptr) = &fEditor->GetRect();
        return 1;
    case TEffectRequest::EditorOpen: return fEditor->Open(call.Ptr);
    case TEffectRequest::EditorClose: fEditor->Close(); return 0;
    case TEffectRequest::EditorIdle: fEditor->Idle(); return 0;
    case TEffectRequest::EditorKeyDown: return fEditor->OnKeyDown(key());
    case TEffectRequest::EditorKeyUp: return fEditor->OnKeyUp(key());
    default: return 0;
    }
}

std::intptr_t AudioEffect::DispatchChunk(const TVstCall& call)
{
    if (!call.Ptr)
        return 0;
    // For GetChunk, Ptr receives the address of the bytes and the return value is their count; for
    // SetChunk, Ptr is the bytes and Value their count.
    if (call.Request == TEffectRequest::GetChunk) {
        const TByteSpan chunk = GetChunk();
        *static_cast<const void**>(call.Ptr) = chunk.data();
        return static_cast<std::intptr_t>(chunk.size());
    }
    // Must come before the cast below, which would turn -1 into an enormous size.
    if (call.Value <= 0)
        return 0;
    const TByteSpan chunk(static_cast<TByteSpan::pointer>(call.Ptr), static_cast<std::size_t>(call.Value));
    // Value is above 0 here, so a state that was taken cannot be mistaken for the 0 of a refusal.
    return SetChunk(chunk) ? call.Value : 0;
}

void AudioEffect::SetSampleRate(float sampleRate)
{
    // A rate outside the limits is replaced, not clamped: 500 gives 44100. A NaN fails both
    // comparisons and gives the default too.
    fSampleRate = sampleRate >= LowestSampleRate && sampleRate <= HighestSampleRate ? sampleRate : DefaultSampleRate;
}

void AudioEffect::SetBlockSize(int blockSize)
{
    // Sizes too large are clamped, so 100000 gives 65536, while 0 and negative sizes give 1024.
    fBlockSize = blockSize > 0 ? std::min(blockSize, LargestBlockSize) : DefaultBlockSize;
}

void AudioEffect::SetEditor(std::unique_ptr<AEffEditor> editor)
{
    fEditor = std::move(editor);
    // Keeps the flag that the host reads in step with the pointer; passing null clears it and
    // destroys the previous editor.
    fRecord.Flags = fEditor ? fRecord.Flags | efHasEditor : fRecord.Flags & ~efHasEditor;
}

std::intptr_t AudioEffect::AskHost(THostRequest request, std::int32_t index, std::intptr_t value, void* ptr, float opt)
{
    return fAudioMaster(&fRecord, static_cast<std::int32_t>(request), index, value, ptr, opt);
}

std::intptr_t AudioEffect::AnswerText(const TVstCall& call, std::string_view text, std::size_t bufferSize)
{
    if (!call.Ptr)
        return 0;
    WriteVstText(text, {static_cast<char*>(call.Ptr), bufferSize});
    return 1;
}

} // namespace kestu::platform
