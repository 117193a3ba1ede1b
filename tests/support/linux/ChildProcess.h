#pragma once

#include <string>
#include <vector>

namespace kestu::test {

/// Another program, which ends no later than this object or this process does.
class TChildProcess {
public:
    explicit TChildProcess(std::vector<std::string> arguments);
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    ~TChildProcess() { Stop(); }

    /// What it has written to its standard output so far.
    const std::string& Output();
    /// Waits for its first line. Throws when it ends without one.
    std::string FirstLine();
    bool HasEnded();
    void Stop();

private:
    bool Read(int milliseconds);

    std::string fProgram;
    int fId = 0;
    int fPipe = -1;
    std::string fOutput;
};

} // namespace kestu::test
