/*
 * Keeps two labels in step with the engine: the line of text and the small button for orphaned
 * samples. The setters and mouse handlers only change the stored texts and flags, and
 * UpdateInfoText then decides from all of them what the line shows. Refresh compares the engine's
 * samples and the embedding option with what is on display, and switches a warning or the button
 * only when they disagree. Each change of the button's visibility goes through PlaceControls,
 * because the line gives way to the button.
 */
#include "editor/status/StatusLine.h"

#include "editor/EditorWindow.h"
#include "editor/menus/Menus.h"
#include "editor/skin/Skin.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"
#include "shared/TextUtils.h"

#include <algorithm>

namespace kestu::editor {
namespace {

constexpr platform::TColor WarningColor = 0x00A4A4FF;
constexpr int SmallWarningWidth = 29;
constexpr char OrphansAreEmbedded[] = "Orphaned Samples: Sample data will be saved into project file.";
constexpr char OrphansWillBeLost[] = "Orphaned samples: Sample data will be lost when project is closed.";

// A text that gives no number falls back to the default, and numbers are held within
// MaxWindowWidth on either side of 0, for heights as well as widths.
void PlaceAsSkinSays(forms::TControl& control, const TInfoText& place, int defaultLeft, int defaultWidth)
{
    const auto number = [](const std::string& text, int fallback) {
        constexpr int Farthest = instrument::TMasterEffect::MaxWindowWidth;
        return std::clamp(shared::SafeStrToInt(text, fallback), -Farthest, Farthest);
    };
    control.SetBounds(number(place.Left, defaultLeft), number(place.Top, 350), number(place.Width, defaultWidth),
                      number(place.Height, 16));
}

// Sets each property for both looks, so a label can change from one to the other in either
// direction.
void SetWarningLook(controls::TVstLabel& label, bool isWarning, platform::TColor textColor)
{
    label.SetColor(WarningColor);
    label.SetTransparent(!isWarning);
    label.SetOutline(isWarning);
    label.SetAlignment(isWarning ? forms::taCenter : forms::taLeftJustify);
    label.SetFontColor(isWarning ? platform::clBlack : textColor);
}

} // namespace

TStatusLine::TStatusLine(TEditorWindow& window)
    : TRegion(window), fInfoText(window.MainPage().Add<controls::TVstLabel>()),
      fOrphanedSamplesButton(window.MainPage().Add<controls::TVstLabel>("O.S."))
{
    fInfoText.Name = "InfoText";
    // HideWarning leaves fWarningType as it was, so the type alone does not tell that the warning
    // is still on display.
    fInfoText.OnClick = [this] {
        if (fIsWarningVisible && fWarningType == wtMissingSamples)
            Window.Menus().ShowMissingSamplesWarningMenu();
    };

    fOrphanedSamplesButton.Name = "OrphanedSamplesButton";
    SetWarningLook(fOrphanedSamplesButton, true, fTextColor);
    fOrphanedSamplesButton.OnClick = [this] { Window.Menus().ShowMissingSamplesWarningMenu(); };
    fOrphanedSamplesButton.OnMouseEnter = [this] {
        SetMouseOverInfo(OrphansAreEmbedded);
        // The type wtNone keeps FollowOrphanedSamples from hiding this text at the next Refresh,
        // as it hides only warnings of type wtMissingSamples.
        ShowWarning(OrphansAreEmbedded, wtNone);
    };
    fOrphanedSamplesButton.OnMouseLeave = [this] {
        SetMouseOverInfo("");
        HideWarning();
    };

    // This reaches PlaceControls, which reads the window's skin, so the window must have its skin
    // before it makes the status line.
    HideSmallWarning();
    HideWarning();
}

void TStatusLine::Refresh()
{
    FollowOrphanedSamples();
    FollowShownLayer();
    UpdateInfoText();
}

void TStatusLine::ApplySkin(const TSkin& skin)
{
    fTextColor = SkinColorToInt(skin.Config().InfoTextColor);
    PlaceControls();
}

void TStatusLine::SetMouseOverInfo(std::string text)
{
    fMouseOverInfo = std::move(text);
    fMouseOverIsFileName = false;
    // Without this, the next Refresh could put the file name of the layer shown before over the
    // new text.
    fShownLayer.reset();
    UpdateInfoText();
}

void TStatusLine::SetMouseOverLayer(int pad, int layer)
{
    // The remembered name starts empty, so FollowShownLayer sees a layer's file name as new and
    // takes it over at once.
    fShownLayer = TShownLayer{pad, layer, {}};
    fMouseOverIsFileName = true;
    FollowShownLayer();
    UpdateInfoText();
}

void TStatusLine::Describe(forms::TControl& control, std::function<std::string()> text)
{
    // The function runs at each entry of the mouse, so the text can tell of the state at that
    // moment.
    control.OnMouseEnter = [this, text = std::move(text)] { SetMouseOverInfo(text()); };
    control.OnMouseLeave = [this] { SetMouseOverInfo(""); };
}

void TStatusLine::Describe(forms::TControl& control, const std::string& text)
{
    Describe(control, [text] { return text; });
}

void TStatusLine::ShowWarning(std::string text, TWarningType type)
{
    fWarningInfo = std::move(text);
    fWarningType = type;
    fIsWarningVisible = true;
    UpdateInfoText();
}

void TStatusLine::HideWarning()
{
    fIsWarningVisible = false;
    UpdateInfoText();
}

void TStatusLine::ShowSmallWarning()
{
    fOrphanedSamplesButton.SetVisible(true);
    PlaceControls();
}

void TStatusLine::HideSmallWarning()
{
    fOrphanedSamplesButton.SetVisible(false);
    PlaceControls();
}

void TStatusLine::FollowOrphanedSamples()
{
    const bool orphansExist = MasterEffect.OrphanedSamplesExist();
    const shared::TEmbedSamples embed = shared::GetGlobals().Options.EmbedSamples;

    const bool willBeEmbedded = orphansExist && embed == shared::esWhenRequired;
    if (willBeEmbedded && !fOrphanedSamplesButton.Visible())
        ShowSmallWarning();
    else if (!willBeEmbedded && fOrphanedSamplesButton.Visible())
        HideSmallWarning();

    // A warning of another kind that is already up is not replaced. This one appears at the first
    // Refresh after that is hidden, if samples would still be lost.
    const bool willBeLost = orphansExist && embed == shared::esNever;
    if (willBeLost && !fIsWarningVisible)
        ShowWarning(OrphansWillBeLost, wtMissingSamples);
    else if (!willBeLost && fIsWarningVisible && fWarningType == wtMissingSamples)
        HideWarning();
}

void TStatusLine::FollowShownLayer()
{
    if (!fShownLayer || fShownLayer->Pad < 0 || fShownLayer->Pad >= std::ssize(MasterEffect.Pads()))
        return;
    const engine::TLayerManager& layers =
        MasterEffect.Pads()[static_cast<std::size_t>(fShownLayer->Pad)].LayerManager();
    // A sample that was asked for arrives between two blocks, or at the next poll.
    if (std::string fileName = layers.GetSampleClass(fShownLayer->Layer)->Filename();
        fileName != fShownLayer->FileName) {
        // The name is taken out first, since the move below gives the full path away. Comparing
        // full paths also notices a file of the same name from another folder.
        fMouseOverInfo = platform::ExtractFileName(fileName);
        fShownLayer->FileName = std::move(fileName);
    }
}

void TStatusLine::PlaceControls()
{
    const TSkinConfig& config = Window.Skin().Config();
    PlaceAsSkinSays(fInfoText, config.InfoTextPos1, 15, 316);
    // The button takes the line's first place, so this comes before the line moves. With the
    // default numbers the line spans 15 to 331; the button then covers 15 to 44 and the line moves
    // to 49 with a width of 282, which ends at 331 again.
    fOrphanedSamplesButton.SetBounds(fInfoText.Left(), fInfoText.Top(), SmallWarningWidth, fInfoText.Height());
    if (fOrphanedSamplesButton.Visible())
        PlaceAsSkinSays(fInfoText, config.InfoTextPos2, 49, 282);
    // A file name is fitted to the line's width.
    UpdateInfoText();
}

void TStatusLine::UpdateInfoText()
{
    // The look follows the warning even while the engine is busy; only the warning's text waits
    // until the progress is gone.
    SetWarningLook(fInfoText, fIsWarningVisible, fTextColor);
    // One plus sign stands for 5 of progress, so 42 gives 8. A negative progress counts as 0, as
    // it would otherwise turn into a huge string length.
    if (const instrument::TExtraInfo& info = MasterEffect.ExtraInfo(); info.IsKestuBusy())
        fInfoText.SetCaption(info.ProgressText() + " " + std::string(std::max(info.Progress(), 0) / 5, '+'));
    else if (fIsWarningVisible)
        fInfoText.SetCaption(fWarningInfo);
    else if (fMouseOverIsFileName)
        fInfoText.SetCaption(platform::EllipsizeTextStart(fInfoText.Font(), fMouseOverInfo, fInfoText.Width()));
    else
        fInfoText.SetCaption(fMouseOverInfo);
}

} // namespace kestu::editor
