#pragma once

#include "platform/system/Bytes.h"
#include "platform/vst/AEffEditor.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstRecords.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace kestu::platform {

/// One dispatcher call. What the four arguments mean depends on the request.
struct TVstCall {
    TEffectRequest Request;
    std::int32_t Index = 0;
    std::intptr_t Value = 0;
    void* Ptr = nullptr;
    float Opt = 0;
};

/// The functions that a record's entries point to. Each finds its object with `AudioEffect::Of`.
struct TEffectEntries {
    TVstDispatcher Dispatcher;
    /// Serves both processing entries.
    TVstProcess Process;
    decltype(AEffect::SetParameter) SetParameter;
    decltype(AEffect::GetParameter) GetParameter;
};

/// The object behind an effect record of one program. It turns the host's basic requests into operations, and keeps
/// null pointers, indices out of range and senseless rates and sizes away from them.
class AudioEffect {
public:
    static constexpr float DefaultSampleRate = 44100;
    static constexpr int DefaultBlockSize = 1024;

    AudioEffect(TAudioMaster audioMaster, const TEffectEntries& entries);
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;
    virtual ~AudioEffect() = default;

    /// Ties the finished object to its record, and answers the record for the host.
    AEffect& Publish();
    /// Null when the record has no object.
    static AudioEffect* Of(const AEffect* record);

    virtual std::intptr_t Dispatcher(const TVstCall& call);
    /// Audio thread. Overwrites the outputs.
    virtual void ProcessReplacing(float** outputs, int frames) = 0;
    /// Any thread, with any index.
    virtual void SetParameter(int index, float value) = 0;
    virtual float GetParameter(int index) = 0;

    float SampleRate() const { return fSampleRate; }
    int BlockSize() const { return fBlockSize; }

protected:
    AEffect& Record() { return fRecord; }
    /// Unties the object from its record.
    void Withdraw() { fRecord.Object = nullptr; }

    /// A rate that no sound card has (hosts do say 0) counts as the default.
    virtual void SetSampleRate(float sampleRate);
    virtual void SetBlockSize(int blockSize);
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    virtual std::string GetProgramName() = 0;
    virtual std::string GetParameterName(int index) = 0;
    virtual std::string GetParameterLabel(int index) = 0;
    virtual std::string GetParameterDisplay(int index) = 0;

    /// The bytes must stay as they are until the host has copied them.
    virtual TByteSpan GetChunk() = 0;
    /// Answers whether the state was taken.
    [[nodiscard]] virtual bool SetChunk(TByteSpan chunk) = 0;

    /// Null while there is none.
    AEffEditor* Editor() const { return fEditor.get(); }
    void SetEditor(std::unique_ptr<AEffEditor> editor);

    std::intptr_t AskHost(THostRequest request, std::int32_t index = 0, std::intptr_t value = 0, void* ptr = nullptr,
                          float opt = 0);

    /// Answers 1 when the host gave a buffer, else 0.
    static std::intptr_t AnswerText(const TVstCall& call, std::string_view text, std::size_t bufferSize);
    static constexpr std::size_t ProgramNameSize = 24;

private:
    std::intptr_t DispatchParameterText(const TVstCall& call);
    std::intptr_t DispatchEditor(const TVstCall& call);
    std::intptr_t DispatchChunk(const TVstCall& call);

    AEffect fRecord;
    TAudioMaster fAudioMaster;
    std::unique_ptr<AEffEditor> fEditor;
    std::atomic<float> fSampleRate = DefaultSampleRate;
    std::atomic<int> fBlockSize = DefaultBlockSize;
};

} // namespace kestu::platform
