#include "dialogs/SearchingDialog.h"

#include "forms/Theme.h"
#include "platform/window/WindowSystem.h"

namespace kestu::dialogs {

TSearchingDialog::TSearchingDialog()
{
    SetCaption("Searching...");
    SetSize(519, 115);
    StayOnTop = CenteredOnScreen = true;
    fSearchLocationLabel.SetFontColor(forms::Theme::TextDim);
    fSearchLocationLabel.SetShowsPath(true);
}

void TSearchingDialog::UpdateSearchInfo(std::string text)
{
    fSearchInfoLabel.SetCaption(std::move(text));
    fSearchInfoLabel.Repaint();
}

void TSearchingDialog::UpdateSearchPath(std::string searchPath)
{
    // The system's requests to paint are not heard during a search, and the window may have appeared late.
    constexpr int WholePaintInterval = 50;
    if (const std::int64_t now = platform::WindowSystem().Now(); now - fPaintedAt >= WholePaintInterval) {
        fPaintedAt = now;
        Invalidate();
    }
    fSearchLocationLabel.SetCaption(std::move(searchPath));
    fSearchLocationLabel.Repaint();
}

} // namespace kestu::dialogs
