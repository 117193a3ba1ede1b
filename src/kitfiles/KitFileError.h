#pragma once

#include <stdexcept>

namespace kestu::kitfiles {

/// A kit, cell or trigger map could not be read or written. The message is
/// meant for the user.
class EKitFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file is malformed or cut short.
class EDamagedFile : public EKitFileError {
public:
    EDamagedFile() : EKitFileError("Error reading file.") {}
};

} // namespace kestu::kitfiles
