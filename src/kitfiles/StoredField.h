#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace kestu::kitfiles {

/// A row of a file format's table: the name under which it stores one field of a record.
template <typename TRecord>
struct TStoredField {
    std::string_view Name;
    std::variant<bool TRecord::*, int TRecord::*, float TRecord::*, std::string TRecord::*> Member;
};

} // namespace kestu::kitfiles
