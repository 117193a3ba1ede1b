#pragma once

#include <string>
#include <vector>

namespace kestu::shared {

/// A folder or a program as the user lists it: the name that is shown, and its full path.
struct TTextInfo {
    std::string Name;
    std::string Info;

    bool operator==(const TTextInfo&) const = default;
};

using TTextInfoBundle = std::vector<TTextInfo>;

} // namespace kestu::shared
