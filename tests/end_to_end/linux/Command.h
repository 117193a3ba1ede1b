#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestu::test {

/// Runs a shell command inside the folder, which is also its home, and answers all that it printed.
inline std::string OutputOf(const TTempFolder& folder, const std::string& command)
{
    const std::string line = "cd '" + folder.Path() +
                             "' && export HOME=\"$PWD\" XDG_CONFIG_HOME=\"$PWD/config\" XDG_CACHE_HOME=\"$PWD/cache\""
                             " && (" +
                             command + ") >Output.txt 2>&1";
    const int status = std::system(line.c_str());
    std::string output = folder.Read("Output.txt");
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

} // namespace kestu::test
