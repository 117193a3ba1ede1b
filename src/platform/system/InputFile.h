#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestu::platform {

/// An ordinary file, open for reading at any position. One that cannot be opened reads as empty.
class TInputFile {
public:
    explicit TInputFile(std::string_view path);
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile();

    /// As it was when the file was opened.
    std::uint64_t Size() const { return fSize; }

    /// Fills `buffer` from `position` on and answers how many bytes came: fewer at the end or on an error.
    std::size_t Read(std::uint64_t position, std::span<std::uint8_t> buffer) const;

private:
    static constexpr std::intptr_t NotOpen = -1;

    std::intptr_t fHandle = NotOpen;
    std::uint64_t fSize = 0;
};

} // namespace kestu::platform
