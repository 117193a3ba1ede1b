/*
 * Paints two containers, a plain filled one and one whose rounded frame is interrupted by its
 * caption. The group box's padding keeps its content clear of both.
 */
#include "forms/Panel.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Text.h"

namespace kestu::forms {

using namespace platform;

void TPanel::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), ColorToArgb(Color()));
}

TGroupBox::TGroupBox(std::string caption) : TCaptionControl(std::move(caption))
{
    SetFontColor(Theme::TextDim);
    SetPadding({.Left = 8, .Top = 18, .Right = 8, .Bottom = 8});
}

void TGroupBox::Paint(TCanvas& canvas)
{
    constexpr int Indent = 10;
    constexpr int Gap = 4;
    const TFont font = CaptionFont();
    const std::string_view caption = Trim(Caption());
    // The right edge stops at the indent, so a caption that is too long is shortened instead of
    // running over the corner.
    const TRect text{Indent, 0, std::min(Indent + MeasureText(font, caption), Width() - Indent), LineHeight(font)};
    Theme::DrawCaption(canvas, text, caption, font);

    // The frame is drawn in three parts, around the caption.
    const int gap = caption.empty() ? 0 : Gap;
    // The same whole frame is drawn each time, clipped to one part. Each pass needs a fresh copy
    // of the canvas, because clips intersect and these parts share no area.
    for (const TRect& part :
         {TRect{0, 0, text.Left - gap, text.Bottom}, TRect{text.Right + gap, 0, Width(), text.Bottom},
          TRect{0, text.Bottom, Width(), Height()}}) {
        TCanvas frame = canvas;
        frame.IntersectClipBox(part);
        frame.NoFill();
        frame.SetLineColor(ColorToArgb(Theme::Border));
        frame.RoundedRect(0.5, text.Center().Y + 1.5, Width() - 0.5, Height() - 0.5, Theme::CornerRadius);
    }
}

} // namespace kestu::forms
