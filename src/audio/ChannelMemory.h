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

/// Channel memory that one thread keeps from one read to the next: a sample that is decoded at its file's rate and
/// then converted leaves its decoded channels here, and the next read decodes into them rather than into fresh memory.
struct TSpareChannels {
    std::vector<float> Left;
    std::vector<float> Right;
};

/// As ReserveChannels, but the channels are made of the memory in `spare` (which keeps what is not used) and hold
/// whatever it held: every value must be written. `left` and `right` must be empty.
bool ReserveChannels(TSpareChannels& spare, int channelCount, int frames, std::vector<float>& left,
                     std::vector<float>& right);

/// Keeps the larger memory of each channel in `spare`.
void KeepAsSpare(TSpareChannels& spare, std::vector<float>& left, std::vector<float>& right);

} // namespace kestu::audio
