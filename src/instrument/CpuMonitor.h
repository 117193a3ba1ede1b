#pragma once

#include <chrono>

namespace kestu::instrument {

/// Times the rendering of one block. Audio thread.
class TCpuMonitor {
public:
    using TMilliseconds = std::chrono::duration<double, std::milli>;

    TMilliseconds ProcessReplacingTime{0};
    /// In percent of the time for which the block sounds.
    double ProcessReplacingLoad = 0;

    void StartProcessReplacingTimer(double sampleFrames, double sampleRate)
    {
        fBlockTime = std::chrono::duration<double>(sampleFrames / sampleRate);
        fStart = std::chrono::steady_clock::now();
    }

    void StopProcessingReplacingTimer()
    {
        ProcessReplacingTime = std::chrono::steady_clock::now() - fStart;
        ProcessReplacingLoad = fBlockTime > TMilliseconds::zero() ? ProcessReplacingTime / fBlockTime * 100 : 0;
    }

private:
    TMilliseconds fBlockTime{0};
    std::chrono::steady_clock::time_point fStart;
};

} // namespace kestu::instrument
