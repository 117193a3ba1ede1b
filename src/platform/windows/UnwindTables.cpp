#include "platform/windows/UnwindTables.h"

#include "platform/windows/Win32.h"

#include <cstring>
#include <span>

#if defined(__i386__) && !defined(__USING_SJLJ_EXCEPTIONS__)

// The unwinder's own routines, which no header declares.
extern "C" {
const void* _Unwind_Find_FDE(void* address, void* bases);
void __register_frame(void* tables);
void __deregister_frame(void* tables);
}

namespace kestu::platform {
namespace {

bool UnwinderKnowsThisModule()
{
    void* bases[3]{};
    return _Unwind_Find_FDE(reinterpret_cast<void*>(&EnsureUnwindTables), bases) != nullptr;
}

void* FindUnwindTables()
{
    auto* image = reinterpret_cast<BYTE*>(ThisModule());
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
    for (const auto& section : std::span(IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections))
        if (std::memcmp(section.Name, ".eh_frame", IMAGE_SIZEOF_SHORT_NAME) == 0)
            return image + section.VirtualAddress;
    return nullptr;
}

class TUnwindRegistration {
public:
    TUnwindRegistration()
    {
        if (fTables)
            __register_frame(fTables);
    }
    TUnwindRegistration(const TUnwindRegistration&) = delete;
    TUnwindRegistration& operator=(const TUnwindRegistration&) = delete;

    ~TUnwindRegistration()
    {
        if (fTables)
            __deregister_frame(fTables);
    }

private:
    void* const fTables = UnwinderKnowsThisModule() ? nullptr : FindUnwindTables();
};

} // namespace

void EnsureUnwindTables() noexcept
{
    static const TUnwindRegistration registration;
}

} // namespace kestu::platform

#else

// Elsewhere the system finds the tables itself.
void kestu::platform::EnsureUnwindTables() noexcept {}

#endif
