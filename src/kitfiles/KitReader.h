#pragma once

#include "kitfiles/EngineChooser.h"
#include "kitfiles/KestuData.h"
#include "kitfiles/KitFormat.h"

#include <string>

namespace kestu::kitfiles {

/// Lets the reader of that format fill a description, and raises what it raises. Nothing in the description is valid
/// for a format that has no such reader, as MPC1000 programs have not (see MpcProgram.h).
TKestuData ReadDrumKit(const std::string& fileName, TDrumKitFormat format, const TEngineChooser& chooseEngine = {});

} // namespace kestu::kitfiles
