#include "platform/system/RegEx.h"

#define BOOST_REGEX_STANDALONE
// Boost's own Windows traits would follow the user's locale.
#define BOOST_REGEX_NO_W32
#include <boost/regex.hpp>

namespace kestu::platform {

struct TRegEx::TCompiled {
    boost::regex Expression;
};

TRegEx::TRegEx(std::string_view pattern) : fCompiled(std::make_unique<TCompiled>())
{
    fCompiled->Expression.assign(std::string(pattern),
                                 boost::regex::perl | boost::regex::no_mod_m | boost::regex::no_mod_s);
}

TRegEx::~TRegEx() = default;

std::optional<TMatch> TRegEx::Match(std::string_view subject, std::size_t from) const
{
    const char* start = subject.empty() ? "" : subject.data();
    boost::cmatch match;
    try {
        if (from > subject.size() ||
            !boost::regex_search(start + from, start + subject.size(), match, fCompiled->Expression,
                                 from > 0 ? boost::match_prev_avail : boost::match_default, start))
            return std::nullopt;
    } catch (const std::runtime_error&) {
        // A match that takes too many steps is no match, as it is for PCRE2.
        return std::nullopt;
    }
    const auto offset = static_cast<std::size_t>(match[0].first - start);
    return TMatch{offset, subject.substr(offset, static_cast<std::size_t>(match.length()))};
}

} // namespace kestu::platform
