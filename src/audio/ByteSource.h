#pragma once

#include "platform/system/Bytes.h"
#include "platform/system/InputFile.h"

#include <cstddef>
#include <cstdint>

namespace kestu::audio {

/// The bytes of an audio file, fetched by position, so that a header is read without its sound
/// and the sound without a second copy of it in memory.
class IByteSource {
public:
    virtual ~IByteSource() = default;

    virtual std::uint64_t Size() const = 0;
    /// Up to `count` bytes from `position`, fewer at the end. Valid until the next call.
    virtual platform::TByteSpan View(std::uint64_t position, std::size_t count) = 0;

    std::uint64_t BytesFrom(std::uint64_t position) const { return position < Size() ? Size() - position : 0; }
};

/// Bytes that the caller keeps in memory.
class TMemoryByteSource final : public IByteSource {
public:
    explicit TMemoryByteSource(platform::TByteSpan bytes) : fBytes(bytes) {}

    std::uint64_t Size() const override { return fBytes.size(); }
    platform::TByteSpan View(std::uint64_t position, std::size_t count) override;

private:
    platform::TByteSpan fBytes;
};

/// The bytes of a file. One that cannot be opened reads as empty.
class TFileByteSource final : public IByteSource {
public:
    explicit TFileByteSource(std::string_view fileName) : fFile(fileName) {}

    std::uint64_t Size() const override { return fFile.Size(); }
    platform::TByteSpan View(std::uint64_t position, std::size_t count) override;

private:
    platform::TInputFile fFile;
    /// What was read last, and from where.
    platform::TBytes fWindow;
    std::uint64_t fWindowStart = 0;
};

} // namespace kestu::audio
