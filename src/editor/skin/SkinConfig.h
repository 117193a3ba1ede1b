#pragma once

#include "shared/PadTypes.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::editor {

// An image is named by its file's name without the extension. A colour is a text of the form "$00BBGGRR".

struct TButtonInfo {
    std::string ButtonOff, ButtonOn, ButtonOffMouseOver, ButtonOnMouseOver;
};

struct TKnobInfo {
    std::string ImageStrip;
};

struct TPadInfo {
    std::string PadBitmap, SelectedBitmap, TriggeredBitmap, MultiSelectedBitmap;
};

struct TWaveformDisplay {
    TButtonInfo ButtonWide, SampleItemButton;
    std::string Copy, Swap;
    std::string AmpEnvColor, PitchEnvColor, WaveformColor, StartEndPointColor;
};

struct TPanels {
    std::string MainPanel, BrowserPanel, SidePanel, OptionsPage;
};

struct TKnobs {
    TKnobInfo Pitch, Volume, Balance, FxParOne, FxParTwo;
    TKnobInfo VelToOne, VelToTwo, VelToThree, HumaniseOne, HumaniseTwo, HumaniseThree;
    TKnobInfo AKnob, HKnob, DKnob, RKnob, L1Knob, T1Knob, L2Knob, T2Knob;
    TKnobInfo SampleOffset, SamplePitch, SampleVolume, SampleBalance, PreviewVolume;
};

struct TButtons {
    TButtonInfo Menu, Auto, PadDisplayMode, Midi, Preview, Mute, Solo, Drumkit, ShowBrowser, AmpEnv, PitchEnv;
    TButtonInfo FxTypeOne, CollapseFoldersButton, EnvMiniPanel, ModMiniPanel, SamplesMiniPanel;
};

/// A place of the status line, as decimal texts.
struct TInfoText {
    std::string Left, Top, Height, Width;
};

/// What a skin's "config.ini" says: its images, which control shows which, and the colours.
struct TSkinConfig {
    /// Empties the list of images and resets the four colours that have defaults of their own.
    void Clear();
    /// What a skin folder without a configuration is taken to hold.
    void ResetToDefault();
    /// What the file's format cannot say stays as it was.
    void LoadFromFileINI(std::string_view fileName);

    std::vector<std::string> Images;
    std::array<TPadInfo, shared::PadCount> PadInfo;
    TWaveformDisplay WaveformDisplay;
    TKnobs Knobs;
    TButtons Buttons;
    TPanels Panels;
    bool ShowLabels = false;
    std::string LabelTextColor, PadControlLabelColor, BrowserLabelColor, SampleControlLabelColor, InfoTextColor;
    std::string ButtonTextColor, LcdTextColor, SliderColor, DrumPadTextColor, SelectedNodeColor;
    int SelectedNodeAlpha = 0;
    std::string DrumPadMuteOutlineColor, DrumPadSoloOutlineColor;
    /// Without and with the orphaned-samples button beside it.
    TInfoText InfoTextPos1{"15", "350", "16", "316"};
    TInfoText InfoTextPos2{"49", "350", "16", "282"};
};

} // namespace kestu::editor
