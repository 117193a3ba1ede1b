/*
 * Loads a shared object for the lifetime of a TModule and looks up entry points in it through the
 * dl functions.
 */
#include "host/Module.h"

#include <dlfcn.h>

namespace kestu::host {

TModule::TModule(const std::string& path)
    // The loader would seek a bare name among the system's libraries.
    : fHandle(dlopen((path.find('/') == std::string::npos ? "./" + path : path).c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!fHandle)
        throw EHostError(dlerror());
}

TModule::~TModule()
{
    dlclose(fHandle);
}

TModule::TEntry TModule::FindEntry(const char* name) const
{
    return reinterpret_cast<TEntry>(dlsym(fHandle, name));
}

bool TModule::IsLoaded(const std::string& path)
{
    // RTLD_NOLOAD loads nothing, but a handle that it returns counts as a reference, which must be
    // given back.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace kestu::host
