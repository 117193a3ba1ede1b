#pragma once

#include "kitfiles/KestuData.h"

#include <string>

namespace kestu::kitfiles {

/// Makes a pad of every group, with its regions as layers, and of every region outside a group.
TKestuData ImportSfzKit(const std::string& fileName);

} // namespace kestu::kitfiles
