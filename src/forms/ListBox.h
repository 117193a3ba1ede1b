#pragma once

#include "forms/ScrollBar.h"

namespace kestu::forms {

/// A scrolling list with one selected line at most. Typing jumps to the line that starts so.
class TListBox : public TControl {
public:
    static constexpr int ItemHeight = 18;

    TListBox();

    const std::vector<std::string>& Items() const { return fItems; }
    /// The selected index stays if the list is still long enough.
    void SetItems(std::vector<std::string> items);
    int Count() const { return static_cast<int>(fItems.size()); }
    /// -1 for none. Setting it scrolls the line into view and fires nothing.
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int index);
    /// -1 where there is no line.
    int ItemAt(TPoint pos) const;
    TRect ItemRect(int index) const;
    void ScrollIntoView(int index) { fScrollBar.Reveal(index); }

    /// The user picked a line, with the mouse or the keys.
    TNotifyEvent OnSelect;
    /// A double click on a line.
    TNotifyEvent OnActivate;

protected:
    virtual void PaintItem(TCanvas& canvas, int index, const TRect& area);

    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    bool MouseWheelUp(const TMouseEvent& event) override;
    bool MouseWheelDown(const TMouseEvent& event) override;
    bool KeyDown(const TKeyEvent& event) override;
    bool TextInput(std::string_view text) override;
    void Resized() override;

private:
    void Pick(int index);
    void UpdateScrollBar();

    TScrollBar& fScrollBar = Add<TScrollBar>();
    std::vector<std::string> fItems;
    int fItemIndex = -1;
    std::string fTyped;
    std::int64_t fTypedAt = 0;
};

} // namespace kestu::forms
