/*
 * Opens an ordinary file for reading at chosen positions and closes it when the object goes. When
 * opening fails, the constructor returns without setting the handle or the size, and nothing is
 * thrown.
 */
#include "platform/system/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu::platform {

TInputFile::TInputFile(std::string_view path)
{
    // A zero byte would end the path early and so name another file.
    if (path.find('\0') != path.npos)
        return;

    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int descriptor = open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return;
    struct stat status {};
    // A folder can be opened for reading too, so the type is asked of the descriptor itself.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return;
    }
    fHandle = descriptor;
    fSize = static_cast<std::uint64_t>(status.st_size);
}

TInputFile::~TInputFile()
{
    if (fHandle != NotOpen)
        close(static_cast<int>(fHandle));
}

std::size_t TInputFile::Read(std::uint64_t position, std::span<std::uint8_t> buffer) const
{
    std::size_t done = 0;
    while (done < buffer.size() && position + done < fSize) {
        // pread leaves the descriptor's own position alone. In an unchanged file of 100 bytes, 20
        // asked for at 90 give 10. A signal only leads to another try.
        const ssize_t count = pread(static_cast<int>(fHandle), buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(position + done));
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            break;
    }
    return done;
}

} // namespace kestu::platform
