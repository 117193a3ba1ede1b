/*
 * Picks a skin folder, reads its settings and images, and puts them on the editor's controls. The
 * configuration must come first, since its list of image names decides what is loaded. The Dress
 * functions then look up images and colours by the names and texts in it, so they show the state
 * of the latest load.
 */
#include "editor/skin/Skin.h"

#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"
#include "shared/TextUtils.h"

namespace kestu::editor {

using namespace platform;

namespace {

// Tries the folder from the options, then the "Gem (vt)" skin, then the first subfolder listed.
// The result is empty when there is no skin at all.
std::string ChooseSkinFolder()
{
    const shared::TKestuGlobals& globals = shared::GetGlobals();
    const std::string& skins = globals.Directories.KestuSkinsDir;
    for (const std::string& folder : {globals.Options.CurSkinDirectory.Get(), JoinPath(skins, "Gem (vt)")})
        if (DirectoryExists(folder))
            return folder;
    const std::vector<std::string> names = shared::ListSubFolders(skins);
    return names.empty() ? "" : JoinPath(skins, names.front());
}

} // namespace

TColor SkinColorToInt(std::string_view text)
{
    return static_cast<TColor>(shared::SafeStrToInt(text, 0));
}

bool TSkin::Load()
{
    const std::string folder = ChooseSkinFolder();
    if (folder.empty())
        return false;

    fLoadError.clear();
    // A failure does not make Load return false: what was loaded up to then stays in use, and the
    // message is kept for the user. If the configuration raises, the folder and images of the
    // former skin remain.
    try {
        LoadConfig(folder);
        fManager.SkinDirectory = folder;
        // Drops the former skin's items, which would otherwise mix with the new ones.
        fManager.Clear();
        // The configuration lists names without an extension: "Pad" is looked for as "Pad.png".
        for (const std::string& name : fConfig.Images)
            fManager.AddSkinItem({.Name = name, .BitmapFileName = name + ".png", .UseBitmap = true});
        fManager.LoadSkinImages();
    } catch (const std::exception& error) {
        fLoadError = error.what();
    }
    return true;
}

void TSkin::LoadConfig(const std::string& folder)
{
    // Skins of early versions have a "config.txt", which is no longer read: they take the settings of the one before.
    if (const auto ini = FindStoredPath(JoinPath(folder, "config.ini")))
        fConfig.LoadFromFileINI(*ini);
    else if (!FindStoredPath(JoinPath(folder, "config.txt")))
        fConfig.ResetToDefault();
}

void TSkin::Dress(controls::TVstAnimationButton& button, const TButtonInfo& images) const
{
    button.ButtonBackground.SetBitmap(Image(images.ButtonOff));
    button.ButtonOn.SetBitmap(Image(images.ButtonOn));
    button.SetFontColor(SkinColorToInt(fConfig.ButtonTextColor));
}

void TSkin::DressAsWideButton(controls::TVstAnimationButton& button) const
{
    const TButtonInfo& images = fConfig.WaveformDisplay.ButtonWide;
    button.ButtonBackground.SetBitmap(Image(images.ButtonOff));
    // Both hover states take one image; the configuration fills its two hover fields from the same
    // key.
    button.ButtonOffWhileMouseOver.SetBitmap(Image(images.ButtonOffMouseOver));
    button.ButtonOnWhileMouseOver.SetBitmap(Image(images.ButtonOffMouseOver));
    button.SetFontColor(SkinColorToInt(fConfig.LcdTextColor));
}

void TSkin::Dress(controls::TVstKnob& knob, const TKnobInfo& images) const
{
    // A strip's frames are square.
    const TSharedBitmap strip = Image(images.ImageStrip);
    // The width divided by the height gives the number of frames: a strip of 1280 by 40 has 32. A
    // missing strip, or one narrower than high, counts as one frame, which also avoids dividing by
    // zero.
    knob.SetNumberOfGlyphs(strip && strip->Height() > 0 ? std::max(strip->Width() / strip->Height(), 1) : 1);
    knob.SetImageStrip(strip);
}

// The three states share one colour, so the slider looks the same at rest, in use and under the
// mouse.
void TSkin::Dress(controls::TVstSliderBase& slider) const
{
    const platform::TColor color = SkinColorToInt(fConfig.SliderColor);
    slider.SetColorNormal(color);
    slider.SetColorActive(color);
    slider.SetColorMouseOver(color);
}

void TSkin::Dress(controls::TVstPanel& panel, std::string_view background) const
{
    panel.SetBackground(Image(background));
    panel.SetUseBackground(true);
}

void TSkin::Dress(controls::TVstLabel& label, std::string_view color) const
{
    // Sets the visibility each time, so a label hidden for another reason would reappear under a
    // skin that shows labels.
    label.SetVisible(fConfig.ShowLabels);
    label.SetFontColor(SkinColorToInt(color));
}

} // namespace kestu::editor
