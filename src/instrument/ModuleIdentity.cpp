/*
 * Derives a module's plug-in ID and product name from the number of output pairs its file name
 * asks for.
 */
#include "instrument/ModuleIdentity.h"

#include "instrument/OutputLayout.h"
#include "shared/TextUtils.h"
#include "shared/WorkAroundPolicies.h"

#include <algorithm>

namespace kestu::instrument {

TModuleIdentity IdentityOfModule(std::string_view moduleFileName)
{
    // The cap of 16 pairs keeps the number within two digits, so the ID stays four characters
    // long.
    const int pairs = std::min(shared::GetOutputCountFromName(moduleFileName), MaxOutputCount / 2);
    if (pairs <= 0)
        return {"w716", "Kestu"};
    return {"qm" + shared::IntToStrZeroPad(pairs, 2), "Kestu " + shared::IntToString(pairs) + " Out"};
}

} // namespace kestu::instrument
