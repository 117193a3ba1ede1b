#pragma once

#include "plugin/PlugTemplate.h"

namespace kestu::plugin {

/// The object that the module's entry makes: it starts and stops the instrument as the host says.
class APlugin final : public TPlugTemplate {
public:
    using TPlugTemplate::TPlugTemplate;

    /// The host has let go of the instance. It gets no more calls, though the object may last a little longer.
    void Close();

private:
    void Resume() override;
    void Suspend() override;
};

} // namespace kestu::plugin
