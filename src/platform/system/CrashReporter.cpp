#include "platform/system/CrashReporter.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

#include <utility>

namespace kestu::platform {

namespace {

std::string MessageOfError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace

TCrashReporter::TCrashReporter(std::function<std::string()> reportFile, std::function<TReportSection()> details)
    : fReportFile(std::move(reportFile)), fDetails(std::move(details))
{}

void TCrashReporter::Report(const std::exception_ptr& error) noexcept
{
    try {
        const std::string message = "Exception: " + MessageOfError(error);
        const std::scoped_lock lock(fMutex);
        // A host repeats a failing call many times a second.
        if (std::exchange(fLastMessage, message) != message)
            Append(message);
    } catch (...) {
        // There is nobody left to tell.
    }
}

void TCrashReporter::Append(const std::string& message) const
{
    DebugOutput(message);
    const std::string file = fReportFile();
    if (file.empty())
        return;

    const TReportSection details = fDetails();
    std::string text = FileExists(file) ? ReadTextFile(file) : "";
    text += JoinLines({"Date: " + GetLocalTimeText(), message, "", details.Title});
    text += JoinLines(details.Lines) + JoinLines({""});
    SaveTextFile(file, text);
}

} // namespace kestu::platform
