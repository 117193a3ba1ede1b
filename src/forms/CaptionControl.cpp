/*
 * Stores a caption, repaints only when its text really changes, and hands subclasses a copy of the
 * font whose colour follows the enabled state.
 */
#include "forms/CaptionControl.h"

#include "forms/Theme.h"

namespace kestu::forms {

TCaptionControl::TCaptionControl(std::string caption) : fCaption(std::move(caption))
{
    SetFont(Theme::Font());
}

void TCaptionControl::SetCaption(std::string caption)
{
    if (caption == fCaption)
        return;
    fCaption = std::move(caption);
    Invalidate();
}

TFont TCaptionControl::CaptionFont() const
{
    TFont font = Font();
    if (!Enabled())
        font.Color = Theme::TextDisabled;
    return font;
}

} // namespace kestu::forms
