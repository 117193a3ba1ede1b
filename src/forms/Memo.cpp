#include "forms/Memo.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Text.h"
#include "platform/window/WindowSystem.h"

#include <climits>

namespace kestu::forms {

using namespace platform;

namespace {

constexpr TMargins MemoInsets{.Left = 6, .Top = 4, .Right = 6, .Bottom = 4};
constexpr int MemoSidewaysStep = 24;

int RowPitch(const TFont& font)
{
    return std::max(LineHeight(font), 1);
}

} // namespace

TMemo::TMemo()
{
    TabStop = true;
    SetColor(Theme::Field);
    SetFont(Theme::Font());
    SetSize(185, 89);
}

void TMemo::SetLines(std::vector<std::string> lines)
{
    fLines = std::move(lines);
    fText = JoinLines(fLines, "\n");
    if (!fText.empty())
        fText.pop_back();
    fAnchor = fCaret = 0;
    Reflow();
}

std::string TMemo::Text() const
{
    return fText;
}

void TMemo::SetText(std::string_view text)
{
    SetLines(SplitLines(text));
}

void TMemo::SetWordWrap(bool wordWrap)
{
    fWordWrap = wordWrap;
    Reflow();
}

void TMemo::Resized()
{
    Reflow();
    TControl::Resized();
}

TRect TMemo::TextArea() const
{
    TRect area = MemoInsets.Inside(ClientRect());
    if (fVertical.Visible())
        area.Right = Width() - TScrollBar::Thickness - 1;
    if (fHorizontal.Visible())
        area.Bottom = Height() - TScrollBar::Thickness - 1;
    return area;
}

/// Answers the width of the widest row.
int TMemo::BreakIntoRows(int width)
{
    fRows.clear();
    int widest = 0;
    for (const std::string_view row : WrapText(Font(), fText, fWordWrap ? width : INT_MAX)) {
        fRows.push_back({static_cast<std::size_t>(row.data() - fText.data()), row.size()});
        widest = std::max(widest, MeasureText(Font(), row));
    }
    return widest;
}

void TMemo::Reflow()
{
    // Each bar takes room that may call for the other, or for more rows.
    constexpr int Passes = 3;
    fVertical.SetVisible(false);
    fHorizontal.SetVisible(false);
    TRect area;
    for (int pass = 0; pass < Passes && (pass == 0 || area != TextArea()); ++pass) {
        area = TextArea();
        const int widest = BreakIntoRows(area.Width());
        fVertical.SetRange(static_cast<int>(fRows.size()), area.Height() / RowPitch(Font()));
        fHorizontal.SetRange(fWordWrap ? 0 : widest, area.Width());
    }

    constexpr int Bar = TScrollBar::Thickness;
    const TRect inner = ClientRect().Inflated(-1, -1);
    fVertical.SetBounds(inner.Right - Bar, inner.Top, Bar, inner.Height() - (fHorizontal.Visible() ? Bar : 0));
    fHorizontal.SetBounds(inner.Left, inner.Bottom - Bar, inner.Width() - (fVertical.Visible() ? Bar : 0), Bar);
    Invalidate();
}

void TMemo::Paint(TCanvas& canvas)
{
    Theme::DrawBox(canvas, ClientRect(), Color(), Focused() ? Theme::BorderHot : Theme::Border);
    const TRect area = TextArea();
    canvas.IntersectClipBox(area);
    const int pitch = RowPitch(Font());
    TPoint pen{area.Left - fHorizontal.Position(), area.Top};
    for (auto index = static_cast<std::size_t>(fVertical.Position()); index < fRows.size() && pen.Y < area.Bottom;
         ++index) {
        const TRow& row = fRows[index];
        const auto edge = [&](std::size_t at) {
            return pen.X + MeasureText(Font(), RowText(row).substr(0, std::max(at, row.Start) - row.Start));
        };
        if (fAnchor != fCaret)
            canvas.FillRect({edge(std::min(fAnchor, fCaret)), pen.Y, edge(std::max(fAnchor, fCaret)), pen.Y + pitch},
                            ColorToArgb(Theme::Selection));
        canvas.TextLine(pen, RowText(row), Font());
        pen.Y += pitch;
    }
}

std::size_t TMemo::IndexAt(TPoint pos) const
{
    const TPoint inText = pos - TextArea().TopLeft();
    const int index = fVertical.Position() + (inText.Y < 0 ? -1 : inText.Y / RowPitch(Font()));
    if (index < 0 || index >= static_cast<int>(fRows.size()))
        return index < 0 ? 0 : fText.size();
    const TRow& row = fRows[static_cast<std::size_t>(index)];
    return row.Start + CaretIndexAt(Font(), RowText(row), inText.X + fHorizontal.Position());
}

void TMemo::Select(std::size_t anchor, std::size_t caret)
{
    fAnchor = anchor;
    fCaret = caret;
    Invalidate();
}

void TMemo::Copy() const
{
    const auto [start, end] = std::minmax(fAnchor, fCaret);
    if (start != end)
        WindowSystem().SetClipboardText(std::string_view(fText).substr(start, end - start));
}

void TMemo::MouseDown(const TMouseEvent& event)
{
    if (event.Button == mbLeft)
        Select(event.Shift.Shift ? fAnchor : IndexAt(event.Pos), IndexAt(event.Pos));
    TControl::MouseDown(event);
}

void TMemo::MouseMove(const TMouseEvent& event)
{
    if (event.Shift.Left && MouseCapture()) {
        Select(fAnchor, IndexAt(event.Pos));
        fVertical.ScrollBy(event.Pos.Y < 0 ? -1 : event.Pos.Y >= Height() ? 1 : 0);
    }
    TControl::MouseMove(event);
}

bool TMemo::MouseWheelUp(const TMouseEvent&)
{
    return fVertical.ScrollBy(-TScrollBar::RowsPerNotch);
}

bool TMemo::MouseWheelDown(const TMouseEvent&)
{
    return fVertical.ScrollBy(TScrollBar::RowsPerNotch);
}

bool TMemo::KeyDown(const TKeyEvent& event)
{
    switch (event.Key) {
    case vkUp: return fVertical.ScrollBy(-1);
    case vkDown: return fVertical.ScrollBy(1);
    case vkPrior: return fVertical.ScrollBy(-fVertical.Page());
    case vkNext: return fVertical.ScrollBy(fVertical.Page());
    case vkHome: return fVertical.ScrollBy(-fVertical.Position());
    case vkEnd: return fVertical.ScrollBy(static_cast<int>(fRows.size()));
    case vkLeft: return fHorizontal.ScrollBy(-MemoSidewaysStep);
    case vkRight: return fHorizontal.ScrollBy(MemoSidewaysStep);
    default: break;
    }
    if (event.Shift.Ctrl && event.Key == 'A')
        Select(0, fText.size());
    else if (event.Shift.Ctrl && event.Key == 'C')
        Copy();
    else
        return TControl::KeyDown(event);
    return true;
}

} // namespace kestu::forms
