#pragma once

#include "forms/Types.h"

#include <string_view>

/// The one look of the standard controls, menus and dialogs: calm graphite greys and an amber accent.
namespace kestu::forms::Theme {

inline constexpr TColor Face = platform::MakeColor(0x2A, 0x2C, 0x30);   ///< forms and dialogs
inline constexpr TColor Raised = platform::MakeColor(0x31, 0x34, 0x39); ///< menus and tab pages
inline constexpr TColor Field = platform::MakeColor(0x1C, 0x1D, 0x20);  ///< edits, lists and troughs
inline constexpr TColor Border = platform::MakeColor(0x4B, 0x4F, 0x56);
inline constexpr TColor BorderHot = platform::MakeColor(0x6C, 0x71, 0x7A);
inline constexpr TColor Button = platform::MakeColor(0x3D, 0x40, 0x47);
inline constexpr TColor ButtonHot = platform::MakeColor(0x49, 0x4D, 0x55);
inline constexpr TColor ButtonDown = platform::MakeColor(0x25, 0x27, 0x2B);
inline constexpr TColor Text = platform::MakeColor(0xE3, 0xE5, 0xE8);
inline constexpr TColor TextDim = platform::MakeColor(0xA2, 0xA7, 0xAF);
inline constexpr TColor TextDisabled = platform::MakeColor(0x70, 0x75, 0x7D);
inline constexpr TColor Accent = platform::MakeColor(0xF0, 0xA8, 0x40);
inline constexpr TColor AccentHot = platform::MakeColor(0xF7, 0xBA, 0x62);
inline constexpr TColor AccentDown = platform::MakeColor(0xCF, 0x8D, 0x2E);
inline constexpr TColor TextOnAccent = platform::MakeColor(0x1C, 0x1A, 0x16);
inline constexpr TColor Selection = platform::MakeColor(0x63, 0x4C, 0x29); ///< behind selected text and rows

inline constexpr double CornerRadius = 3;

inline TFont Font(TColor color = Text)
{
    return {.Name = "Tahoma", .Height = -11, .Color = color};
}

/// A rounded box with a border of one pixel.
void DrawBox(TCanvas canvas, const TRect& area, TColor fill, TColor border);

/// One line of text, centred vertically and ended with an ellipsis when it is too long.
void DrawCaption(TCanvas canvas, const TRect& area, std::string_view text, const TFont& font,
                 TAlignment alignment = taLeftJustify);

enum TGlyphKind { gkCheck, gkUp, gkDown, gkRight, gkFolder, gkFile };

/// A small sign around a point.
void DrawGlyph(TCanvas canvas, TPoint center, TGlyphKind kind, TColor color);

} // namespace kestu::forms::Theme
