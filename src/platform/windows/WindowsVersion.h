#pragma once

#include <optional>
#include <string>

namespace kestu::platform {

enum TWindowsVersionKind {
    wvUnknown,
    wv95,
    wv95Osr2,
    wv98,
    wv98Se,
    wvMe,
    wvNt31,
    wvNt35,
    wvNt351,
    wvNt4,
    wv2000,
    wvXp,
    wvServer2003,
    wvXpX64,
    wvServer2003R2,
    wvVista,
    wvServer2008,
    wvWindows7,
    wvServer2008R2,
};

/// What Windows tells of itself.
struct TWindowsVersion {
    int Major = 0;
    int Minor = 0;
    bool IsNt = true;
    bool IsWorkstation = true;
    bool Is64Bit = false;
    bool IsSecondEdition = false; ///< 95 OSR2, 98 SE or Server 2003 R2.
};

/// Nothing when the query fails.
std::optional<TWindowsVersion> QueryWindowsVersion();

/// Versions after 6.1 are wvUnknown.
TWindowsVersionKind GetWindowsVersionKind(const std::optional<TWindowsVersion>& version = QueryWindowsVersion());
std::string GetWindowsVersionName(const std::optional<TWindowsVersion>& version = QueryWindowsVersion());

} // namespace kestu::platform
