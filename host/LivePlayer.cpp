/*
 * Keeps an instance processing, driven by the sound device or, failing that, by a thread that
 * keeps time by sleeping. Both call Fill, which renders the next block of the beat and mixes it to
 * stereo. The position belongs to whichever of the two is running, so it needs no lock.
 */
#include "host/LivePlayer.h"

#include "platform/system/Numbers.h"

#include <algorithm>

namespace kestu::host {

TLivePlayer::TLivePlayer(TInstance& instance) : fInstance(instance), fBeat(MakeBeat(instance.Profile().SampleRate))
{
    fDevice = StartSoundDevice(platform::Round(instance.Profile().SampleRate), instance.Profile().BlockSize,
                               [this](std::span<float> left, std::span<float> right) { Fill(left, right); });
    // As the last member, the thread is stopped and joined before anything it uses is destroyed.
    if (!fDevice)
        fSilentThread = std::jthread([this](const std::stop_token& stop) { RunSilently(stop); });
}

void TLivePlayer::Fill(std::span<float> left, std::span<float> right)
{
    const int frames = static_cast<int>(left.size());
    const int channels = fInstance.Effect().NumOutputs;
    fInstance.ProcessBlock(frames, MessagesInBlock(fBeat.Messages, fPosition, frames), fPosition);
    // Stopping at the end, which lies after the last message, keeps the beat from repeating while
    // processing goes on.
    fPosition = std::min(fPosition + frames, fBeat.Frames);

    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    for (int channel = 0; channel < channels; ++channel) {
        // Even channels go left and odd ones right, each added to what is there.
        const std::span<float> side = channel % 2 == 0 ? left : right;
        std::transform(side.begin(), side.end(), fInstance.Outputs()[channel].begin(), side.begin(), std::plus());
    }
}

void TLivePlayer::RunSilently(const std::stop_token& stop)
{
    const THostProfile& profile = fInstance.Profile();
    std::vector<float> left(profile.BlockSize);
    std::vector<float> right(profile.BlockSize);
    while (!stop.stop_requested()) {
        Fill(left, right);
        std::this_thread::sleep_for(std::chrono::duration<float>(static_cast<float>(left.size()) / profile.SampleRate));
    }
}

} // namespace kestu::host
