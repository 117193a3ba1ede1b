#pragma once

#include <vector>

namespace kestu::audio {

/// Empties a channel and gives its memory back, which clear() does not.
void ReleaseChannel(std::vector<float>& channel);

/// Replaces the channels by silent ones of exactly `frames` values: the left one for a channel count
/// of 1, both for 2, none for any other. False, with both empty, when they cannot be held.
bool ReserveChannels(int channelCount, int frames, std::vector<float>& left, std::vector<float>& right);

} // namespace kestu::audio
