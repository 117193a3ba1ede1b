#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "platform/windows/Win32.h"

#include <algorithm>
#include <memory>

namespace kestu::platform {
namespace {

constexpr DWORD ShareWithAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr std::size_t LargestTransfer = 1 << 24;

TFileHandle OpenExisting(std::string_view path, DWORD access, DWORD flags = 0)
{
    return TFileHandle(
        CreateFileW(WidePath(path).c_str(), access, ShareWithAll, nullptr, OPEN_EXISTING, flags, nullptr));
}

/// Nothing for a device or a pipe.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return information;
}

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(std::string_view path)
{
    return InformationOf(OpenExisting(path, 0, FILE_FLAG_BACKUP_SEMANTICS));
}

constexpr std::uint64_t Joined(DWORD high, DWORD low)
{
    return std::uint64_t{high} << 32 | low;
}

TFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information, std::string_view path)
{
    // Some network file systems number every file 0. There the path has to tell files apart.
    const std::uint64_t index = Joined(information.nFileIndexHigh, information.nFileIndexLow);
    return {information.dwVolumeSerialNumber,
            index != 0 ? index : std::hash<std::string>()(FoldCase(CanonicalizePath(path)))};
}

DWORD TransferSize(std::size_t remaining)
{
    return static_cast<DWORD>(std::min(remaining, LargestTransfer));
}

/// Answers the system's error code.
DWORD WriteNewFile(const std::wstring& path, TByteSpan content)
{
    const TFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return GetLastError();
    for (DWORD written = 0; !content.empty(); content = content.subspan(written))
        if (!WriteFile(file, content.data(), TransferSize(content.size()), &written, nullptr))
            return GetLastError();
    // On the disk before it replaces the old file, so that a power cut leaves the one or the other whole.
    return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

/// Virus scanners and indexers open a file for a moment, during which it can be neither moved nor replaced. The move
/// is written through, so that it is on the disk when it returns.
DWORD MoveOver(const std::wstring& source, const std::wstring& target)
{
    constexpr int Attempts = 25;
    constexpr DWORD PauseBetweenAttempts = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        const DWORD error = GetLastError();
        if (attempt == Attempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return error;
        Sleep(PauseBetweenAttempts);
    }
}

} // namespace

const char PathSeparator = '\\';
/// A FILETIME counts in tenths of a microsecond.
const std::int64_t FileTimeUnitsPerSecond = 10'000'000;

bool IsSeparator(char character)
{
    return character == '\\' || character == '/';
}

std::size_t RootLength(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':' && IsAbsoluteStoredPath(path))
        return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1]))
        return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
    const std::size_t serverEnd = path.find_first_of("\\/", 2);
    const std::size_t shareEnd = serverEnd == path.npos ? path.npos : path.find_first_of("\\/", serverEnd + 1);
    return shareEnd == path.npos ? path.size() : shareEnd + 1;
}

bool IsSameFileName(std::string_view a, std::string_view b)
{
    return FoldCase(a) == FoldCase(b);
}

bool FileExists(std::string_view path)
{
    return FileSize(path).has_value();
}

bool DirectoryExists(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uint64_t> FileSize(std::string_view path)
{
    const auto information = InformationOf(path);
    if (!information || (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return Joined(information->nFileSizeHigh, information->nFileSizeLow);
}

std::optional<TFileIdentity> FileIdentity(std::string_view path)
{
    const auto information = InformationOf(path);
    return information ? std::optional(IdentityOf(*information, path)) : std::nullopt;
}

std::optional<TFileStamp> FileStamp(std::string_view path)
{
    const auto information = InformationOf(path);
    if (!information || (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const FILETIME& written = information->ftLastWriteTime;
    return TFileStamp{.Size = Joined(information->nFileSizeHigh, information->nFileSizeLow),
                      .Modified = static_cast<std::int64_t>(Joined(written.dwHighDateTime, written.dwLowDateTime)),
                      .Identity = IdentityOf(*information, path)};
}

TBytes ReadFileBytes(std::string_view path, std::uint64_t maxBytes)
{
    const TFileHandle file = OpenExisting(path, GENERIC_READ);
    if (!file.IsOpen())
        throw OpenError(path, SystemErrorText());
    const auto information = InformationOf(file);
    if (!information)
        throw OpenError(path, "It is not an ordinary file");
    const std::uint64_t size = std::min(Joined(information->nFileSizeHigh, information->nFileSizeLow), maxBytes);
    if (size > TBytes().max_size())
        throw OpenError(path, SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));

    TBytes bytes(static_cast<std::size_t>(size));
    for (std::size_t filled = 0; filled < bytes.size();) {
        DWORD count = 0;
        if (!ReadFile(file, bytes.data() + filled, TransferSize(bytes.size() - filled), &count, nullptr))
            throw OpenError(path, SystemErrorText());
        if (count == 0)
            bytes.resize(filled);
        filled += count;
    }
    return bytes;
}

void SaveFile(std::string_view path, TByteSpan content)
{
    const std::wstring temporary = WidePath(TemporaryNameBeside(path));
    // Made before anything is written, so that nothing stands between a failure and taking the temporary back.
    const std::wstring target = WidePath(path);
    DWORD error = WriteNewFile(temporary, content);
    if (error == ERROR_SUCCESS)
        error = MoveOver(temporary, target);
    if (error != ERROR_SUCCESS) {
        DeleteFileW(temporary.c_str());
        throw CreateError(path, SystemErrorText(error));
    }
    // A temporary that another save still writes is open without sharing, and so cannot be deleted anyway.
    RemoveStaleTemporaries(path);
}

void SaveNewFile(std::string_view path, TByteSpan content)
{
    const std::wstring name = WidePath(path);
    DWORD error = ERROR_SUCCESS;
    {
        const TFileHandle file(
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen())
            throw CreateError(path, SystemErrorText(GetLastError()));
        for (DWORD written = 0; error == ERROR_SUCCESS && !content.empty(); content = content.subspan(written))
            if (!WriteFile(file, content.data(), TransferSize(content.size()), &written, nullptr))
                error = GetLastError();
        if (error == ERROR_SUCCESS && !FlushFileBuffers(file))
            error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(name.c_str());
        throw CreateError(path, SystemErrorText(error));
    }
}

bool IsLink(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(ExcludeTrailingSeparator(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool RemoveFile(std::string_view path)
{
    return DeleteFileW(WidePath(path).c_str());
}

bool RemoveEmptyFolder(std::string_view path)
{
    return RemoveDirectoryW(WidePath(path).c_str());
}

TPreparedPath::TPreparedPath(std::string_view path) : fWide(WidePath(path)) {}

bool TPreparedPath::RemoveFile() const noexcept
{
    return !fWide.empty() && DeleteFileW(fWide.c_str());
}

bool TPreparedPath::RemoveEmptyFolder() const noexcept
{
    return !fWide.empty() && RemoveDirectoryW(fWide.c_str());
}

void MakeFolder(const std::string& path)
{
    CreateDirectoryW(WidePath(path).c_str(), nullptr);
}

std::vector<TFolderEntry> ListFolder(std::string_view folder)
{
    std::vector<TFolderEntry> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        folder.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW(WidePath(JoinPath(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    const std::unique_ptr<void, decltype(&FindClose)> closer(search, FindClose);
    do {
        if (std::string name = Narrow(found.cFileName); name != "." && name != "..")
            entries.push_back({std::move(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                               (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0});
    } while (FindNextFileW(search, &found));
    return entries;
}

bool ShortcutExists(std::string_view path)
{
    return FileExists(path);
}

} // namespace kestu::platform
