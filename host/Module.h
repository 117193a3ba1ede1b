#pragma once

#include "platform/vst/VstRecords.h"

#include <stdexcept>
#include <string>

/// A small host that loads a VST 2.4 module as any other host would.
namespace kestu::host {

class EHostError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A module, loaded for as long as the object lives. It must outlive its instances.
class TModule {
public:
    using TEntry = platform::AEffect* (*)(platform::TAudioMaster);

    /// Raises EHostError when the file cannot be loaded.
    explicit TModule(const std::string& path);
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;
    ~TModule();

    /// Null when the module exports nothing of that name.
    TEntry FindEntry(const char* name) const;

    /// Whether the process holds that file's code at present.
    static bool IsLoaded(const std::string& path);

private:
    void* fHandle;
};

} // namespace kestu::host
