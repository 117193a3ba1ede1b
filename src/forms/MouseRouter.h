#pragma once

#include "forms/Form.h"

namespace kestu::forms {

/// Hands a form's mouse events to its controls: hover, capture, clicks, the wheel, drags and dropped files.
/// It holds controls weakly and looks again after every handler, any of which may destroy them or the form.
class TMouseRouter {
public:
    explicit TMouseRouter(TForm& form) : fForm(&form) {}

    // Positions are in the form's coordinates.
    void Down(const TMouseEvent& event);
    void Move(const TMouseEvent& event);
    void Up(const TMouseEvent& event);
    void Wheel(const TMouseEvent& event);
    void Leave();
    void DropFiles(TFileDropEvent event);
    /// Ends the gesture without a click or a drop. From inside a mouse handler, that happens when it has returned.
    void Cancel();

    void BeginDrag(TControl& source, int threshold);
    TControl* Captured() const { return InForm(fCaptured); }
    TControl* Hovered() const { return InForm(fHovered); }
    TControl* Dragged() const { return fDrag && fDrag->IsActive ? fDrag->Source.Get() : nullptr; }
    TCursor Cursor() const;

private:
    struct TDrag {
        TWeak<TControl> Source;
        TPoint Start;
        int Threshold = 0;
        bool IsActive = false;
        TWeak<TControl> AcceptedBy{};
    };

    void Dispatch(const TNotifyEvent& step);
    void Press(const TMouseEvent& event);
    void Release(const TMouseEvent& event, bool isCancelled);
    void ReleaseAll();
    void FollowDrag(const TMouseEvent& event);
    void FinishDrag(const TMouseEvent& event, bool isCancelled);
    void SetHovered(TControl* control);
    TControl* TargetAt(TPoint pos) const;
    TControl* InForm(const TWeak<TControl>& control) const;
    /// Runs a step on a control that is still in the form, as one of the form's events.
    void Send(const TWeak<TControl>& control, const std::function<void(TControl&)>& step) const;
    /// Offers something to the control at the point and then to its parents, until one takes it.
    void Bubble(TPoint pos, const std::function<bool(TControl&)>& takes) const;

    TWeak<TForm> fForm;
    TWeak<TControl> fHovered;
    TWeak<TControl> fCaptured;
    std::optional<TDrag> fDrag;
    TMouseEvent fLast;
    TShiftState fHeld;
    int fWheelRest = 0;
    int fDepth = 0;
    bool fIsClick = false;
    bool fIsCancelWaiting = false;
};

} // namespace kestu::forms
