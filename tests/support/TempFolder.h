#pragma once

#include "platform/system/Bytes.h"

#include <string>

namespace kestu::test {

/// A fresh folder that goes, with all that is in it, when the object does. Names inside it are written with "/".
class TTempFolder {
public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    const std::string& Path() const { return fPath; }

    /// The native path of something inside the folder.
    std::string operator/(std::string_view name) const;

    /// These make the folders on the way and answer the full path.
    std::string MakeFolder(std::string_view name) const;
    std::string Write(std::string_view name, platform::TByteSpan content) const;
    std::string Write(std::string_view name, std::string_view content = {}) const;

    /// The bytes of a file inside the folder.
    std::string Read(std::string_view name) const;

private:
    std::string fPath;
};

} // namespace kestu::test
