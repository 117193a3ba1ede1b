/*
 * Makes reads of chosen files fail by standing in for the system's `read`. A `TReadFault` enters
 * its file's number in a small table, and `read` looks there before it passes a call on. The slots
 * are atomic, so faults may come and go while other threads read.
 */
#include "ReadFault.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu::test {
namespace {

/// The files that fail, by their numbers on their device; 0 is none.
constexpr int MostFaults = 4;
std::atomic<ino_t> gFailingFiles[MostFaults];

} // namespace

TReadFault::TReadFault(std::string_view path)
{
    struct stat status {};
    if (stat(std::string(path).c_str(), &status) != 0)
        throw std::runtime_error("No file for the read fault.");
    for (std::atomic<ino_t>& slot : gFailingFiles) {
        // `none` is made anew for each slot, because a failed exchange overwrites it with the
        // slot's value.
        if (ino_t none = 0; slot.compare_exchange_strong(none, status.st_ino)) {
            fFile = status.st_ino;
            return;
        }
    }
    throw std::runtime_error("Too many read faults at once.");
}

TReadFault::~TReadFault()
{
    // Frees one slot only, so a file with two faults keeps failing until both are gone.
    for (std::atomic<ino_t>& slot : gFailingFiles)
        if (ino_t mine = fFile; slot.compare_exchange_strong(mine, 0))
            return;
}

bool TReadFault::Fails(int descriptor)
{
    const auto isFailing = [](ino_t file) {
        return std::ranges::any_of(gFailingFiles, [file](const std::atomic<ino_t>& slot) { return slot == file; });
    };
    // Most reads come while no fault is set, and cost no system call more.
    const bool anyFault = std::ranges::any_of(gFailingFiles, [](const std::atomic<ino_t>& slot) { return slot != 0; });
    struct stat status {};
    // A file number of 0 would match the empty slots.
    return anyFault && fstat(descriptor, &status) == 0 && status.st_ino != 0 && isFailing(status.st_ino);
}

} // namespace kestu::test

#ifdef KESTU_READ_FAULTS
extern "C" __attribute__((visibility("default"))) ssize_t read(int descriptor, void* buffer, size_t count)
{
    using TRead = ssize_t (*)(int, void*, size_t);
    // Finds the next `read` after this one in the search order; a plain call would come back here
    // without end.
    static const auto systemRead = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "read"));
    if (kestu::test::TReadFault::Fails(descriptor)) {
        errno = EIO;
        return -1;
    }
    return systemRead(descriptor, buffer, count);
}
#endif
