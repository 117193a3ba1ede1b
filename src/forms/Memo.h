#pragma once

#include "forms/ScrollBar.h"

namespace kestu::forms {

/// Lines of text to read, scroll, select and copy, on its `Color`.
class TMemo : public TControl {
public:
    TMemo();

    const std::vector<std::string>& Lines() const { return fLines; }
    void SetLines(std::vector<std::string> lines);
    /// The lines joined by "\n".
    std::string Text() const;
    void SetText(std::string_view text);
    /// Breaks long lines, in place of scrolling sideways.
    void SetWordWrap(bool wordWrap);

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    bool MouseWheelUp(const TMouseEvent& event) override;
    bool MouseWheelDown(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;
    void Resized() override;
    void FontChanged() override { Reflow(); }

private:
    /// The part of `fText` that is shown on one row.
    struct TRow {
        std::size_t Start;
        std::size_t Length;
    };

    void Reflow();
    int BreakIntoRows(int width);
    std::string_view RowText(const TRow& row) const { return std::string_view(fText).substr(row.Start, row.Length); }
    TRect TextArea() const;
    std::size_t IndexAt(TPoint pos) const;
    void Select(std::size_t anchor, std::size_t caret);
    void Copy() const;

    TScrollBar& fVertical = Add<TScrollBar>();
    TScrollBar& fHorizontal = Add<TScrollBar>();
    std::vector<std::string> fLines;
    std::string fText;
    std::vector<TRow> fRows;
    std::size_t fAnchor = 0;
    std::size_t fCaret = 0;
    bool fWordWrap = false;
};

} // namespace kestu::forms
