#pragma once

#include <string_view>

/// The list, kept in the data folder, of files to delete when the last instance closes.
/// Without a data folder both routines do nothing.
namespace kestu::shared {

void AddTemporaryFile(std::string_view fileName);

/// A file that cannot be deleted stays listed for the next time.
void DeleteTemporaryFiles();

} // namespace kestu::shared
