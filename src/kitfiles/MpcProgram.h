#pragma once

#include "shared/PadTypes.h"

#include <array>
#include <string>
#include <vector>

namespace kestu::kitfiles {

struct TMpcPad {
    /// The files that the pad's four slots name and that exist beside the program, in order.
    std::vector<std::string> SampleFiles;
    float Volume = 1.0f;
    float Balance = 0.5f;
};

/// The first bank of an MPC1000 program.
using TMpcProgram = std::array<TMpcPad, shared::PadCount>;

/// Raises EDamagedFile when the header is wrong or the file is cut short.
TMpcProgram ReadMpcProgramPads(const std::string& fileName);

} // namespace kestu::kitfiles
