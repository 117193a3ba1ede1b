#include "plugin/Plugin.h"

namespace kestu::plugin {

APlugin::APlugin(platform::TAudioMaster audioMaster, const platform::TEffectEntries& entries)
    : TPlugTemplate(audioMaster, entries)
{
    SetEditor(std::make_unique<AEditor>(MasterEffect()));
}

APlugin::~APlugin()
{
    // The editor must go before the instrument that it shows.
    SetEditor(nullptr);
}

void APlugin::Close()
{
    OwnEditor().CloseWindow();
    // A knob whose own call to the host brought this about ends its gesture only later, when nobody listens.
    EndOpenEdits();
    MasterEffect().SettleRequests();
    MasterEffect().SetHost(nullptr);
    Withdraw();
}

void APlugin::Resume()
{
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

bool APlugin::SizeWindow(int width, int height)
{
    const bool agreed = TPlugTemplate::SizeWindow(width, height);
    OwnEditor().ForceGuiUpdates();
    return agreed;
}

} // namespace kestu::plugin
