#pragma once

#include <string_view>

/// The list, kept in the data folder, of the pads rendered into the temporary folder for dragging out, to delete when
/// the last instance closes. Without a data folder both routines do nothing.
namespace kestu::shared {

void AddTemporaryFile(std::string_view fileName);

/// Deletes only the renders that lie in the temporary folder, under the names that the pad grid gives them. Any other
/// line leaves the list and its file stays. A render that cannot be deleted stays listed for the next time.
void DeleteTemporaryFiles();

} // namespace kestu::shared
