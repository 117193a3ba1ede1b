/*
 * Lays out a heading, the wrapped name of the file and a row of buttons, and gives each button the
 * answer that it stands for.
 */
#include "dialogs/FileNotFoundDialog.h"

#include "forms/Button.h"
#include "forms/Theme.h"
#include "shared/FileFinder.h"

namespace kestu::dialogs {

using namespace forms;
using namespace shared;

TFileNotFoundDialog2::TFileNotFoundDialog2()
{
    constexpr int Margin = 20;
    constexpr int Gap = 8;
    constexpr int ButtonWidth = 96;
    constexpr int ButtonHeight = 27;
    constexpr std::pair<const char*, TMissingFileAnswer> Buttons[] = {
        {"Open", mfOpen}, {"Search", mfSearch}, {"Ignore", mfIgnore}, {"Ignore All", mfIgnoreAll}};

    SetCaption("File Not Found");
    // Comes before the controls, whose places are worked out from `Width()` and `Height()`.
    SetSize(599, 159);
    StayOnTop = CenteredOnScreen = true;
    AddAt<TLabel>(Margin, Margin, Width() - 2 * Margin, 16, "File Not Found:").SetFontColor(Theme::Accent);
    fMissingFileLabel.SetBounds(Margin, 44, Width() - 2 * Margin, 60);
    fMissingFileLabel.SetWordWrap(true);

    // Sets the row flush with the right margin; the added `Gap` makes up for the one counted after
    // the last button. At a width of 599 the row starts at 599 - 20 + 8 - 4 * 104 = 171, and its
    // last button ends at 579.
    int left = Width() - Margin + Gap - static_cast<int>(std::size(Buttons)) * (ButtonWidth + Gap);
    for (const auto& [caption, answer] : Buttons) {
        auto& button =
            AddAt<TButton>(left, Height() - Margin - ButtonHeight, ButtonWidth, ButtonHeight, caption, answer);
        button.Default = answer == mfOpen;
        button.Cancel = answer == mfIgnore;
        left += ButtonWidth + Gap;
    }
}

void TFileNotFoundDialog2::SetPadAndLayerIndex(int padIndex, int layerIndex)
{
    SetCaption("File Not Found - Pad " + std::to_string(padIndex + 1) + ", Layer " + std::to_string(layerIndex + 1));
}

} // namespace kestu::dialogs
