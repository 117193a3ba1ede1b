#pragma once

#include "shared/AutoFile.h"
#include "shared/Relaxed.h"

#include <string>
#include <string_view>

namespace kestu::shared {

/// A document key is its owner's prefix, a name and perhaps a slot's index, with nothing between.
inline std::string Key(std::string_view root, std::string_view name)
{
    return std::string(root).append(name);
}

inline std::string Key(std::string_view root, std::string_view name, int index)
{
    return Key(root, name) + std::to_string(index);
}

/// These leave the value as it was when the key is missing or unreadable.
inline void ReadKey(const TAutoFile& af, std::string_view key, TRelaxed<float>& value)
{
    value = af.FloatOr(key, value);
}

inline void ReadKey(const TAutoFile& af, std::string_view key, TRelaxed<bool>& value)
{
    value = af.BooleanOr(key, value);
}

/// `fallback` when the key does not hold an integer in low..high.
inline int ReadKeyWithin(const TAutoFile& af, std::string_view key, int low, int high, int fallback)
{
    const int value = af.IntegerOr(key, fallback);
    return low <= value && value <= high ? value : fallback;
}

} // namespace kestu::shared
