#pragma once

#include <chrono>

namespace kestu::instrument {

/// Times the rendering of one block. Audio thread.
class TCpuMonitor {
public:
    /// In milliseconds.
    double ProcessReplacingTime = 0;
    /// In percent of the time for which the block sounds.
    double ProcessReplacingLoad = 0;

    void StartProcessReplacingTimer(double sampleFrames, double sampleRate)
    {
        fBlockTime = sampleFrames / sampleRate * 1000;
        fStart = std::chrono::steady_clock::now();
    }

    void StopProcessingReplacingTimer()
    {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - fStart;
        ProcessReplacingTime = elapsed.count();
        ProcessReplacingLoad = fBlockTime > 0 ? ProcessReplacingTime / fBlockTime * 100 : 0;
    }

private:
    double fBlockTime = 0;
    std::chrono::steady_clock::time_point fStart;
};

} // namespace kestu::instrument
