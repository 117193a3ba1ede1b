/*
 * Serves byte ranges from memory or from a file, where one buffered window answers nearby requests
 * without another read.
 */
#include "audio/ByteSource.h"

#include <algorithm>

namespace kestu::audio {
namespace {

/// One read of this size serves all the fields of a usual header.
constexpr std::size_t SmallestFileRead = 4096;

platform::TByteSpan ClampedSubspan(platform::TByteSpan bytes, std::uint64_t position, std::size_t count)
{
    // Tested before the subspan, which must not start beyond the end.
    if (position >= bytes.size())
        return {};
    const auto rest = bytes.subspan(static_cast<std::size_t>(position));
    return rest.first(std::min(count, rest.size()));
}

} // namespace

platform::TByteSpan TMemoryByteSource::View(std::uint64_t position, std::size_t count)
{
    return ClampedSubspan(fBytes, position, count);
}

platform::TByteSpan TFileByteSource::View(std::uint64_t position, std::size_t count)
{
    // Capping at Size keeps a request past the end from reading again when the window already
    // reaches it.
    if (position < fWindowStart || std::min(position + count, Size()) > fWindowStart + fWindow.size()) {
        fWindow.resize(std::max(count, SmallestFileRead));
        // Shrinks the window to what was really read.
        fWindow.resize(fFile.Read(position, fWindow));
        fWindowStart = position;
    }
    return ClampedSubspan(fWindow, position - fWindowStart, count);
}

} // namespace kestu::audio
