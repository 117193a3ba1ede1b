#pragma once

#include <functional>
#include <memory>
#include <span>

namespace kestu::host {

/// Fills both channels of the next block, on the device's own thread.
using TFillBlock = std::function<void(std::span<float> left, std::span<float> right)>;

/// Plays until it is destroyed.
class ISoundDevice {
public:
    virtual ~ISoundDevice() = default;
};

/// Starts the system's default output; null when there is none. The device may choose another block size.
std::unique_ptr<ISoundDevice> StartSoundDevice(int sampleRate, int blockSize, const TFillBlock& fill);

} // namespace kestu::host
