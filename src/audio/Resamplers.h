#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace kestu::audio {

enum TResampleMethod { Linear, WindowedSinc };

/// The longest result of a rate conversion: as many stereo float frames as a saved project can
/// embed, which is about 100 minutes.
inline constexpr int MaxConvertedFrames = std::numeric_limits<std::int32_t>::max() / (2 * sizeof(float));

/// The length of `frames` frames at another rate: at least one frame unless there were none, and
/// nothing when it would exceed MaxConvertedFrames. Both rates must be above 0.
std::optional<int> ConvertedFrameCount(int frames, double sourceRate, double destRate);

/// Stretches one channel to the length of `dest` by linear interpolation, mapping the first and
/// the last frames onto each other.
class TLinearResampler {
public:
    static void Resample(std::span<const float> source, std::span<float> dest);
};

/// Stretches one channel to the length of `dest` through a linear-phase low-pass at the lower of the two rates: flat
/// within 0.01 dB to 94 % of its Nyquist frequency, half power at 97 %, and images and aliases more than 140 dB down.
/// It has no delay: frame i of `dest` lies at i * source.size() / dest.size(), and the source is silent beyond its
/// ends. Any thread may convert; the filters are made on first use and shared.
class Tr8bResampler {
public:
    static void Resample(std::span<const float> source, std::span<float> dest);
};

/// Stretches one channel to the length of `dest` with the converter that the method names.
void Resample(TResampleMethod method, std::span<const float> source, std::span<float> dest);

} // namespace kestu::audio
