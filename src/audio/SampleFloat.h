#pragma once

#include "audio/CustomSample.h"

#include <span>
#include <vector>

namespace kestu::audio {

/// A sample of one or two float channels, exactly as its file holds them.
class TSampleFloat final : public TCustomSample {
public:
    bool Init(int channels, int sampleFrames, int sampleRate, int sourceBitDepth) override;
    void Clear() override;

    /// Throws what the readers throw. Any failure leaves the sample empty and invalid.
    [[nodiscard]] bool LoadFromFile(std::string_view fileName) override;
    /// Writes a 16-bit WAV file at 44100 Hz. Answers and throws as SaveAudioFile does.
    [[nodiscard]] bool SaveToFile(std::string_view fileName) const override;

    std::span<const float> Ch1() const { return fCh1; }
    /// Empty for a mono sample.
    std::span<const float> Ch2() const { return fCh2; }

private:
    bool ReserveChannelMemory(int channelCount, int sampleFrames) override;

    std::vector<float> fCh1;
    std::vector<float> fCh2;
};

} // namespace kestu::audio
