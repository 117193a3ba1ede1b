/*
 * Checks what debug output and the locale queries make of environment variables, set for one scope
 * at a time, and compares the system's name with what the kernel reports.
 */
#include "platform/system/Environment.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

namespace kestu::platform {
namespace {

TEST(LinuxEnvironment, DebugLinesGoToStandardErrorOnlyWhenAskedFor)
{
    for (const char* asked : {"", "1"}) {
        const test::TScopedEnvironment debug("KESTU_DEBUG", asked);
        testing::internal::CaptureStderr();
        DebugOutput("Enter: a trace");
        // An empty variable counts as not asking. When asked, the line gets a newline of its own.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), *asked ? "Enter: a trace\n" : "") << "KESTU_DEBUG=" << asked;
    }
}

TEST(LinuxEnvironment, LocaleFactsAreTheUsersAndDefaultWhereItTellsNone)
{
    // With a null name setlocale just reads the locale. The result is copied, as later calls may
    // overwrite its buffer.
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    {
        // No such locale is installed, so all four facts must fall back to the same word.
        const test::TScopedEnvironment locale("LC_ALL", "xx_NOWHERE.UTF-8");
        for (const std::string& fact : {GetLocaleLanguageName(), GetLocaleCountryName(), GetLocaleDecimalSeparator(),
                                        GetLocaleThousandSeparator()})
            EXPECT_EQ(fact, "default");
    }
    {
        // The POSIX locale has "." between whole and fraction, and nothing between thousands.
        const test::TScopedEnvironment locale("LC_ALL", "C.UTF-8");
        EXPECT_EQ(GetLocaleDecimalSeparator(), ".");
        EXPECT_EQ(GetLocaleThousandSeparator(), "default");
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale) << "the process's locale is left alone";
}

TEST(LinuxEnvironment, TheSystemIsNamedWithItsKernelRelease)
{
    std::string release;
    // getline drops the newline that ends the kernel's line, so the release can be compared as it
    // is.
    std::getline(std::ifstream("/proc/sys/kernel/osrelease"), release);
    ASSERT_FALSE(release.empty());
    EXPECT_EQ(GetSystemVersionName(), "Linux " + release);
}

} // namespace
} // namespace kestu::platform
