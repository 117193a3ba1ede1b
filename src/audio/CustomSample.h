#pragma once

#include <string_view>

namespace kestu::audio {

enum TSampleDataFormat { dfFloat, dfInt };

struct TSampleProperties {
    bool IsValid = false;
    int ChannelCount = 0;
    int SampleFrames = 0;
    int SampleRate = 0;
    int SourceBitDepth = 0;
    /// Left and right; both point at the one channel of a mono sample.
    float* Ch1 = nullptr;
    float* Ch2 = nullptr;
    TSampleDataFormat SampleDataFormat = dfFloat;
};

/// A container of sample data that keeps a file's own rate and channel count.
class ISample {
public:
    virtual ~ISample() = default;

    /// Sizes the data of one or two channels. False, with nothing held, when memory runs out.
    virtual bool ReserveSampleMemory(int channelCount, int sampleFrames) = 0;
    [[nodiscard]] virtual bool LoadFromFile(std::string_view fileName) = 0;
    [[nodiscard]] virtual bool SaveToFile(std::string_view fileName) const = 0;
    virtual const TSampleProperties& Properties() const = 0;
};

/// Keeps the properties for a container that supplies the storage. One thread at a time.
class TCustomSample : public ISample {
public:
    TCustomSample() = default;
    TCustomSample(const TCustomSample&) = delete;
    TCustomSample& operator=(const TCustomSample&) = delete;

    /// Makes a valid, silent sample. Raises std::bad_alloc, leaving an empty sample, when memory runs out.
    virtual bool Init(int channels, int sampleFrames, int sampleRate, int sourceBitDepth) = 0;
    virtual void Clear() = 0;

    bool ReserveSampleMemory(int channelCount, int sampleFrames) final
    {
        return ReserveChannelMemory(channelCount, sampleFrames);
    }
    const TSampleProperties& Properties() const final { return fProperties; }

protected:
    virtual bool ReserveChannelMemory(int channelCount, int sampleFrames) = 0;

    TSampleProperties fProperties;
};

} // namespace kestu::audio
