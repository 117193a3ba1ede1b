/*
 * Draws a short text into an overlay's buffer and hides the overlay on a timer. A changed text or
 * new bounds lead to `Paint`, which redraws the whole box.
 */
#include "dialogs/FloatingInfo.h"

#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"
#include "platform/window/WindowSystem.h"

namespace kestu::dialogs {

using namespace forms;
using namespace platform;

namespace {
constexpr int InfoIndent = 2;
}

TFloatingInfo::TFloatingInfo(TForm& owner) : fOverlay(owner), fHideTimer(&owner)
{
    fHideTimer.OnTimer = [this] { SetVisible(false); };
    SetBounds(Left(), Top(), 45, 16);
}

void TFloatingInfo::SetInfo(std::string info)
{
    if (info == fInfo)
        return;
    fInfo = std::move(info);
    Paint();
}

void TFloatingInfo::SetBounds(int left, int top, int width, int height)
{
    fOverlay.SetBounds(TRect::FromSize(left, top, width, height));
    // A new size empties the overlay's buffer, so the box must be drawn again.
    Paint();
}

void TFloatingInfo::SetVisible(bool visible)
{
    fHideTimer.Stop();
    fOverlay.SetVisible(visible);
}

void TFloatingInfo::HideWidthDelay(std::chrono::milliseconds time)
{
    const std::int64_t hideAt = WindowSystem().Now() + time.count();
    // Only an earlier hide replaces a pending one. With a hide due at 1500, a call at 1200 for 500
    // ms is ignored, while one for 100 ms moves it to 1300.
    if (fHideTimer.Enabled() && fHideAt <= hideAt)
        return;
    fHideAt = hideAt;
    fHideTimer.StartOnce(time);
}

void TFloatingInfo::Paint()
{
    const TFont font = Theme::Font();
    const TRect box{0, 0, Width(), Height()};
    // Text is centred while there is room and else starts at the indent: in a box of 45, a text 31
    // wide starts at 7 and one 43 wide at 2.
    const int spare = Width() - MeasureText(font, fInfo);
    TCanvas canvas(fOverlay.Buffer());
    canvas.FillRect(box, ColorToArgb(Theme::Field));
    canvas.TextLine({spare > 2 * InfoIndent ? spare / 2 : InfoIndent, (Height() - LineHeight(font)) / 2}, fInfo, font);
    // Drawn after the text, so that a text too long for the box does not cover the frame.
    canvas.FrameRect(box, ColorToArgb(Theme::Accent));
    fOverlay.Paint();
}

} // namespace kestu::dialogs
