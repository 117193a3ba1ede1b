#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kestu::platform {

struct TReportSection {
    std::string Title;
    std::vector<std::string> Lines;
};

/// Keeps a record of exceptions that had nowhere else to go. It shows nothing and catches no signal: the process
/// belongs to the host.
class TCrashReporter {
public:
    /// Both are called for each report. With an empty file name the report only goes to the debugger.
    TCrashReporter(std::function<std::string()> reportFile, std::function<TReportSection()> details);

    /// Appends a report to the file, unless it would repeat the one before. Any thread.
    void Report(const std::exception_ptr& error) noexcept;

private:
    void Append(const std::string& message) const;

    std::function<std::string()> fReportFile;
    std::function<TReportSection()> fDetails;
    std::mutex fMutex;
    std::string fLastMessage;
};

} // namespace kestu::platform
