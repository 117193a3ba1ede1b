#pragma once

#include "shared/AutoFile.h"

#include <string_view>

namespace kestu::shared {

/// Reads one of the data folder's settings files ("Kestu.options", "MidiMap.dat"), keeping the keys that it holds up
/// to where it is damaged. A file that holds bytes of which no key can be read is first copied beside itself as
/// "<name>.damaged", because the module writes its settings over it when it unloads. A missing or unreadable file
/// reads as a document without keys. Raises nothing.
TAutoFile ReadSettingsFile(std::string_view fileName);

} // namespace kestu::shared
