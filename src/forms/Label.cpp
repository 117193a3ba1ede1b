/*
 * Draws a caption on one line, shortened at its start if asked, or as wrapped rows from the top;
 * the setters store a value and ask for a repaint.
 */
#include "forms/Label.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

namespace kestu::forms {

using namespace platform;

void TLabel::SetAlignment(TAlignment alignment)
{
    fAlignment = alignment;
    Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    fWordWrap = wordWrap;
    Invalidate();
}

void TLabel::SetShowsPath(bool showsPath)
{
    fShowsPath = showsPath;
    Invalidate();
}

void TLabel::SizeToCaption()
{
    SetSize(MeasureText(Font(), Caption()), LineHeight(Font()));
}

void TLabel::Paint(TCanvas& canvas)
{
    const TFont font = CaptionFont();
    if (!fWordWrap) {
        Theme::DrawCaption(canvas, ClientRect(), fShowsPath ? EllipsizeTextStart(font, Caption(), Width()) : Caption(),
                           font, fAlignment);
        return;
    }
    TRect row{0, 0, Width(), LineHeight(font)};
    for (const std::string_view line : WrapText(font, Caption(), Width())) {
        // A row that starts inside is drawn even if cut off: at height 30 with rows of 13, those
        // at 0, 13 and 26 appear.
        if (row.Top >= Height())
            break;
        Theme::DrawCaption(canvas, row, line, font, fAlignment);
        row = row.Moved(0, row.Height());
    }
}

} // namespace kestu::forms
