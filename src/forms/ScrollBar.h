#pragma once

#include "forms/Control.h"

namespace kestu::forms {

/// A slim scroll bar, upright when it is higher than wide. It hides itself while everything fits.
class TScrollBar : public TControl {
public:
    static constexpr int Thickness = 11;
    /// How far a notch of the wheel scrolls a list or a text.
    static constexpr int RowsPerNotch = 3;

    TScrollBar();

    /// `page` of `total` units are seen at a time.
    void SetRange(int total, int page);
    /// The first unit seen. Setting it keeps it in range and repaints the parent.
    int Position() const { return fPosition; }
    void SetPosition(int position);
    /// Answers whether there is anything to scroll.
    bool ScrollBy(int units);
    /// Scrolls as little as it takes to show the unit.
    void Reveal(int unit);
    int Page() const { return fPage; }

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;

private:
    bool IsUpright() const { return Height() > Width(); }
    int Along(TPoint pos) const { return IsUpright() ? pos.Y : pos.X; }
    int MaxPosition() const { return std::max(0, fTotal - fPage); }
    int ThumbLength() const;
    int Travel() const { return Along({Width(), Height()}) - ThumbLength(); }
    int ThumbStart() const;

    int fTotal = 0;
    int fPage = 1;
    int fPosition = 0;
    std::optional<int> fGrip;
};

} // namespace kestu::forms
