#pragma once

#include "shared/Relaxed.h"

#include <string_view>

namespace kestu::shared {

/// The number of output pairs that a module's file name asks for ("Kestu 8 Out.dll"), or -1. A number too long for
/// an int gives the largest int.
int GetOutputCountFromName(std::string_view fileName);

/// How many outputs an instance announces, for hosts that cannot follow a change and for renamed modules.
class TWorkAroundPolicies {
public:
    bool UseMaxOutputs() const { return fUseMaxOutputs; }
    bool OutputsAreFixed() const { return fOutputsAreFixed; }
    int FixedOutputCount() const { return fFixedOutputCount; }

    void UpdatePolicies(std::string_view hostName, int hostVersion, std::string_view dllFileName);

private:
    TRelaxed<bool> fUseMaxOutputs;
    TRelaxed<bool> fOutputsAreFixed;
    TRelaxed<int> fFixedOutputCount;
};

} // namespace kestu::shared
