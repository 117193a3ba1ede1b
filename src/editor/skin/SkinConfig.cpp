/*
 * Fills a skin's settings either with the built-in values or from an ini file. Both ways walk the
 * same tables, which tie each key to the field it sets, so a new setting needs one table row to be
 * covered by both. Starting values are put in place before the file is read, as they serve as
 * fallbacks for missing keys. Image links are stored as names without extension, matching the list
 * of images to load.
 */
#include "editor/skin/SkinConfig.h"

#include "editor/skin/SharedIniFile.h"
#include "platform/system/Paths.h"

namespace kestu::editor {
namespace {

// Also what a colour missing from an ini file becomes, when it has no other field to fall back on.
constexpr std::string_view BlackText = "$00000000";

/// A field with its key in the file, and its value in the built-in skin.
struct TSkinKey {
    std::string Key;
    // A reference into the configuration: assigning to it changes the setting itself, even through
    // a const key. The table must therefore not outlive the configuration it was made from.
    std::string& Field;
    // Used by ResetToDefault alone; loading a file does not look at it. A view, so it must point
    // at text that lasts, such as a literal.
    std::string_view BuiltIn;
    /// A field that comes earlier, and stands in when the key is missing.
    const std::string* Fallback = nullptr;
};

// The label colour must stay ahead of the four that fall back on it, since they read the field at
// the time their own row is handled. A file that sets LabelTextColor to "$000000FF" and no
// InfoTextColor gives both that value. A missing SliderColor turns black on loading, not the
// built-in grey.
std::vector<TSkinKey> ColorKeys(TSkinConfig& config)
{
    TWaveformDisplay& wave = config.WaveformDisplay;
    return {
        {"LabelTextColor", config.LabelTextColor, BlackText},
        {"PadControlLabelColor", config.PadControlLabelColor, BlackText, &config.LabelTextColor},
        {"BrowserLabelColor", config.BrowserLabelColor, BlackText, &config.LabelTextColor},
        {"SampleControlLabelColor", config.SampleControlLabelColor, BlackText, &config.LabelTextColor},
        {"InfoTextColor", config.InfoTextColor, BlackText, &config.LabelTextColor},
        {"ButtonTextColor", config.ButtonTextColor, BlackText},
        {"LcdTextColor", config.LcdTextColor, BlackText},
        {"DrumPadTextColor", config.DrumPadTextColor, BlackText},
        {"SliderColor", config.SliderColor, "$00808080"},
        {"wfdAmpEnvColor", wave.AmpEnvColor, "$00808080"},
        {"wfdPitchEnvColor", wave.PitchEnvColor, "$000000FF"},
        {"wfdWaveformColor", wave.WaveformColor, "$00464037"},
        {"wfdStartEndPointColor", wave.StartEndPointColor, BlackText},
    };
}

// Several buttons, such as Menu and Drumkit, have a row for the off image alone, so neither
// loading nor resetting touches their on image. Different buttons may name the same built-in
// image, while a skin can still give each its own through its key.
std::vector<TSkinKey> ButtonKeys(TButtons& buttons)
{
    return {
        {"MenuButton", buttons.Menu.ButtonOff, "Button"},
        {"AutoButtonOff", buttons.Auto.ButtonOff, "Button"},
        {"AutoButtonOn", buttons.Auto.ButtonOn, "ButtonLight"},
        {"PadDisplayButton", buttons.PadDisplayMode.ButtonOff, "Button"},
        {"MidiButtonOff", buttons.Midi.ButtonOff, "Button"},
        {"MidiButtonOn", buttons.Midi.ButtonOn, "ButtonLight"},
        {"PreviewButtonOff", buttons.Preview.ButtonOff, "HeadPhoneButton"},
        {"PreviewButtonOn", buttons.Preview.ButtonOn, "HeadPhoneButtonOn"},
        {"SoloButtonOff", buttons.Solo.ButtonOff, "Button"},
        {"SoloButtonOn", buttons.Solo.ButtonOn, "SoloButtonLight"},
        {"MuteButtonOff", buttons.Mute.ButtonOff, "Button"},
        {"MuteButtonOn", buttons.Mute.ButtonOn, "MuteButtonLight"},
        {"AmpEnvButtonOff", buttons.AmpEnv.ButtonOff, "AmpButton"},
        {"AmpEnvButtonOn", buttons.AmpEnv.ButtonOn, "AmpButtonState"},
        {"PitchEnvButtonOff", buttons.PitchEnv.ButtonOff, "AmpButton"},
        {"PitchEnvButtonOn", buttons.PitchEnv.ButtonOn, "AmpButtonState"},
        {"ShowBrowserButtonOff", buttons.ShowBrowser.ButtonOff, "ShowBrowserOff"},
        {"ShowBrowserButtonOn", buttons.ShowBrowser.ButtonOn, "ShowBrowserOn"},
        {"FxTypeOneButtonOff", buttons.FxTypeOne.ButtonOff, "Button"},
        {"FxTypeOneButtonOn", buttons.FxTypeOne.ButtonOn, "ButtonLight"},
        {"DrumkitButton", buttons.Drumkit.ButtonOff, "DrumKitButton"},
        {"EnvMiniPanelButton", buttons.EnvMiniPanel.ButtonOff, "MiniPanelButton"},
        {"SamplesMiniPanelButton", buttons.SamplesMiniPanel.ButtonOff, "MiniPanelButton"},
        {"ModMiniPanelButton", buttons.ModMiniPanel.ButtonOff, "MiniPanelButton"},
    };
}

// The keys are the names that skin files use and need not match the fields: "AttackKnob" sets
// AKnob. Changing a key would make existing skins lose that link.
std::vector<TSkinKey> KnobKeys(TKnobs& knobs)
{
    return {
        {"PitchKnob", knobs.Pitch.ImageStrip, "MainKnob"},
        {"VolumeKnob", knobs.Volume.ImageStrip, "MainKnob"},
        {"BalanceKnob", knobs.Balance.ImageStrip, "MainKnob"},
        {"FxParOneKnob", knobs.FxParOne.ImageStrip, "MainKnob"},
        {"FxParTwoKnob", knobs.FxParTwo.ImageStrip, "MainKnob"},
        {"VelToOneKnob", knobs.VelToOne.ImageStrip, "MainKnob"},
        {"VelToTwoKnob", knobs.VelToTwo.ImageStrip, "MainKnob"},
        {"VelToThreeKnob", knobs.VelToThree.ImageStrip, "MainKnob"},
        {"HumaniseOneKnob", knobs.HumaniseOne.ImageStrip, "MainKnob"},
        {"HumaniseTwoKnob", knobs.HumaniseTwo.ImageStrip, "MainKnob"},
        {"HumaniseThreeKnob", knobs.HumaniseThree.ImageStrip, "MainKnob"},
        {"AttackKnob", knobs.AKnob.ImageStrip, "AmpKnobs"},
        {"HoldKnob", knobs.HKnob.ImageStrip, "AmpKnobs"},
        {"DecayKnob", knobs.DKnob.ImageStrip, "AmpKnobs"},
        {"ReleaseKnob", knobs.RKnob.ImageStrip, "AmpKnobs"},
        {"L1Knob", knobs.L1Knob.ImageStrip, "PitchKnobs"},
        {"T1Knob", knobs.T1Knob.ImageStrip, "PitchKnobs"},
        {"L2Knob", knobs.L2Knob.ImageStrip, "PitchKnobs"},
        {"T2Knob", knobs.T2Knob.ImageStrip, "PitchKnobs"},
        {"SampleOffsetKnob", knobs.SampleOffset.ImageStrip, "SampleKnobs"},
        {"SamplePitchKnob", knobs.SamplePitch.ImageStrip, "SampleKnobs"},
        {"SampleVolumeKnob", knobs.SampleVolume.ImageStrip, "SampleKnobs"},
        {"SampleBalanceKnob", knobs.SampleBalance.ImageStrip, "SampleKnobs"},
        {"PreviewVolumeKnob", knobs.PreviewVolume.ImageStrip, "PreviewVolumeKnob"},
    };
}

// The two hover fields of the wide button read one key and so stay equal. The rows for the
// collapse button must follow those of the layer button, whose images they borrow when a skin does
// not name its own.
std::vector<TSkinKey> PanelKeys(TSkinConfig& config)
{
    TButtonInfo& wide = config.WaveformDisplay.ButtonWide;
    TButtonInfo& layer = config.WaveformDisplay.SampleItemButton;
    TButtonInfo& collapse = config.Buttons.CollapseFoldersButton;
    return {
        {"MainPanel", config.Panels.MainPanel, "MainPanel"},
        {"BrowserPanel", config.Panels.BrowserPanel, "BrowserPanel"},
        {"SidePanel", config.Panels.SidePanel, "SidePanel"},
        {"OptionsPanel", config.Panels.OptionsPage, "SetupPanel"},
        {"wfdWideButtonOff", wide.ButtonOff, "LcdButtonWide"},
        {"wfdWideButtonOn", wide.ButtonOn, "LcdButtonWide"},
        {"wfdWideButtonMouseOver", wide.ButtonOffMouseOver, "LcdButtonWide"},
        {"wfdWideButtonMouseOver", wide.ButtonOnMouseOver, "LcdButtonWide"},
        {"wfdSampleItemButtonOff", layer.ButtonOff, "LcdButton"},
        {"wfdSampleItemButtonOn", layer.ButtonOn, "LcdButtonState"},
        {"wfdSampleItemButtonOffMouseOver", layer.ButtonOffMouseOver, "LcdButton"},
        {"wfdSampleItemButtonOnMouseOver", layer.ButtonOnMouseOver, "LcdButtonState"},
        {"wfdSwap", config.WaveformDisplay.Swap, "Swap"},
        {"wfdCopy", config.WaveformDisplay.Copy, "Copy"},
        {"CollapseFolderButton", collapse.ButtonOff, "LcdButton", &layer.ButtonOff},
        {"CollapseFolderButtonMouseOver", collapse.ButtonOffMouseOver, "LcdButton", &layer.ButtonOffMouseOver},
    };
}

// Makes four rows for each pad, with the pad's index from zero in front: the first pad reads
// "0PadDefault", "0PadSelected", "0PadTriggered" and "0PadMultiSelected". The size of PadInfo
// decides how many pads are covered.
std::vector<TSkinKey> PadKeys(TSkinConfig& config)
{
    std::vector<TSkinKey> keys;
    for (std::size_t index = 0; index < config.PadInfo.size(); ++index) {
        TPadInfo& pad = config.PadInfo[index];
        const std::string number = std::to_string(index);
        keys.push_back({number + "PadDefault", pad.PadBitmap, "Pad"});
        keys.push_back({number + "PadSelected", pad.SelectedBitmap, "PadSelected"});
        keys.push_back({number + "PadTriggered", pad.TriggeredBitmap, "PadTriggered"});
        keys.push_back({number + "PadMultiSelected", pad.MultiSelectedBitmap, "PadMultiSelected"});
    }
    return keys;
}

template <typename TAction>
void ForEachImageLink(TSkinConfig& config, TAction action)
{
    // The tables are complete before the first action runs, but they hold references and pointers,
    // so an action sees what earlier ones have written. That is what makes the fallbacks work, and
    // why the order of rows counts.
    for (const auto& keys : {ButtonKeys(config.Buttons), KnobKeys(config.Knobs), PanelKeys(config), PadKeys(config)})
        for (const TSkinKey& key : keys)
            action(key);
}

// Takes the places from a newly made configuration, so that their defaults are kept in one spot,
// with the type.
void ResetStatusPlaces(TSkinConfig& config)
{
    const TSkinConfig fresh;
    config.InfoTextPos1 = fresh.InfoTextPos1;
    config.InfoTextPos2 = fresh.InfoTextPos2;
}

// The name is the first part of the key: "InfoTextPos1" reads "InfoTextPos1Left",
// "InfoTextPos1Width" and so on. A missing key keeps the value that the place already has, so the
// caller must reset the place first, or the former skin's would show through.
void ReadStatusPlace(const TUniqueIniFile& ini, const std::string& name, TInfoText& place)
{
    place.Left = ini.ReadString("Other Settings", name + "Left", place.Left);
    place.Width = ini.ReadString("Other Settings", name + "Width", place.Width);
    place.Top = ini.ReadString("Other Settings", name + "Top", place.Top);
    place.Height = ini.ReadString("Other Settings", name + "Height", place.Height);
}

} // namespace

// Sets the starting values of the fields that have no row in the tables. LoadFromFileINI uses them
// as fallbacks, so it must call this before it reads the colours. The table fields are left alone,
// because both callers overwrite them.
void TSkinConfig::Clear()
{
    Images.clear();
    SelectedNodeColor = BlackText;
    SelectedNodeAlpha = 35;
    DrumPadMuteOutlineColor = "$000000FF";
    DrumPadSoloOutlineColor = "$0000FFFF";
}

// The names given by the built-in links must also be in the list of images below, since an image
// that is not listed is not loaded.
void TSkinConfig::ResetToDefault()
{
    Clear();
    ShowLabels = true;
    ResetStatusPlaces(*this);
    for (const TSkinKey& color : ColorKeys(*this))
        color.Field = color.BuiltIn;
    ForEachImageLink(*this, [](const TSkinKey& link) { link.Field = link.BuiltIn; });
    // Must come after the links, which fill the layer button. It replaces the collapse button's
    // own built-in images and also gives it the on images, for which it has no rows.
    Buttons.CollapseFoldersButton = WaveformDisplay.SampleItemButton;
    // clang-format off
    Images = {
        "MainKnob", "BiPolarKnob", "PreviewVolumeKnob", "Pad", "PadTriggered", "PadSelected", "PadMultiSelected",
        "MainPanel", "BrowserPanel", "SidePanel", "Button", "ButtonLight", "HeadPhoneButton", "HeadPhoneButtonOn",
        "SoloButtonLight", "MuteButtonLight", "LcdButton", "LcdButtonState", "LcdButtonWide", "MiniPanelButton",
        "AmpButton", "AmpButtonState", "DrumKitButton", "SetupPanel", "AmpKnobs", "PitchKnobs", "SampleKnobs",
        "SampleItemBackground", "SampleMouseOverItem", "SampleIndexItem", "ShowBrowserOff", "ShowBrowserOn", "Swap",
        "Copy", "FolderOpened", "FolderClosed", "WaveIcon",
    };
    // clang-format on
}

void TSkinConfig::LoadFromFileINI(std::string_view fileName)
{
    // Comes before Clear: if the file cannot be read, the exception leaves the present settings
    // whole. The hold lasts for this call, so the file is read anew next time unless someone else
    // holds it.
    const TSharedIniFile ini = GetSharedIniFile(fileName);
    Clear();

    ShowLabels = ini->ReadBool("Other Settings", "ShowLabels", true);
    // Needed because this object may still carry the places of the skin before.
    ResetStatusPlaces(*this);
    ReadStatusPlace(*ini, "InfoTextPos1", InfoTextPos1);
    ReadStatusPlace(*ini, "InfoTextPos2", InfoTextPos2);

    // The second use of each field is its value from Clear: without the key, the alpha stays 35.
    SelectedNodeAlpha = ini->ReadInteger("Colors", "SelectedNodeAlpha", SelectedNodeAlpha);
    SelectedNodeColor = ini->ReadString("Colors", "SelectedNodeColor", SelectedNodeColor);
    DrumPadMuteOutlineColor = ini->ReadString("Colors", "DrumPadMuteColor", DrumPadMuteOutlineColor);
    DrumPadSoloOutlineColor = ini->ReadString("Colors", "DrumPadSoloColor", DrumPadSoloOutlineColor);
    // An empty value counts as missing too, so "InfoTextColor=" also falls back to the label
    // colour.
    for (const TSkinKey& color : ColorKeys(*this))
        color.Field = ini->ReadString("Colors", color.Key, color.Fallback ? *color.Fallback : BlackText);

    // Each line in these sections is a file name and not a key with a value, so the lines are
    // taken whole: "Pad.png" becomes "Pad". Names from both sections go into one list, and a name
    // that appears twice is kept twice.
    for (const std::string_view section : {"Image Files", "Browser Icons"})
        for (const std::string& line : ini->ReadSectionValues(section))
            Images.push_back(platform::ChangeFileExt(line, ""));
    ForEachImageLink(*this, [&](const TSkinKey& link) {
        // Read with an empty fallback so that a missing link can be told from a given one.
        const std::string file = ini->ReadString("Image Links", link.Key, "");
        // The borrowed name has lost its extension already, as its own row came earlier. A given
        // file is cut the same way, "Knob.png" to "Knob", so that it matches the name in the list
        // of images. A missing link without a fallback names no image, and the built-in name is
        // not used.
        link.Field = file.empty() && link.Fallback ? *link.Fallback : platform::ChangeFileExt(file, "");
    });
}

} // namespace kestu::editor
