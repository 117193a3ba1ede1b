#pragma once

#include "end_to_end/hostile/Mischief.h"

#include <thread>

namespace kestu::test {

/// An instance that three threads work on for as long as it lives: one plays it, one sets its parameters, and one
/// saves and restores its state and changes its rate. The thread that made it is left the editor.
class TBusyInstance {
public:
    /// It begins with one of the states, which must outlive it.
    TBusyInstance(const host::TModule& module, std::span<const platform::TBytes> states, TTrial& trial, TDice& dice,
                  THostProfile profile = {});

    TInstance Instance;

    platform::TBytes SaveState();

private:
    void Play(const std::stop_token& stop, TDice dice);
    void Automate(const std::stop_token& stop, TDice dice);
    void SaveAndRestore(const std::stop_token& stop, TDice dice);

    std::span<const platform::TBytes> fStates;
    TTrial& fTrial;
    /// The bytes of a state last only until the next is asked for, or the instance is resumed.
    std::recursive_mutex fStateLock;
    std::vector<std::jthread> fThreads;
};

} // namespace kestu::test
