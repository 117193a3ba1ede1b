/*
 * Loads a DLL for the lifetime of a TModule and finds its exports, turning stored paths into wide
 * strings for the Win32 calls.
 */
#include "host/Module.h"

#include "platform/system/Paths.h"
#include "platform/windows/Win32.h"

namespace kestu::host {

using namespace platform;

TModule::TModule(const std::string& path) : fHandle(LoadLibraryW(Widen(FromStoredPath(path)).c_str()))
{
    if (!fHandle)
        throw EHostError(SystemErrorText() + " (" + path + ")");
}

TModule::~TModule()
{
    FreeLibrary(static_cast<HMODULE>(fHandle));
}

TModule::TEntry TModule::FindEntry(const char* name) const
{
    return reinterpret_cast<TEntry>(reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(fHandle), name)));
}

bool TModule::IsLoaded(const std::string& path)
{
    // GetModuleHandleW adds no reference, so there is nothing to release here.
    return GetModuleHandleW(Widen(FromStoredPath(path)).c_str()) != nullptr;
}

} // namespace kestu::host
