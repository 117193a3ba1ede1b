#pragma once

#include "platform/graphics/Font.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Measuring UTF-8 text without drawing it; any thread. Every character is a whole number of pixels wide and none is
// kerned, so the caret in front of byte `i` stands at `MeasureText(font, text.substr(0, i))`. A line with letters of
// a script that is written from the right or whose letters join is measured as it is drawn: put in reading order and
// shaped, where the system does that. Its caret still stands where the text before it ends.
namespace kestu::platform {

/// The heights of a font in pixels.
struct TFontMetrics {
    int Ascent = 0;    ///< from the top of a line to its base line
    int Descent = 0;   ///< from the base line to the bottom of the line
    int CapHeight = 0; ///< of a capital letter

    int LineHeight() const { return Ascent + Descent; }
};

TFontMetrics MeasureFont(const TFont& font);

/// The distance from one line to the next.
int LineHeight(const TFont& font);

/// The width of one line of text.
int MeasureText(const TFont& font, std::string_view text);

/// The byte offset of the character boundary nearest to `x` pixels from the start of the line.
std::size_t CaretIndexAt(const TFont& font, std::string_view text, int x);

/// The lines of `text`, as views into it: broken at line ends, and at blanks so that none is wider than `maxWidth`.
/// A word that is wider on its own is broken between characters. An empty text is one empty line.
std::vector<std::string_view> WrapText(const TFont& font, std::string_view text, int maxWidth);

/// `text` when it fits into `maxWidth`, else as much of its start as fits together with an ellipsis.
std::string EllipsizeText(const TFont& font, std::string_view text, int maxWidth);

/// `text` when it fits into `maxWidth`, else an ellipsis and as much of its end as fits behind it: for a path or a
/// file name, whose end tells most.
std::string EllipsizeTextStart(const TFont& font, std::string_view text, int maxWidth);

} // namespace kestu::platform
