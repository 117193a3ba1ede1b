#pragma once

#include <vector>

namespace kestu::audio {

/// Empties a channel and gives its memory back, which clear() does not.
void ReleaseChannel(std::vector<float>& channel);

/// Replaces the channels by silent ones of exactly `frames` values: the left one for a channel count
/// of 1, both for 2, none for any other. False, with both empty, for a count of frames that no channel can have.
/// Raises std::bad_alloc, with both empty, when memory runs out: a load that cannot hold its samples must fail
/// whole, never lose one of them unnoticed.
bool ReserveChannels(int channelCount, int frames, std::vector<float>& left, std::vector<float>& right);

} // namespace kestu::audio
