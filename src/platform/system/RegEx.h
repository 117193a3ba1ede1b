#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace kestu::platform {

/// Where a match lies in its subject, in bytes.
struct TMatch {
    std::size_t Offset = 0;
    std::string_view Text; ///< Part of the subject, and valid as long as that is.

    std::size_t End() const { return Offset + Text.size(); }
};

/// A compiled Perl-compatible regular expression. It works on bytes, so UTF-8 passes through and classes such as
/// \s and \w know only ASCII. Any number of threads may match with one at once.
class TRegEx {
public:
    /// Raises std::runtime_error for a malformed pattern.
    explicit TRegEx(std::string_view pattern);
    ~TRegEx();

    /// The first match that starts at `from` or later.
    std::optional<TMatch> Match(std::string_view subject, std::size_t from = 0) const;

private:
    struct TCompiled;
    std::unique_ptr<TCompiled> fCompiled;
};

} // namespace kestu::platform
