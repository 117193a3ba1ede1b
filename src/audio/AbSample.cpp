/*
 * Copies a sample into a plain TAbSample record and back. On the way out the record gets buffers
 * of its own from AllocateSampleBuffers; on the way in the sample is cleared, sized by Init,
 * filled, and passed to FinishLoading, which may still convert or reject it.
 */
#include "audio/AbSample.h"

#include "audio/AbSampleClass.h"
#include "audio/FrameDecoder.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

namespace kestu::audio {

void AllocateSampleBuffers(TAbSample& record)
{
    record.Buffers.clear();
    record.PBuff = {};
    if (record.Channels != 1 && record.Channels != 2)
        return;
    record.Buffers.resize(static_cast<std::size_t>(record.Channels));
    for (auto& buffer : record.Buffers)
        buffer.resize(static_cast<std::size_t>(std::max(record.Length, 0)));
    // With a single buffer, front and back are the same one, so both pointers of a mono record
    // lead to it.
    record.PBuff = {record.Buffers.front().data(), record.Buffers.back().data()};
}

void TAbSampleClass::CopyToSampleRecord(TAbSample& record) const
{
    if (!fIsValid) {
        record = {};
        return;
    }
    record.Loaded = true;
    record.Length = fSampleFrames;
    record.Channels = fChannelCount;
    record.Samplerate = platform::Round(fProjectSampleRate);
    record.FileName = platform::TruncateUtf8(Filename(), TAbSample::MaxFileNameLength);
    record.Name = platform::TruncateUtf8(SampleName(), TAbSample::MaxNameLength);
    record.LoopStart = LoopStart();
    record.LoopEnd = LoopEnd();
    AllocateSampleBuffers(record);
    for (std::size_t channel = 0; channel < record.Buffers.size(); ++channel)
        std::copy_n((channel == 0 ? fLeftBuffer : fRightBuffer).begin(), fSampleFrames, record.PBuff[channel]);
}

void TAbSampleClass::CopyFromSampleRecord(const TAbSample& record)
{
    Clear();
    // Clear has already run, so a record that is not loaded, or that Init refuses, leaves the
    // sample invalid.
    if (!record.Loaded || !Init(record.Channels, record.Length, record.Samplerate, platform::Round(fBitDepth)))
        return;
    SetFilename(record.FileName);
    SetSampleName(platform::ExtractFileName(record.FileName));
    const auto copy = [](const float* from, std::vector<float>& to) {
        // The count comes from the target, which Init has sized, so the record's pointer must lead
        // to at least that many values.
        std::transform(from, from + to.size(), to.begin(), FiniteOrZero);
    };
    copy(record.PBuff[0], fLeftBuffer);
    copy(record.PBuff[1], fRightBuffer);
    if (FinishLoading(HasUsableChannelCount())) {
        fLoopStart = record.LoopStart;
        fLoopEnd = record.LoopEnd;
    }
}

} // namespace kestu::audio
