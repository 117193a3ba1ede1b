#pragma once

#include <string>
#include <string_view>

namespace kestu::instrument {

/// What an instance and its editor may ask of the host. The plug-in object implements it.
class IPluginHost {
public:
    virtual ~IPluginHost() = default;

    // These three come from any thread, the audio thread included, and never with a lock of the instance held.

    /// Asks the host to read the parameters again.
    virtual bool UpdateDisplay() = 0;
    /// Asks the host to read the output layout again. Answers whether it will.
    virtual bool IOChanged() = 0;
    /// Changes the number of output channels that the plug-in announces.
    virtual void SetNumOutputs(int count) = 0;

    // The rest is the editor's, on the interface thread.

    /// A gesture on a host parameter: its start, each new value, and its end. The value also reaches the instance.
    virtual void BeginEdit(int index) = 0;
    virtual void SetParameterAutomated(int index, float value) = 0;
    virtual void EndEdit(int index) = 0;

    /// Asks the host to resize the editor's frame. Answers whether it did.
    virtual bool SizeWindow(int width, int height) = 0;
    /// The host's answer about one of its capabilities: 1 yes, -1 no, 0 it does not know.
    virtual int CanHostDo(std::string_view capability) = 0;
    /// The folder of the host's project; empty when the host does not tell.
    virtual std::string GetProjectPath() = 0;
};

/// Stands in while an instance has no host: it does nothing and refuses everything.
IPluginHost& NoHost();

} // namespace kestu::instrument
