#pragma once

namespace kestu::platform {

/// Makes sure that this module can catch its own exceptions, until it unloads. Call it before anything can throw.
///
/// In a 32-bit process that already holds GCC's shared run-time library, as hosts built with MinGW do, the compiler's
/// start-up code hands the module's unwind tables to that library. The unwinder linked into the module then knows of
/// none, and the first exception would end the host.
void EnsureUnwindTables() noexcept;

} // namespace kestu::platform
