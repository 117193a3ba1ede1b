#pragma once

#include <string>
#include <string_view>

namespace kestu::instrument {

/// How a copy of the module presents itself. A copy that is named for a number of outputs is a product of its own,
/// so that a host can list it beside the others.
struct TModuleIdentity {
    std::string VstUniqueID; ///< Four characters.
    std::string ProductName;
};

/// "qm04" and "Kestu 4 Out" for "Kestu 4 Out.dll".
TModuleIdentity IdentityOfModule(std::string_view moduleFileName);

} // namespace kestu::instrument
