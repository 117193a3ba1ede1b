#pragma once

#include "instrument/MasterEffect.h"
#include "shared/Guarded.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace kestu::test {

/// The host of one instance for as long as it lives. It notes what it is asked as texts such as "BeginEdit 3" and
/// "SizeWindow 802 376"; display updates, of which there are many, it only counts.
class TRecordingHost : public instrument::IPluginHost {
public:
    explicit TRecordingHost(instrument::TMasterEffect& effect) : fEffect(effect) { fEffect.SetHost(this); }
    TRecordingHost(const TRecordingHost&) = delete;
    TRecordingHost& operator=(const TRecordingHost&) = delete;
    ~TRecordingHost() override { fEffect.SetHost(nullptr); }

    bool AcceptsIOChanges = true;
    bool AcceptsResizing = true;
    int CanDoAnswer = 1;
    std::string ProjectPath;

    std::atomic<int> DisplayUpdates = 0;
    /// The value of the last "SetParameterAutomated".
    float AutomatedValue = 0;

    /// What was asked since the last time.
    std::vector<std::string> TakeCalls()
    {
        return fCalls.Update([](std::vector<std::string>& calls) { return std::exchange(calls, {}); });
    }

    bool UpdateDisplay() override
    {
        ++DisplayUpdates;
        return true;
    }

    bool IOChanged() override
    {
        Note("IOChanged");
        return AcceptsIOChanges;
    }

    void SetNumOutputs(int count) override { Note("SetNumOutputs", {count}); }
    void BeginEdit(int index) override { Note("BeginEdit", {index}); }
    void EndEdit(int index) override { Note("EndEdit", {index}); }

    void SetParameterAutomated(int index, float value) override
    {
        Note("SetParameterAutomated", {index});
        AutomatedValue = value;
        fEffect.setParameter(index, value);
    }

    bool SizeWindow(int width, int height) override
    {
        Note("SizeWindow", {width, height});
        return AcceptsResizing;
    }

    int CanHostDo(std::string_view) override { return CanDoAnswer; }
    std::string GetProjectPath() override { return ProjectPath; }

private:
    void Note(std::string call, std::initializer_list<int> arguments = {})
    {
        for (const int argument : arguments)
            call += " " + std::to_string(argument);
        fCalls.Update([&](std::vector<std::string>& calls) { calls.push_back(call); });
    }

    instrument::TMasterEffect& fEffect;
    shared::TGuarded<std::vector<std::string>> fCalls;
};

} // namespace kestu::test
