#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// One line of UTF-8 text with a caret, a selection and the clipboard keys; 21 high at first.
class TEdit : public TControl {
public:
    explicit TEdit(std::string_view text = {});

    const std::string& Text() const { return fText; }
    /// A different text puts the caret at its end; `OnChange` does not fire.
    void SetText(std::string_view text);
    /// Also happens when the keys or the program, and not the mouse, give the edit the focus.
    void SelectAll();
    std::string SelText() const;

    /// After each change that the user makes.
    TNotifyEvent OnChange;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;
    bool TextInput(std::string_view text) override;
    void FocusChanged() override;

private:
    bool MoveKey(const TKeyEvent& event);
    bool ChangeKey(const TKeyEvent& event);
    std::size_t Step(bool forward, bool byWord) const;
    void MoveCaret(std::size_t index, bool extend);
    void ReplaceSelection(std::string_view text);
    void ShowContextMenu();
    void Copy() const;
    void Cut();
    void Paste();
    void ScrollToCaret();
    std::size_t IndexAt(int x) const;
    int OffsetOf(std::size_t index) const;

    std::string fText;
    std::size_t fCaret = 0;
    std::size_t fAnchor = 0;
    int fScroll = 0;
    bool fIsSelecting = false;
};

} // namespace kestu::forms
