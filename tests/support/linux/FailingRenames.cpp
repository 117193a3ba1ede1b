#include "support/FailingRenames.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

namespace {

std::atomic<bool> Active{false};
std::atomic<std::size_t> Left{0};
std::atomic<bool> FailureHappened{false};

} // namespace

// Stands in for the system's rename in the whole program, which calls the system's own one but when a test says not.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (Active && Left.fetch_sub(1) == 0) {
        FailureHappened = true;
        errno = ENOSPC;
        return -1;
    }
    using TRename = int (*)(const char*, const char*);
    static const auto systemRename = reinterpret_cast<TRename>(dlsym(RTLD_NEXT, "rename"));
    return systemRename(from, to);
}

kestu::test::TFailingRename::TFailingRename(std::size_t n)
{
    FailureHappened = false;
    Left = n;
    Active = true;
}

kestu::test::TFailingRename::~TFailingRename()
{
    Active = false;
}

bool kestu::test::TFailingRename::Failed() const
{
    return FailureHappened;
}

bool kestu::test::TFailingRename::Works()
{
    return true;
}
