/*
 * Builds, sizes and runs the dialog that lies inside a form. The constructor nests the panels and
 * the text, AddRow stacks rows from the bottom and sums their height, and Arrange turns text and
 * rows into bounds. Arrange, and NaturalSize under it, read the parent, so the dialog must have
 * one by then. While painting, the form first saves the pixels under its corners, and a child in
 * front puts them back at the end.
 */
#include "dialogs/PluginDialogForm.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <limits>

namespace kestu::dialogs {

using namespace compositing;
using namespace forms;
using namespace platform;

namespace {

constexpr int DialogBorder = 3;
constexpr int MinDialogWidth = 300;
constexpr int MaxDialogWidth = 700;
constexpr int MaxDialogHeight = 500;

template <class T>
T& AddFilling(TControl& parent, int margin = 0)
{
    T& control = parent.Add<T>();
    control.SetMargins(TMargins::All(margin));
    control.SetAlign(alClient);
    return control;
}

std::string PanelColorText(TColor color)
{
    return TKavrinColor::FromRgba(ColorToArgb(color)).AsText();
}

} // namespace

TRect CalcWrappedTextRect(const TFont& font, std::string_view text, int maxWidth)
{
    int width = 0;
    // With no limit on the width, this finds the longest line as the text itself breaks it, so a
    // short text gets a narrow rectangle. The second wrap, at the final width, gives the number of
    // lines.
    for (const std::string_view line : WrapText(font, text, std::numeric_limits<int>::max()))
        width = std::max(width, MeasureText(font, line));
    width = std::min(width, maxWidth);
    return {0, 0, width, static_cast<int>(WrapText(font, text, width).size()) * LineHeight(font)};
}

/// Rounds the dialog off: it lies in front, and puts back the four pixels that were beneath its corners.
class TPluginDialogForm::TCorners : public TControl {
public:
    // Takes the form's canvas, whose origin matches this control's because it fills the form.
    // Corners outside the clip box are skipped, as this pass does not repaint what lies there.
    void Remember(const TCanvas& canvas)
    {
        fBeneath.clear();
        for (const int x : {0, Width() - 1})
            for (const int y : {0, Height() - 1})
                if (const TPoint pixel = canvas.Origin() + TPoint{x, y}; canvas.ClipBox().Contains({x, y}))
                    fBeneath.emplace_back(pixel, canvas.Target().Pixel(pixel.X, pixel.Y));
    }

private:
    void Paint(TCanvas& canvas) override
    {
        for (const auto& [pixel, color] : fBeneath)
            canvas.Target().SetPixel(pixel.X, pixel.Y, color);
    }

