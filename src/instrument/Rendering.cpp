#include "instrument/MasterEffect.h"

#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"
#include "shared/ScopeGuard.h"

namespace kestu::instrument {

using audio::TAbSampleClass;
using engine::TDrumPad;

namespace {

/// Silences a pad, and keeps notes from starting it for as long as the result lives.
auto HoldSilent(TDrumPad& pad)
{
    pad.SetIgnoreTrigger(true);
    pad.Kill();
    return shared::TScopeGuard([&pad] { pad.SetIgnoreTrigger(false); });
}

} // namespace

bool TMasterEffect::RenderPad(const TDrumPad& pad, TAbSampleClass& render)
{
    const auto player = CopyOfPad(pad);
    player->SetHumanisePitchAmount(0);
    player->SetHumaniseTimeAmount(0);
    player->SetHumaniseVelocityAmount(0);
    player->RenderPadToSample(render);
    return render.SampleFrames() > 0;
}

bool TMasterEffect::ReplaceWithRender(TDrumPad& pad)
{
    const auto silent = HoldSilent(pad);
    TAbSampleClass render(SampleRate());
    if (!RenderPad(pad, render) || !render.ChangeSamplerate(audio::StandardSampleRate))
        return false;

    const auto rendered = NewScratchPad(pad);
    if (!rendered->LayerManager().LoadFromSample(render, 0, render.SampleFrames()))
        return false;
    rendered->LayerManager().GetLayerPar(0)->IsNormalised = false;
    rendered->SetVelToAmp(pad.VelToAmp());
    rendered->SetVelToFxParOne(pad.VelToFxParOne());
    rendered->SetVelToFxParTwo(pad.VelToFxParTwo());
    rendered->SetPadName(pad.PadName());
    SwapInPad(pad, *rendered);

    // Named last, so that the layers that it replaces do not count as using a name.
    pad.LayerManager().SetSampleName(0, MakeUniqueSampleName(platform::ChangeFileExt(pad.PadName(), ".wav")));
    SamplesChanged();
    return true;
}

void TMasterEffect::RenderPadToRam(int padIndex)
{
    if (TDrumPad* pad = FindPad(padIndex))
        ReplaceWithRender(*pad);
}

void TMasterEffect::RenderPadToDisk(int padIndex, const std::string& fileName)
{
    if (TDrumPad* pad = FindPad(padIndex); pad && ReplaceWithRender(*pad))
        // False only for a render too large to encode, which is then not written; the pad keeps it.
        static_cast<void>(SaveSample(padIndex, 0, fileName));
}

void TMasterEffect::SaveRenderToDisk(int padIndex, const std::string& fileName)
{
    TDrumPad* pad = FindPad(padIndex);
    if (!pad)
        return;

    const auto silent = HoldSilent(*pad);
    TAbSampleClass render(SampleRate());
    if (RenderPad(*pad, render))
        // False only for a render too large to encode, which is then not written.
        static_cast<void>(render.SaveSample(fileName, platform::Round(render.SampleRate())));
}

} // namespace kestu::instrument
