#pragma once

#include <stdexcept>

namespace kestu::platform {

/// A text is not the number, GUID or other value that it was taken for.
class EConvertError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A file cannot be opened, read or written. The message names the file and the system's reason.
class EFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Data ends before what it announced.
class EReadError : public std::runtime_error {
public:
    EReadError() : std::runtime_error("Stream read error") {}
};

} // namespace kestu::platform
