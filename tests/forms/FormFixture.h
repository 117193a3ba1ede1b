#pragma once

#include "forms/FormDriver.h"

#include <gmock/gmock.h>

namespace kestu::test {

/// An empty form in the host's window, and a log for its handlers.
class TFormFixture : public testing::Test {
protected:
    TFormFixture()
    {
        form.SetSize(400, 300);
        driver.Open(form);
    }

    /// A handler for any event that writes the entry and answers `TResult()`.
    template <class TResult = void>
    auto Logs(std::string entry)
    {
        return [this, entry](const auto&...) {
            log.push_back(entry);
            return TResult();
        };
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    TFormDriver driver;
    std::vector<std::string> log;
    forms::TForm form;
};

} // namespace kestu::test
