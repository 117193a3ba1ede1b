#pragma once

#include "host/Beat.h"
#include "host/SoundDevice.h"

#include <thread>

namespace kestu::host {

/// Keeps an instance processing in real time for as long as it lives, and plays the beat once at the start.
/// All output pairs are mixed into the one that is heard.
class TLivePlayer {
public:
    explicit TLivePlayer(TInstance& instance);

    /// False when there is no sound device; the instance then processes unheard.
    bool IsAudible() const { return fDevice != nullptr; }

private:
    void Fill(std::span<float> left, std::span<float> right);
    void RunSilently(const std::stop_token& stop);

    TInstance& fInstance;
    const TBeat fBeat;
    int fPosition = 0;
    std::unique_ptr<ISoundDevice> fDevice;
    std::jthread fSilentThread;
};

} // namespace kestu::host
