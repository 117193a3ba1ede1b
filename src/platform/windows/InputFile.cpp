/*
 * Reads pieces of a disk file by absolute position, so reads do not depend on where an earlier one
 * ended. The size is taken once, on opening, and reads that start at or beyond it return 0.
 */
#include "platform/system/InputFile.h"

#include "platform/windows/Win32.h"

#include <algorithm>

namespace kestu::platform {

TInputFile::TInputFile(std::string_view path)
{
    // Sharing for reading only keeps others from opening the file for writing meanwhile, so the
    // size noted below stays true.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER size{};
    // Pipes and devices are refused, as they have no fixed size and cannot be read by position.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return;
    }
    fHandle = reinterpret_cast<std::intptr_t>(file);
    fSize = static_cast<std::uint64_t>(size.QuadPart);
}

TInputFile::~TInputFile()
{
    if (fHandle != NotOpen)
        CloseHandle(reinterpret_cast<HANDLE>(fHandle));
}

std::size_t TInputFile::Read(std::uint64_t position, std::span<std::uint8_t> buffer) const
{
    if (position >= fSize)
        return 0;
    // On a handle opened for synchronous use this only carries the position, split in two:
    // 0x100000005 becomes Offset 5 and OffsetHigh 1.
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(position);
    place.OffsetHigh = static_cast<DWORD>(position >> 32);
    // One call reads at most MAXDWORD bytes, and fewer near the end of the file, so the caller
    // must go by the count returned. A failed read also gives 0.
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    DWORD count = 0;
    return ReadFile(reinterpret_cast<HANDLE>(fHandle), buffer.data(), wanted, &count, &place) ? count : 0;
}

} // namespace kestu::platform
