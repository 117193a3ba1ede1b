#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestu::platform {

/// The 16 bytes in the order of the text form.
using TGuid = std::array<std::uint8_t, 16>;

struct TGuidEx {
    static TGuid NewGuid();
    static constexpr TGuid EmptyGuid() { return {}; }
    static constexpr bool IsEmptyGuid(const TGuid& guid) { return guid == EmptyGuid(); }
    static constexpr bool EqualGuids(const TGuid& a, const TGuid& b) { return a == b; }

    /// "{00000000-0000-0000-0000-000000000000}", with upper-case digits.
    static std::string ToString(const TGuid& guid);
    static std::string ToQuotedString(const TGuid& guid);

    /// Raises EConvertError for any other form than ToString's.
    static TGuid FromString(std::string_view text);
};

} // namespace kestu::platform
