/*
 * Works out how many outputs an instance announces, from the host's name and version and a number
 * in the module's file name. UpdatePolicies stores the three answers that the getters read.
 */
#include "shared/WorkAroundPolicies.h"

#include "platform/system/RegEx.h"
#include "shared/TextUtils.h"

#include <algorithm>
#include <climits>

namespace kestu::shared {
namespace {

constexpr int MostOutputPairs = 16;

/// These hosts read the number of outputs once and cannot follow a change.
bool NeedsEveryOutput(std::string_view host, int version)
{
    return (host == "Cubase VST" && version >= 8200) || host.find("Cakewalk") != host.npos ||
           (host == "Fruity Wrapper" && version >= 10000) || host == "Vst2Rtas2" || host == "PreSonus VST2 Host";
}

} // namespace

int GetOutputCountFromName(std::string_view fileName)
{
    const auto match = platform::TRegEx("[0-9]+ ?(Out|out)").Match(fileName);
    if (!match)
        return -1;
    return SafeStrToInt(match->Text.substr(0, match->Text.find_first_not_of("0123456789")), INT_MAX);
}

void TWorkAroundPolicies::UpdatePolicies(std::string_view hostName, int hostVersion, std::string_view dllFileName)
{
    const int pairs = GetOutputCountFromName(dllFileName);
    const bool everyOutput = NeedsEveryOutput(hostName, hostVersion);
    fUseMaxOutputs = everyOutput;
    fOutputsAreFixed = everyOutput || pairs > 0;
    // The limit comes before the doubling, so the largest int cannot overflow. 8 pairs give 16
    // outputs, 40 pairs give 32, and 0 or -1 gives 32 as well.
    fFixedOutputCount = 2 * (pairs > 0 ? std::min(pairs, MostOutputPairs) : MostOutputPairs);
}

} // namespace kestu::shared
