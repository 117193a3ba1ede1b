/*
 * Implements file and folder access on POSIX calls. Paths go through SystemPath first, and most
 * questions about a file are answered from StatusOf, which follows links. SaveFile writes a
 * temporary file beside its target and renames it into place, while SaveNewFile creates the final
 * name directly and refuses one that exists. Reading and saving throw on failure; the queries and
 * removals answer with an empty or false result.
 */
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kestu::platform {
namespace {

// Owns a descriptor; a negative one stands for a failed open and is not closed. A copy would close
// the same number twice, the second time perhaps after another file had got it.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : fDescriptor(descriptor) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    ~TDescriptor()
    {
        if (fDescriptor >= 0)
            close(fDescriptor);
    }

    operator int() const { return fDescriptor; }

private:
    int fDescriptor;
};

/// A zero byte would end the path early and so name another file. Such a path becomes one that names nothing.
std::string SystemPath(std::string_view path)
{
    return std::string(path.find('\0') == path.npos ? path : "");
}

std::string LastErrorText()
{
    // Call this before anything else that may change errno.
    return std::generic_category().message(errno);
}

std::optional<struct stat> StatusOf(std::string_view path)
{
    struct stat status {};
    // A link whose target is gone counts as nothing there.
    return stat(SystemPath(path).c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

/// With all links followed; empty when nothing is at their end.
std::string RealPath(std::string_view path)
{
    char resolved[PATH_MAX];
    return realpath(SystemPath(path).c_str(), resolved) ? resolved : "";
}

// A write may take only part: of 10 bytes with 4 written, the loop goes on with 6. An interrupted
// one counts as 0 bytes and is tried again. On failure errno still holds the reason, which the
// callers report.
bool WriteAll(int file, TByteSpan content)
{
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return false;
        content = content.subspan(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
    }
    // Some file systems cannot flush. The others may tell of a full disk only now.
    return fsync(file) == 0 || errno == EINVAL;
}

/// A rename is on the disk only once the folder that holds it is. The file is in its place whatever the answer, so a
/// flush that fails is no failed save: after a power cut, the old file or the new one is there whole.
void FlushFolderOf(const std::string& file) noexcept
{
    try {
        const std::string folder = ExtractFilePath(file);
        const TDescriptor descriptor(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (descriptor >= 0)
            fsync(descriptor);
    } catch (const std::exception&) {
        // Without the memory for the folder's name, the rename reaches the disk when the system gets to it.
    }
}

} // namespace

const char PathSeparator = '/';
const std::int64_t FileTimeUnitsPerSecond = 1'000'000'000;

bool IsSeparator(char character)
{
    return character == '/';
}

std::size_t RootLength(std::string_view path)
{
    return path.starts_with('/') ? 1 : 0;
}

bool IsSameFileName(std::string_view a, std::string_view b)
{
    return a == b;
}

bool FileExists(std::string_view path)
{
    return FileSize(path).has_value();
}

bool DirectoryExists(std::string_view path)
{
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

// An empty file answers 0 and a folder or missing file nothing, so FileExists can rely on there
// being a value.
std::optional<std::uint64_t> FileSize(std::string_view path)
{
    const auto status = StatusOf(path);
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    return status->st_size;
}

std::optional<TFileIdentity> FileIdentity(std::string_view path)
{
    const auto status = StatusOf(path);
    if (!status)
        return std::nullopt;
    // Device and inode together name the file itself, so two paths to it, by link or hard link,
    // compare equal.
    return TFileIdentity{status->st_dev, status->st_ino};
}

std::optional<TFileStamp> FileStamp(std::string_view path)
{
    const auto status = StatusOf(path);
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    // A change 2 seconds and 5 nanoseconds after the epoch is stored as 2,000,000,005.
    return TFileStamp{.Size = static_cast<std::uint64_t>(status->st_size),
                      .Modified = status->st_mtim.tv_sec * FileTimeUnitsPerSecond + status->st_mtim.tv_nsec,
                      .Identity = {status->st_dev, status->st_ino}};
}

TBytes ReadFileBytes(std::string_view path, std::uint64_t maxBytes)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer for ever.
    const TDescriptor file(open(SystemPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0)
        throw OpenError(path, LastErrorText());
    if (!S_ISREG(status.st_mode))
        throw OpenError(path, "It is not an ordinary file");

    // A longer file is cut at the limit without an error: 10 bytes with a limit of 4 give the
    // first 4.
    TBytes bytes(std::min(static_cast<std::uint64_t>(status.st_size), maxBytes));
    std::size_t filled = 0;
    // If the file has shrunk since its size was taken, read answers 0; cutting the buffer to what
    // was filled then ends the loop.
    while (filled < bytes.size()) {
        const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (count == 0)
            bytes.resize(filled);
        else if (errno != EINTR)
            throw OpenError(path, LastErrorText());
    }
    return bytes;
}

void SaveFile(std::string_view path, TByteSpan content)
{
    // A file that is replaced keeps its permissions and the links that lead to it, and a read-only one is refused.
    const auto old = StatusOf(path);
    // Renaming onto a link would replace the link, so the file at its end becomes the target.
    const std::string target = old ? RealPath(path) : SystemPath(path);
    if (target.empty() || (old && !S_ISREG(old->st_mode)))
        throw CreateError(path, "It is not an ordinary file");
    // A rename asks only for rights to the folder, so without this test it would replace a
    // read-only file.
    if (old && access(target.c_str(), W_OK) != 0)
        throw CreateError(path, LastErrorText());

    // It has to be in the target's folder, since a rename cannot cross file systems.
    const std::string temporary = TemporaryNameBeside(target);
    const TDescriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file < 0)
        throw CreateError(path, LastErrorText());
    // The mode given to open is narrowed by the umask, so the old permissions are set explicitly.
    if (old)
        fchmod(file, old->st_mode & 0777);
    if (!WriteAll(file, content) || rename(temporary.c_str(), target.c_str()) != 0) {
        // unlink may overwrite errno, so the reason is kept first.
        const int error = errno;
        unlink(temporary.c_str());
        throw CreateError(path, std::generic_category().message(error));
    }
    FlushFolderOf(target);
    RemoveStaleTemporaries(target);
}

void SaveNewFile(std::string_view path, TByteSpan content)
{
    const std::string name = SystemPath(path);
    // O_EXCL makes creation fail if the name is taken, so the unlink below can only remove a file
    // made here.
    const TDescriptor file(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file < 0)
        throw CreateError(path, LastErrorText());
    if (!WriteAll(file, content)) {
        const std::string reason = LastErrorText();
        unlink(name.c_str());
        throw CreateError(path, reason);
    }
    FlushFolderOf(name);
}

bool IsLink(std::string_view path)
{
    struct stat status {};
    // With a separator at its end, the path would name the folder behind the link and not the
    // link.
    return lstat(SystemPath(ExcludeTrailingSeparator(path)).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool RemoveFile(std::string_view path)
{
    return unlink(SystemPath(path).c_str()) == 0;
}

bool RemoveEmptyFolder(std::string_view path)
{
    return rmdir(SystemPath(path).c_str()) == 0;
}

// The system's form of the path is made here, so that the removals need no memory and can be
// noexcept.
TPreparedPath::TPreparedPath(std::string_view path) : fNarrow(SystemPath(path)) {}

bool TPreparedPath::RemoveFile() const noexcept
{
    return !fNarrow.empty() && unlink(fNarrow.c_str()) == 0;
}

bool TPreparedPath::RemoveEmptyFolder() const noexcept
{
    return !fNarrow.empty() && rmdir(fNarrow.c_str()) == 0;
}

void MakeFolder(const std::string& path)
{
    // The result is not reported; DirectoryExists tells whether the folder is there.
    mkdir(SystemPath(path).c_str(), 0777);
}

std::vector<TFolderEntry> ListFolder(std::string_view folder)
{
    std::vector<TFolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(SystemPath(folder).c_str()), closedir);
    // A folder that cannot be opened gives an empty list, just like one with nothing in it.
    while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
        const std::string_view name = entry->d_name;
        auto type = entry->d_type;
        // Some file systems leave the type unknown, and a link is listed as what it leads to. A
        // broken link keeps its type and is dropped below.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            const auto status = StatusOf(JoinPath(folder, name));
            type = status ? static_cast<unsigned char>(IFTODT(status->st_mode)) : type;
        }
        if ((type == DT_REG || type == DT_DIR) && name != "." && name != "..")
            entries.push_back({std::string(name), type == DT_DIR, name.starts_with('.')});
    }
    return entries;
}

std::string ReadShortcutTarget(std::string_view path)
{
    char target[PATH_MAX];
    const ssize_t length = readlink(SystemPath(path).c_str(), target, sizeof target);
    if (length <= 0)
        return {};
    // readlink writes no closing zero, so the length has to come from its answer.
    const std::string text(target, static_cast<std::size_t>(length));
    // A relative target counts from the link's folder: "../c" in /a/b/link means /a/c.
    return IsAbsolutePath(text) ? text : CanonicalizePath(ExtractFilePath(path) + text);
}

bool ShortcutExists(std::string_view path)
{
    struct stat status {};
    // lstat does not follow the link, so a broken one still counts as existing.
    return lstat(SystemPath(path).c_str(), &status) == 0;
}

} // namespace kestu::platform
