/*
 * Sizes the sample buffers of one or two channels and recycles their memory through a spare pair.
 * KeepAsSpare puts large buffers aside, and the overload with a spare takes them back before it
 * resizes.
 */
#include "audio/ChannelMemory.h"

#include <new>

namespace kestu::audio {

void ReleaseChannel(std::vector<float>& channel)
{
    // Assigning a new vector gives the memory back, whereas clear() would keep the capacity.
    channel = std::vector<float>();
}

namespace {

/// Gives the channels that the count asks for `size` frames each. When memory runs out, both are released.
void ResizeChannels(int channelCount, std::size_t size, std::vector<float>& left, std::vector<float>& right)
{
    try {
        if (channelCount == 1 || channelCount == 2)
            left.resize(size);
        if (channelCount == 2)
            right.resize(size);
    } catch (const std::bad_alloc&) {
        // Left may already have grown when right fails, so both are dropped.
        ReleaseChannel(left);
        ReleaseChannel(right);
        throw;
    }
}

} // namespace

bool ReserveChannels(int channelCount, int frames, std::vector<float>& left, std::vector<float>& right)
{
    ReleaseChannel(left);
    ReleaseChannel(right);
    const auto size = static_cast<std::size_t>(frames);
    // A negative count is refused here, as it would turn into a huge size.
    if (frames < 0 || size > left.max_size())
        return false;
    ResizeChannels(channelCount, size, left, right);
    return true;
}

bool ReserveChannels(TSpareChannels& spare, int channelCount, int frames, std::vector<float>& left,
                     std::vector<float>& right)
{
    const auto size = static_cast<std::size_t>(frames);
    // Unusual requests go to the plain overload and leave the spare untouched.
    if (frames < 0 || size > left.max_size() || (channelCount != 1 && channelCount != 2))
        return ReserveChannels(channelCount, frames, left, right);
    // Resizing within the swapped-in capacity allocates nothing. Old values may remain in the
    // buffer, so the caller must overwrite them.
    left.swap(spare.Left);
    if (channelCount == 2)
        right.swap(spare.Right);
    ResizeChannels(channelCount, size, left, right);
    return true;
}

void KeepAsSpare(TSpareChannels& spare, std::vector<float>& left, std::vector<float>& right)
{
    // Swaps only for a larger buffer, so the spare never shrinks here and its former memory goes
    // to the caller.
    if (left.capacity() > spare.Left.capacity())
        spare.Left.swap(left);
    if (right.capacity() > spare.Right.capacity())
        spare.Right.swap(right);
}

} // namespace kestu::audio
