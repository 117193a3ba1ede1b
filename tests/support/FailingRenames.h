#pragma once

#include <cstddef>

namespace kestu::test {

/// While it lasts, the `n`-th rename of a file from now on (counting from 0) fails as on a full disk, and only that
/// one: every save finishes with a rename, so this fails a save at each of its writes in turn. On Linux only, where the
/// program's own `rename` is called in place of the system's.
class TFailingRename {
public:
    explicit TFailingRename(std::size_t n);
    TFailingRename(const TFailingRename&) = delete;
    TFailingRename& operator=(const TFailingRename&) = delete;
    ~TFailingRename();
    /// Whether the rename has failed since it began.
    bool Failed() const;
    /// Whether this system lets a test fail a rename.
    static bool Works();
};

} // namespace kestu::test
