/*
 * Paints a pad in layers, with the face first and the caption, marks and group boxes over it, and
 * turns vertical drags into single steps up or down. The mouse methods share `fDragY`: a press
 * without modifier keys sets it, a move measures from it and advances it, and a release clears it.
 * While it is empty, moves fire nothing.
 */
#include "controls/VstKestuPad.h"

#include "platform/graphics/TextLayout.h"

namespace kestu::controls {

using namespace platform;

namespace {

constexpr int CaptionMargin = 2;
constexpr int MinCaptionFontHeight = 9;
constexpr int LastNamedGroup = 8;
constexpr int CutBoxLeft = 8;
constexpr int CutByBoxLeft = 38;
/// Taller letters would touch the edges of a group's box.
constexpr int MaxGroupFontHeight = 9;

/// Without a skin, by `TPadState`.
constexpr std::uint8_t PlainPadTints[] = {12, 40, 70};
// Used in place of the tint for the pad state, so a triggered pad looks the same whether or not it
// is selected.
constexpr std::uint8_t PlainTriggeredTint = 120;

} // namespace

void TVstKestuPad::DrawControl()
{
    DrawFace();
    if (fShowCaption)
        DrawCaption();
    DrawMarks();
    DrawGroupBox(CutBoxLeft, "C ", fCut);
    DrawGroupBox(CutByBoxLeft, "CB ", fCutBy);
}

/// A long name is drawn smaller, and one that is still too long loses its end, not its start as well.
void TVstKestuPad::DrawCaption()
{
    const TRect room{CaptionMargin, 0, Width() - CaptionMargin, Height()};
    TFont font = Font();
    const auto fits = [&] { return MeasureText(font, fCaption) <= room.Width(); };
    // `fits` holds `font` by reference, so each pass measures the size just set. The height is
    // stored negated and one pixel smaller: from 12 pixels it becomes -11. The loop ends at the
    // minimum height even if the name is still too wide.
    while (!fits() && font.PixelHeight() > MinCaptionFontHeight)
        font.Height = 1 - font.PixelHeight();
    Buffer().DrawText(fCaption, font, fits() ? AlignCenter : AlignNear, AlignCenter, room, fCaptionColor, 255);
}

void TVstKestuPad::DrawFace()
{
    // Triggered wins over selected, and selected over multi-selected. If the chosen image is
    // missing but `PadBitmap` is there, no face is drawn; the plain tint is for pads that have
    // neither image and do not stand on a skin.
    const TVstBitmapReference& image = fTriggered                     ? TriggeredBitmap
                                       : fPadState == psSelected      ? SelectedBitmap
                                       : fPadState == psMultiSelected ? MultiSelectedBitmap
                                                                      : PadBitmap;
    if (image.BitmapIsAssigned())
        DrawStretched(image.AsImage());
    else if (!PadBitmap.BitmapIsAssigned() && !StandsOnSkin())
        DrawPlainFace(fCaptionColor, fTriggered ? PlainTriggeredTint : PlainPadTints[fPadState]);
}

void TVstKestuPad::DrawMarks()
{
    TAgg2D& renderer = BufferInterface();
    // Solo and mute share one square, and solo's colour wins when both are set.
    if (fSolo || fMute) {
        renderer.SetLineColor(ColorToArgb(clBlack));
        renderer.SetFillColor(ColorToArgb(fSolo ? fSoloColor : fMuteColor));
        renderer.Rectangle(8.5, 6.5, 14.5, 12.5);
    }
    if (fIsLocked) {
        const double left = Width() - 14;
        const double right = Width() - 8;
        renderer.SetLineColor(ColorToArgb(fMuteColor));
        renderer.SetFillColor(ColorToArgb(clBlack));
        renderer.Rectangle(left, 6, right, 12);
        renderer.Line(left, 6, right, 12);
        renderer.Line(left, 12, right, 6);
    }
}

void TVstKestuPad::DrawGroupBox(int left, std::string_view prefix, int group)
{
    // Groups above 8 still get a box, but with the prefix alone: 3 gives "C 3", while 9 gives "C
    // ".
    if (group < 1)
        return;
    const TRect box = TRect::FromSize(left, 28, 26, 11);
    BufferInterface().FrameRect(box, ColorToArgb(fCaptionColor));
    const std::string text = std::string(prefix) + (group <= LastNamedGroup ? std::to_string(group) : "");
    TFont font = Font();
    font.Height = -std::min(font.PixelHeight(), MaxGroupFontHeight);
    Buffer().DrawText(text, font, AlignCenter, AlignCenter, box, fCaptionColor, 255);
}

void TVstKestuPad::MouseDown(const TMouseEvent& event)
{
    // A press with Shift, Alt or Ctrl starts no drag. Shift pressed later, during a drag, only
    // makes its steps coarser.
    if (!event.Shift.Shift && !event.Shift.Alt && !event.Shift.Ctrl)
        fDragY = event.Pos.Y;
    TVstCustomControl::MouseDown(event);
}

void TVstKestuPad::MouseMove(const TMouseEvent& event)
{
    // The base call and the step events can run handlers that destroy this pad, so the token is
    // tested before any member is read again.
    const forms::TLifeToken alive = Token();
    TVstCustomControl::MouseMove(event);
    if (!alive || !fDragY)
        return;
    const int travel = event.Pos.Y - *fDragY;
    const int pixelsPerStep = event.Shift.Shift ? 10 : 2;
    // A step fires while more than `pixelsPerStep` remain: a travel of 7 at 2 pixels fires three
    // times (7, 5, 3) and drops the last pixel. A travel of 2 fires nothing and leaves `fDragY`
    // alone, so slow movement adds up. A handler that ends the drag also ends the loop.
    for (int rest = std::abs(travel); rest > pixelsPerStep && alive && fDragY; rest -= pixelsPerStep) {
        // Moved before the event fires, since the pad may be gone afterwards.
        fDragY = event.Pos.Y;
        forms::Fire(travel > 0 ? OnDecValue : OnIncValue);
    }
}

void TVstKestuPad::MouseUp(const TMouseEvent& event)
{
    fDragY.reset();
    TVstCustomControl::MouseUp(event);
}

} // namespace kestu::controls
