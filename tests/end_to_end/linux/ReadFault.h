#pragma once

#include <string_view>

namespace kestu::test {

/// While it lives, every read of the file that a path leads to fails as a flaky disk's does, with EIO: in this
/// program and in the modules that it loads, which take their `read` from it. The tests' files all lie on one disk,
/// so a file is told by its number there.
class TReadFault {
public:
    /// Under a sanitizer, which has its own `read`, no fault is made.
#ifdef KESTU_READ_FAULTS
    static constexpr bool Works = true;
#else
    static constexpr bool Works = false;
#endif

    explicit TReadFault(std::string_view path);
    TReadFault(const TReadFault&) = delete;
    TReadFault& operator=(const TReadFault&) = delete;
    ~TReadFault();

    /// Whether a read of the open file must fail.
    static bool Fails(int descriptor);

private:
    unsigned long fFile = 0;
};

} // namespace kestu::test
