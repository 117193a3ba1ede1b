#include "instrument/MasterEffect.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

namespace kestu::instrument {

void TMasterEffect::ClearTriggerNote(int padIndex)
{
    OnPad(padIndex, &TPad::SetRegion, shared::TPadRegion{shared::AnyChannel, -1, -1, -1});
    fTriggerMapFileName = std::string();
}

bool TMasterEffect::TakeHasBeenTriggered(int padIndex)
{
    TPad* pad = FindPad(padIndex);
    const bool wasHit = pad && pad->HasBeenTriggered();
    if (wasHit)
        pad->SetHasBeenTriggered(false);
    return wasHit;
}

void TMasterEffect::ReloadSamples(int padIndex)
{
    OnPad(padIndex, &TPad::ReloadSamples);
    SamplesChanged();
}

void TMasterEffect::SetLayerFramesInView(int padIndex, int layer, int first, int last)
{
    if (const engine::TLayerRef found = FindLayer(padIndex, layer))
        found->Parameters.FramesInView = engine::TFramesInView{first, last};
}

void TMasterEffect::SetLoopStart(int padIndex, int layer, int frame)
{
    if (const engine::TLayerRef found = FindLayer(padIndex, layer))
        found->Sample.SetLoopStart(frame);
}

void TMasterEffect::SetLoopEnd(int padIndex, int layer, int frame)
{
    if (const engine::TLayerRef found = FindLayer(padIndex, layer))
        found->Sample.SetLoopEnd(frame);
}

void TMasterEffect::DetachTemporaryFiles()
{
    const std::string& temporaryFolder = shared::GetGlobals().Directories.TempDir;
    for (const TPad& pad : fPads)
        for (const engine::TLayerRef& layer : pad.LayerManager().Snapshot().Slots)
            if (const std::string folder = platform::ExtractFileDir(layer->Sample.Filename());
                !folder.empty() && platform::IsSameFile(folder, temporaryFolder))
                layer->Sample.SetFilename({});
    SamplesChanged();
}

} // namespace kestu::instrument
