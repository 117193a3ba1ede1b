#pragma once

#include "plugin/Editor.h"
#include "plugin/PlugTemplate.h"

namespace kestu::plugin {

/// The object that the module's entry makes: it starts and stops the instrument as the host says.
class APlugin final : public TPlugTemplate {
public:
    APlugin(platform::TAudioMaster audioMaster, const platform::TEffectEntries& entries);
    ~APlugin() override;

    /// The host has let go of the instance. It gets no more calls, though the object may last a little longer.
    void Close();

    AEditor& OwnEditor() const { return static_cast<AEditor&>(*Editor()); }

private:
    void Resume() override;
    void Suspend() override;
    bool SizeWindow(int width, int height) override;
};

} // namespace kestu::plugin
