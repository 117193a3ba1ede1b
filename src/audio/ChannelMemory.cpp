#include "audio/ChannelMemory.h"

#include <new>

namespace kestu::audio {

void ReleaseChannel(std::vector<float>& channel)
{
    channel = std::vector<float>();
}

bool ReserveChannels(int channelCount, int frames, std::vector<float>& left, std::vector<float>& right)
{
    ReleaseChannel(left);
    ReleaseChannel(right);
    const auto size = static_cast<std::size_t>(frames);
    if (frames < 0 || size > left.max_size())
        return false;
    try {
        if (channelCount == 1 || channelCount == 2)
            left.resize(size);
        if (channelCount == 2)
            right.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseChannel(left);
        throw;
    }
}

bool ReserveChannels(TSpareChannels& spare, int channelCount, int frames, std::vector<float>& left,
                     std::vector<float>& right)
{
    const auto size = static_cast<std::size_t>(frames);
    if (frames < 0 || size > left.max_size() || (channelCount != 1 && channelCount != 2))
        return ReserveChannels(channelCount, frames, left, right);
    left.swap(spare.Left);
    if (channelCount == 2)
        right.swap(spare.Right);
    try {
        left.resize(size);
        if (channelCount == 2)
            right.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseChannel(left);
        ReleaseChannel(right);
        throw;
    }
}

void KeepAsSpare(TSpareChannels& spare, std::vector<float>& left, std::vector<float>& right)
{
    if (left.capacity() > spare.Left.capacity())
        spare.Left.swap(left);
    if (right.capacity() > spare.Right.capacity())
        spare.Right.swap(right);
}

} // namespace kestu::audio
