/*
 * Puts a row of preview widgets on the browser panel and keeps them in step with the program. The
 * constructor places the widgets and hooks up their events, and user actions flow out to the
 * effect's preview volume and to the global options. Refresh brings the same two values back into
 * the widgets and then fills the labels from the preview player's facts.
 */
#include "editor/browser/PreviewControls.h"

#include "editor/EditorWindow.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "editor/status/StatusLine.h"
#include "platform/system/Numbers.h"
#include "shared/KestuGlobals.h"

namespace kestu::editor {

using namespace controls;

namespace {

std::string PreviewLengthText(int frames, int sampleRate)
{
    // The factor 1000.0 makes the product a double, so long files do not overflow an int. 22050
    // frames at 44100 give 500 and are shown in ms; 529200 frames give 12000, shown as 12 sec.
    // Below ten seconds two decimals are kept. The caller must rule out a rate of zero.
    const int milliseconds = platform::Round(1000.0 * frames / sampleRate);
    if (milliseconds < 1000)
        return std::to_string(milliseconds) + "  ms";
    const double seconds = milliseconds / 1000.0;
    return (seconds < 10 ? platform::FloatToStrFixed(seconds, 2) : std::to_string(platform::Round(seconds))) + "  sec";
}

} // namespace

TPreviewControls::TPreviewControls(TEditorWindow& window)
    : TRegion(window), fButton(window.BrowserPanel().AddAt<TVstAnimationButton>(5, 350, 18, 18)),
      fChannels(window.BrowserPanel().AddAt<TVstLabel>(27, 350, 30, 18)),
      fSampleRate(window.BrowserPanel().AddAt<TVstLabel>(57, 350, 60, 18)),
      fLength(window.BrowserPanel().AddAt<TVstLabel>(117, 350, 64, 18)),
      fVolume(window.BrowserPanel().AddAt<TVstKnob>(185, 348, 22, 22))
{
    fChannels.Name = "ch";
    fSampleRate.Name = "sr";
    fLength.Name = "size";

    fButton.Name = "SamplePreviewButton";
    fButton.OnMouseDown = [this](const TMouseEvent& event) { PreviewButtonMouseDown(event); };
    Window.StatusLine().Describe(fButton, "Sample Preview On/Off");

    fVolume.Name = "PreviewVolumeKnob";
    fVolume.SetLineWidth(2);
    fVolume.SetPos(MasterEffect.PreviewVolume());
    // The volume reaches the effect only while Window.Manually() is false.
    fVolume.OnChange = [this] {
        if (!Window.Manually())
            MasterEffect.SetPreviewVolume(fVolume.Pos());
    };
    Window.StatusLine().Describe(fVolume, "Preview Volume");
}

void TPreviewControls::Refresh()
{
    // The knob is touched only on a difference, so a refresh that finds both equal leaves it
    // alone.
    if (const float volume = MasterEffect.PreviewVolume(); volume != fVolume.Pos())
        fVolume.SetPos(volume);
    fButton.SetIsButtonOn(shared::GetGlobals().Options.PreviewOn);
    UpdatePreviewInfo();
}

void TPreviewControls::ApplySkin(const TSkin& skin)
{
    const TSkinConfig& config = skin.Config();
    skin.Dress(fButton, config.Buttons.Preview);
    skin.Dress(fVolume, config.Knobs.PreviewVolume);
    for (TVstLabel* label : {&fChannels, &fSampleRate, &fLength})
        label->SetFontColor(SkinColorToInt(config.BrowserLabelColor));
}

void TPreviewControls::UpdatePreviewInfo()
{
    const audio::TPreviewSampleProperties info = MasterEffect.AudioPreviewPlayer().SampleInfo();
    // Without usable facts the labels keep their last texts. The test of the rate also protects
    // the division in PreviewLengthText.
    if (!info.IsValid || info.SampleRate <= 0)
        return;
    fChannels.SetCaption(std::to_string(info.ChannelCount) + " ch");
    fSampleRate.SetCaption(std::to_string(info.SampleRate) + " sr");
    fLength.SetCaption(PreviewLengthText(info.SampleFrames, info.SampleRate));
}

void TPreviewControls::PreviewButtonMouseDown(const TMouseEvent& event)
{
    // These two steps run for whichever button was pressed.
    Window.EditContext = ecNone;
    MasterEffect.MidiManager().SetMidiLearnOn(false);
    if (event.Button == platform::mbLeft) {
        fButton.SetIsButtonOn(!fButton.IsButtonOn());
        // Refresh reads the switch back from this option, so without the store the next refresh
        // would undo the click.
        shared::GetGlobals().Options.PreviewOn = fButton.IsButtonOn();
    } else if (event.Button == platform::mbRight) {
        Window.Menus().ShowKnobMenu(instrument::pnNotAssigned, false);
    }
}

} // namespace kestu::editor
