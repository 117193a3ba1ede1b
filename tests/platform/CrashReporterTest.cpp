/*
 * Sends three failures through one reporter, a repeat among them, then one that cannot be written,
 * and compares the file with its digits taken out.
 */
#include "platform/system/CrashReporter.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::platform {
namespace {

TEST(CrashReporter, AppendsEachNewFailureAndSurvivesItsOwn)
{
    const test::TTempFolder folder;
    std::string file = folder.Write("Report.txt", "Earlier\r\n");
    TCrashReporter reporter([&] { return file; }, [] { return TReportSection{"Details", {"One", "Two"}}; });
    reporter.Report(std::make_exception_ptr(std::runtime_error("First")));
    reporter.Report(std::make_exception_ptr(std::runtime_error("First")));
    reporter.Report(std::make_exception_ptr(42));
    // The path lambda reads `file` by reference, so this sends the next report into a folder that
    // does not exist.
    file = folder / "Missing/Report.txt";
    reporter.Report(std::make_exception_ptr(std::runtime_error("Lost")));

    std::string shape = folder.Read("Report.txt");
    // Without digits any date and time shrinks to "-- ::", so the clock does not matter.
    std::erase_if(shape, [](char c) { return c == '\r' || (c >= '0' && c <= '9'); });
    EXPECT_EQ(shape, "Earlier\n"
                     "Date: -- ::\nException: First\n\nDetails\nOne\nTwo\n\n"
                     "Date: -- ::\nException: Unknown exception\n\nDetails\nOne\nTwo\n\n");
}

} // namespace
} // namespace kestu::platform
