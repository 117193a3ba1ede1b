#pragma once

#include "compositing/KavrinImageBuffer.h"
#include "forms/Control.h"

namespace kestu::compositing {

enum TControlFeature { LeftEdge, RightEdge, TopEdge, BottomEdge };
enum TAlignPoint { TopLeft, TopRight, BottomLeft, BottomRight };

/// Places one control with calls that chain: `Anchor(label).SnapToEdge(RightEdge).Move(4, 0)`.
/// What measures against the anchor raises `platform::EAssertionFailed` without one.
class TJuxLayoutWizard {
public:
    explicit TJuxLayoutWizard(forms::TControl& target) : fTarget(target) {}

    TJuxLayoutWizard& Anchor(forms::TControl& anchorControl);
    TJuxLayoutWizard& ClearAnchor();

    TJuxLayoutWizard& Move(int offsetX, int offsetY);
    TJuxLayoutWizard& MoveChildren(int offsetX, int offsetY);
    TJuxLayoutWizard& SetSize(int width, int height);
    /// Puts that corner of the control at the point.
    TJuxLayoutWizard& SetPos(int x, int y, TAlignPoint alignPoint = TopLeft);
    /// Grows the control by these amounts.
    TJuxLayoutWizard& AdjustBounds(int left, int top, int right, int bottom);

    TJuxLayoutWizard& MatchWidth();
    TJuxLayoutWizard& MatchHeight();
    /// Outside that edge of the anchor, which must be a sibling, and centred along it.
    TJuxLayoutWizard& SnapToEdge(TControlFeature snapPoint);
    /// Lines that edge up with the anchor's.
    TJuxLayoutWizard& AlignEdge(TControlFeature edge);

    // Without a parent these do nothing.
    TJuxLayoutWizard& SnapToParentEdge(TControlFeature snapPoint);
    TJuxLayoutWizard& AlignWithinParent(TKavrinAlign horzAlign, TKavrinAlign vertAlign);

private:
    TRect AnchorBounds() const;
    TJuxLayoutWizard& LineUp(TControlFeature edge, const TRect& with);

    forms::TControl& fTarget;
    forms::TWeak<forms::TControl> fAnchor;
};

} // namespace kestu::compositing