    std::vector<std::pair<TPoint, TPixel>> fBeneath;
};

TPluginDialogForm::TPluginDialogForm(std::string text)
{
    KeyPreview = true;
    SetFont(Theme::Font());
    // A panel in the border colour fills the dialog, and the face lies on it with a margin of 3,
    // which leaves the border showing all round.
    auto& frame = AddFilling<TJuxPanel>(AddFilling<TKavrinContainer>(*this));
    frame.SetColor(PanelColorText(Theme::Border));
    fFace = &AddFilling<TJuxPanel>(frame, DialogBorder);
    fFace->SetColor(PanelColorText(Theme::Face));
    fFace->SetCornerRadii(Theme::CornerRadius);
    fText = &AddFilling<TLabel>(AddFilling<TJuxDiv>(*fFace, Gap));
    fText->SetCaption(std::move(text));
    fText->SetWordWrap(true);
    // Added after the panels so that it paints over them. Rows join the face later and so stay
    // beneath it. Without hit testing, it takes no clicks from the controls below.
    fCorners = &AddFilling<TCorners>(*this);
    fCorners->HitTest = false;
}

TJuxDiv& TPluginDialogForm::AddRow(int height)
{
    // Only the first row has a margin on top, so gaps between rows are not doubled. A first row of
    // height 28 adds 8 + 28 + 8 = 44 to fRowsHeight, and a second adds 36.
    const TMargins margins{.Left = Gap, .Top = fRowsHeight == 0 ? Gap : 0, .Right = Gap, .Bottom = Gap};
    auto& row = fFace->AddAt<TJuxDiv>(0, 0, 0, height);
    row.SetMargins(margins);
    row.SetAlign(alBottom);
    fRowsHeight += margins.Top + height + margins.Bottom;
    return row;
}

TPoint TPluginDialogForm::NaturalSize() const
{
    constexpr int Insets = 2 * (DialogBorder + Gap);
    const int maxWidth = std::min(MaxDialogWidth, Parent()->Width());
    const TRect text = CalcWrappedTextRect(fText->Font(), fText->Caption(), maxWidth - Insets);
    // The insets come to 2 * (3 + 8) = 22, so a text 100 wide asks for 122 and is raised to 300.
    // The upper limit is applied last and wins: in a parent 250 wide, the dialog is 250 wide.
    return {std::min(std::max(text.Width() + Insets, MinDialogWidth), maxWidth),
            std::min({text.Height() + fRowsHeight + Insets, MaxDialogHeight, Parent()->Height()})};
}

void TPluginDialogForm::Arrange()
{
    const TPoint size = CustomSize.value_or(NaturalSize());
    // In a parent of 600 by 400, a dialog of 300 by 150 is placed at 150, 100: half of the spare
    // width, and 250 / 5 * 2 of the spare height.
    const TPoint corner =
        CustomPosition.value_or(TPoint{(Parent()->Width() - size.X) / 2, (Parent()->Height() - size.Y) / 5 * 2});
    SetBounds(corner.X, corner.Y, size.X, size.Y);
}

void TPluginDialogForm::Paint(TCanvas& canvas)
{
    // The form paints before its children, so at this moment the target still holds what lies
    // behind the dialog.
    fCorners->Remember(canvas);
}

void TPluginDialogForm::CloseDialog()
{
    const THandlerScope scope;
    // Kept in a local, because it is still needed after Free. No parent means that the dialog is
    // already out of its form, and there is nothing to close.
    TControl* parent = Parent();
    if (!parent)
        return;
    if (ModalShadow)
        ModalShadow->Free();
    Free();
    // Relies on Free having taken this dialog out of the list. The loop keeps the last match, so
    // of several open dialogs the one latest in the parent's order gets the focus.
    TPluginDialogForm* beneath = nullptr;
    for (TControl* control : parent->Controls())
        if (auto* dialog = dynamic_cast<TPluginDialogForm*>(control))
            beneath = dialog;
    if (beneath)
        beneath->FocusFirstControl();
}

void TPluginDialogForm::FocusFirstControl()
{
    if (!TabOrderControlList.empty())
        TabOrderControlList.front()->SetFocus();
}

TControl* TPluginDialogForm::FindFocusedControl() const
{
    for (TControl* control : TabOrderControlList)
        if (control->Focused())
            return control;
    return nullptr;
}

void TPluginDialogForm::MoveFocus(int step)
{
    const auto& list = TabOrderControlList;
    const auto focused = std::find(list.begin(), list.end(), FindFocusedControl());
    const auto count = std::ssize(list);
    // An empty list ends up here too, which keeps the remainder below from dividing by zero.
    // Adding count keeps the sum from going negative: stepping back from the first of three
    // controls gives (0 + 3 - 1) % 3 = 2.
    if (focused == list.end())
        FocusFirstControl();
    else
        (*(list.begin() + (focused - list.begin() + count + step) % count))->SetFocus();
}

bool TPluginDialogForm::KeyDown(const TKeyEvent& event)
{
    switch (event.Key) {
    case vkReturn: Accept(); break;
    case vkEscape: Cancel(); break;
    case vkTab: FocusNextControl(); break;
    default: return false;
    }
    return true;
}

} // namespace kestu::dialogs
