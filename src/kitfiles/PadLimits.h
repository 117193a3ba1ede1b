#pragma once

#include "kitfiles/KestuData.h"

namespace kestu::kitfiles {

/// No sample in a kit is slower. A damaged rate could otherwise blow a few frames up to gigabytes on conversion.
inline constexpr int LowestSampleRate = 1000;

/// The record with every number brought into the range that the engine plays. One that is not finite takes its
/// default, and a link to a pad that does not exist is dropped.
TPadData WithinLimits(TPadData pad);

} // namespace kestu::kitfiles
