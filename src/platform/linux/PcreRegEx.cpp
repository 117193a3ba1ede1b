/*
 * Compiles a pattern once in the constructor, which throws if that fails, and then runs it with
 * match data made anew for each search.
 */
#include "platform/system/RegEx.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>
#include <string>

namespace kestu::platform {
namespace {

/// PCRE2 refuses a null pointer even for no characters.
PCRE2_SPTR Units(std::string_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

} // namespace

struct TRegEx::TCompiled {
    std::unique_ptr<pcre2_code, void (*)(pcre2_code*)> Code{nullptr, pcre2_code_free};
};

TRegEx::TRegEx(std::string_view pattern) : fCompiled(std::make_unique<TCompiled>())
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    fCompiled->Code.reset(pcre2_compile(Units(pattern), pattern.size(), 0, &error, &offset, nullptr));
    if (!fCompiled->Code)
        throw std::runtime_error("Error in regular expression: " + std::string(pattern));
}

TRegEx::~TRegEx() = default;

std::optional<TMatch> TRegEx::Match(std::string_view subject, std::size_t from) const
{
    const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> result(pcre2_match_data_create(1, nullptr),
                                                                                pcre2_match_data_free);
    // Only negative results mean no match or an error: 0 says that the pattern has groups for
    // which the single pair of bounds has no room.
    if (pcre2_match(fCompiled->Code.get(), Units(subject), subject.size(), from, 0, result.get(), nullptr) < 0)
        return std::nullopt;
    // Bounds count from the start of the subject, not from `from`: "b+" in "abbc" gives 1 and 3,
    // so position 1 and "bb".
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(result.get());
    return TMatch{bounds[0], subject.substr(bounds[0], bounds[1] - bounds[0])};
}

} // namespace kestu::platform
