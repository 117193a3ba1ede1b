#include "plugin/Plugin.h"

namespace kestu::plugin {

void APlugin::Close()
{
    MasterEffect().SetHost(nullptr);
    Withdraw();
}

void APlugin::Resume()
{
    TPlugTemplate::Resume();
    // Some hosts change the rate without telling; others tell, and do not answer when asked.
    const float hostRate = GetHostSampleRate();
    SetSampleRate(hostRate > 0 ? hostRate : SampleRate());
    SetBlockSize(BlockSize());
    AskHost(platform::THostRequest::WantEvents, 0, 1);
    MasterEffect().Resume();
}

void APlugin::Suspend()
{
    MasterEffect().Suspend();
}

} // namespace kestu::plugin
