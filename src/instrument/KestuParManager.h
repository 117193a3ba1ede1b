#pragma once

#include "instrument/ParName.h"

#include <string>
#include <vector>

namespace kestu::instrument {

inline constexpr int HostParameterCount = 226;

/// One parameter that the host can automate. A heading or reserved entry has no pad and no kind.
struct TKestuPar {
    std::string Name;
    int PadIndex = NoPad;
    TParName ParType = pnNotAssigned;
    std::string Units{};
};

/// The host's parameters in the order that saved automation relies on. It never changes, so any thread may read it.
class TKestuParManager {
public:
    TKestuParManager();

    int Count() const { return static_cast<int>(fParList.size()); }
    /// For an index outside the table, a nameless entry that stands for nothing.
    const TKestuPar& Parameter(int index) const;
    /// The host's index for a setting of a pad, or -1.
    int GetIndexOf(TParName par, int padIndex) const;

private:
    std::vector<TKestuPar> fParList;
    const TKestuPar fNothing{};
};

} // namespace kestu::instrument
