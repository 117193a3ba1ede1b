/*
 * Edits one line of UTF-8 text in which fCaret and fAnchor are byte offsets, and the selection is
 * what lies between them, in either order. Keys, mouse, menu and clipboard all end in MoveCaret
 * for positions or in ReplaceSelection for changes of the text, which also fires OnChange. Paint
 * settles fScroll, and IndexAt uses the value of the last painting to turn a mouse position into
 * an offset.
 */
#include "forms/Edit.h"

#include "forms/Form.h"
#include "forms/Theme.h"
#include "platform/graphics/TextLayout.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>

namespace kestu::forms {

using namespace platform;

namespace {

constexpr int EditIndent = 5;

bool ContinuesCharacter(char byte)
{
    // The bytes after the first of a UTF-8 character have the form 10xxxxxx. "é" is C3 A9: A9
    // masked with C0 gives 80, C3 gives C0.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool SeparatesWords(char byte)
{
    return std::string_view(" /\\.,;:-").find(byte) != std::string_view::npos;
}

/// The first line of a text, with blanks for its control characters.
std::string AsOneLine(std::string_view text)
{
    std::string line(text.substr(0, text.find_first_of("\r\n")));
    // The byte is taken as unsigned, because bytes from 0x80 up would be negative in a signed char
    // and be blanked too.
    std::replace_if(
        line.begin(), line.end(), [](unsigned char byte) { return byte < ' '; }, ' ');
    return line;
}

} // namespace

TEdit::TEdit(std::string_view text)
{
    TabStop = true;
    SetFont(Theme::Font());
    SetCursor(crIBeam);
    SetSize(121, 21);
    SetText(text);
}

void TEdit::SetText(std::string_view text)
{
    if (text == fText)
        return;
    fText = text;
    // The caret and the anchor must both move, as their old offsets may lie beyond the new text.
    MoveCaret(fText.size(), false);
}

void TEdit::SelectAll()
{
    fAnchor = 0;
    MoveCaret(fText.size(), true);
}

std::string TEdit::SelText() const
{
    const auto [start, end] = std::minmax(fAnchor, fCaret);
    return fText.substr(start, end - start);
}

int TEdit::OffsetOf(std::size_t index) const
{
    return MeasureText(Font(), std::string_view(fText).substr(0, index));
}

std::size_t TEdit::IndexAt(int x) const
{
    // Reverses the shift that Paint gives the text: indent to the right, scroll to the left.
    return CaretIndexAt(Font(), fText, x - EditIndent + fScroll);
}

void TEdit::ScrollToCaret()
{
    // The room must not be negative, or the lower limit of the clamp below would exceed the upper
    // one.
    const int room = std::max(0, Width() - 2 * EditIndent);
    const int caret = OffsetOf(fCaret);
    // The clamp brings the caret into view, and the minimum leaves no blank space after the text.
    // With a room of 100, a scroll of 150 and both text and caret cut back to 180, the clamp keeps
    // 150 and the minimum makes it 80. A text shorter than the room gives a negative value, which
    // the next line lifts to 0.
    fScroll = std::min(std::clamp(fScroll, caret - room, caret), OffsetOf(fText.size()) - room);
    fScroll = std::max(fScroll, 0);
}

void TEdit::Paint(TCanvas& canvas)
{
    const bool isFocused = Focused();
    if (isFocused)
        ScrollToCaret();
    else
        fScroll = 0;
    Theme::DrawBox(canvas, ClientRect(), Enabled() ? Theme::Field : Theme::Face,
                   isFocused ? Theme::Accent : Theme::Border);
    // The clip leaves 4 pixels at each side, one less than the indent. A caret scrolled to the
    // right end covers the pixel from Width() - 5 to Width() - 4 and would otherwise be cut off.
    canvas.IntersectClipBox(ClientRect().Inflated(1 - EditIndent, -1));

    const int left = EditIndent - fScroll;
    const int top = (Height() - LineHeight(Font())) / 2;
    const int bottom = top + LineHeight(Font()) + 1;
    const int caret = left + OffsetOf(fCaret);
    const int anchor = left + OffsetOf(fAnchor);
    // Filled before the text, so that the text lies on top; without a selection the rectangle has
    // no width.
    if (isFocused)
        canvas.FillRect({std::min(anchor, caret), top - 1, std::max(anchor, caret), bottom},
                        ColorToArgb(Theme::Selection));
    canvas.TextLine({left, top}, fText, Enabled() ? Font() : Theme::Font(Theme::TextDisabled));
    if (isFocused)
        canvas.FillRect({caret, top - 1, caret + 1, bottom}, ColorToArgb(Theme::Accent));
}

void TEdit::FocusChanged()
{
    if (Focused() && !MouseCapture())
        SelectAll();
    Invalidate();
}

void TEdit::MouseDown(const TMouseEvent& event)
{
    // A double click selects everything and starts no drag, so moving the mouse before the release
    // does not shrink the selection.
    fIsSelecting = event.Button == mbLeft && !event.DoubleClick;
    if (fIsSelecting)
        MoveCaret(IndexAt(event.Pos.X), event.Shift.Shift);
    else if (event.Button == mbLeft)
        SelectAll();
    else if (event.Button == mbRight)
        ShowContextMenu();
    TControl::MouseDown(event);
}

void TEdit::MouseMove(const TMouseEvent& event)
{
    // fIsSelecting stays set until the next press, so the capture has to confirm that the drag
    // still goes on.
    if (fIsSelecting && MouseCapture())
        MoveCaret(IndexAt(event.Pos.X), true);
    TControl::MouseMove(event);
}

bool TEdit::KeyDown(const TKeyEvent& event)
{
    // Ctrl with Alt is how some keyboards type characters.
    const TWeak<TEdit> self(this);
    // The base class goes first and may run a handler that destroys this edit. In that case
    // `!self` answers true before any member is touched.
    return TControl::KeyDown(event) || !self || (!event.Shift.Alt && (MoveKey(event) || ChangeKey(event)));
}

bool TEdit::MoveKey(const TKeyEvent& event)
{
    const bool extend = event.Shift.Shift;
    // A plain arrow key drops the selection and goes to its end on that side: with the anchor at 2
    // and the caret at 6, Left goes to 2, not to 5. With Ctrl it steps from the caret instead.
    const bool collapses = fAnchor != fCaret && !extend && !event.Shift.Ctrl;
    switch (event.Key) {
    case vkLeft: MoveCaret(collapses ? std::min(fAnchor, fCaret) : Step(false, event.Shift.Ctrl), extend); break;
    case vkRight: MoveCaret(collapses ? std::max(fAnchor, fCaret) : Step(true, event.Shift.Ctrl), extend); break;
    case vkHome: MoveCaret(0, extend); break;
    case vkEnd: MoveCaret(fText.size(), extend); break;
    default: return false;
    }
    return true;
}

bool TEdit::ChangeKey(const TKeyEvent& event)
{
    if (event.Key == vkBack || event.Key == vkDelete) {
        // Moving just the caret makes the next character or word the selection, which is then
        // deleted. At the end of the text nothing gets selected, and ReplaceSelection returns
        // without OnChange.
        if (fAnchor == fCaret)
            fCaret = Step(event.Key == vkDelete, event.Shift.Ctrl);
        ReplaceSelection({});
        return true;
    }
    // Without Ctrl the key counts as vkNone, so plain letters are reported as not handled.
    switch (event.Shift.Ctrl ? event.Key : vkNone) {
    case 'A': SelectAll(); break;
    case 'C': Copy(); break;
    case 'X': Cut(); break;
    case 'V': Paste(); break;
    default: return false;
    }
    return true;
}

bool TEdit::TextInput(std::string_view text)
{
    ReplaceSelection(AsOneLine(text));
    return true;
}

std::size_t TEdit::Step(bool forward, bool byWord) const
{
    const auto isStop = [&](std::size_t index) {
        // The loop below rules out both ends of the text first, so index - 1 and index are valid
        // here. By word, a stop is the first byte after a separator: from 0 in "kick drum" the
        // step ends at 5.
        return !ContinuesCharacter(fText[index]) &&
               (!byWord || (SeparatesWords(fText[index - 1]) && !SeparatesWords(fText[index])));
    };
    std::size_t index = fCaret;
    while (forward ? index < fText.size() : index > 0) {
        index = forward ? index + 1 : index - 1;
        if (index == 0 || index == fText.size() || isStop(index))
            break;
    }
    return index;
}

void TEdit::MoveCaret(std::size_t index, bool extend)
{
    // The index is not checked: callers must pass the start of a character or the end of the text.
    fCaret = index;
    if (!extend)
        fAnchor = index;
    Invalidate();
}

void TEdit::ReplaceSelection(std::string_view text)
{
    const std::size_t start = std::min(fAnchor, fCaret);
    const std::size_t length = std::max(fAnchor, fCaret) - start;
    if (length == 0 && text.empty())
        return;
    fText.replace(start, length, text);
    MoveCaret(start + text.size(), false);
    // The handler runs last, when text and caret agree again and no member is needed any more.
    Fire(OnChange);
}

void TEdit::Copy() const
{
    if (fAnchor != fCaret)
        WindowSystem().SetClipboardText(SelText());
}

void TEdit::Cut()
{
    Copy();
    ReplaceSelection({});
}

void TEdit::Paste()
{
    // An empty clipboard, or one that starts with a line break, leaves the selection as it is.
    if (const std::string text = AsOneLine(WindowSystem().ClipboardText()); !text.empty())
        ReplaceSelection(text);
}

void TEdit::ShowContextMenu()
{
    const auto command = [self = TWeak<TEdit>(this)](auto operation) {
        // The command holds the edit weakly and does nothing if the edit is gone when the item is
        // clicked.
        return [self, operation] {
            if (self)
                (self.Get()->*operation)();
        };
    };
    const bool hasSelection = fAnchor != fCaret;
    Form()->PopupMenu({
        {.Caption = "Cut", .OnClick = command(&TEdit::Cut), .Enabled = hasSelection, .ShortCutText = "Ctrl+X"},
        {.Caption = "Copy", .OnClick = command(&TEdit::Copy), .Enabled = hasSelection, .ShortCutText = "Ctrl+C"},
        {.Caption = "Paste", .OnClick = command(&TEdit::Paste), .ShortCutText = "Ctrl+V"},
        Separator(),
        {.Caption = "Select All", .OnClick = command(&TEdit::SelectAll), .ShortCutText = "Ctrl+A"},
    });
}

} // namespace kestu::forms
