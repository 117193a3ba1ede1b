#pragma once

#include "forms/Lifetime.h"
#include "forms/Types.h"

#include <list>
#include <optional>
#include <string>

namespace kestu::platform {
class ITimer;
}

namespace kestu::forms {

class TControl;
class TForm;

/// A control being dragged over, or dropped on, another control of its form.
struct TDragEvent {
    TControl& Source;
    TPoint Pos; ///< in the target
    TShiftState Shift;
};

struct TFileDropEvent {
    std::vector<std::string> Files;
    TPoint Pos; ///< in the target
    TShiftState Shift;
};

/// A rectangle of a form that paints itself, takes input and may hold other controls. Interface thread only.
///
/// Positions in events are in the control's own coordinates. A press captures the mouse until all buttons are up, and
/// every `MouseDown` gets its `MouseUp`, even when a menu, a dialog or the closing of the form takes the mouse away.
/// What a handler throws goes to the form's `OnException`.
class TControl {
public:
    TControl();
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TLifeToken Token() const { return fLifetime.Token(); }

    // The tree.

    /// Makes a child that this control owns, in front of the others.
    template <class T, class... TArgs>
    T& Add(TArgs&&... args)
    {
        return Adopt(std::make_unique<T>(std::forward<TArgs>(args)...));
    }
    template <class T, class... TArgs>
    T& AddAt(int left, int top, int width, int height, TArgs&&... args)
    {
        T& child = Add<T>(std::forward<TArgs>(args)...);
        child.SetBounds(left, top, width, height);
        return child;
    }
    template <class T>
    T& Adopt(std::unique_ptr<T> child)
    {
        T& adopted = *child;
        Own(std::move(child));
        return adopted;
    }
    /// Leaves the parent now; a control made by `Add` is then disposed of. This is how a handler gets rid of a control.
    void Free();
    /// Moves the control into another, or out of any, and leaves its ownership alone: members join a tree this way.
    void SetParent(TControl* parent);
    TControl* Parent() const { return fParent; }
    /// The children, back to front.
    const std::vector<TControl*>& Controls() const { return fControls; }
    /// The form at the root of the tree, if it is one.
    TForm* Form() const;
    /// Whether the other control is this one or lies anywhere below it.
    bool ContainsControl(const TControl* other) const;
    /// The foremost visible control at the point that takes the mouse: this one, one below it, or none.
    TControl* ControlAt(TPoint pos);
    void BringToFront();
    void SendToBack();

    // Place and size.

    /// In the parent's coordinates.
    const TRect& BoundsRect() const { return fBounds; }
    TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    int Left() const { return fBounds.Left; }
    int Top() const { return fBounds.Top; }
    int Width() const { return fBounds.Width(); }
    int Height() const { return fBounds.Height(); }
    /// Every change of place or size passes through here. A negative size counts as 0.
    virtual void SetBounds(int left, int top, int width, int height);
    void SetBoundsRect(const TRect& area) { SetBounds(area.Left, area.Top, area.Width(), area.Height()); }
    void SetSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    /// Visible children take the top, bottom, left and right edges in that order; at one edge, the child that joined
    /// first lies outermost, whatever the z-order.
    TAlign Align() const { return fAlign; }
    void SetAlign(TAlign align);
    /// The room kept around an aligned control; none at first.
    const TMargins& Margins() const { return fMargins; }
    void SetMargins(const TMargins& margins);
    /// The room kept between this control's edge and its aligned children.
    const TMargins& Padding() const { return fPadding; }
    void SetPadding(const TMargins& padding);

    TPoint ClientToForm(TPoint pos) const;
    TPoint ClientToScreen(TPoint pos) const;
    TPoint ScreenToClient(TPoint pos) const { return pos - ClientToScreen({}); }

    // State and look.

    bool Visible() const { return fVisible; }
    virtual void SetVisible(bool visible);
    /// Whether the control and all its parents are visible.
    bool IsShowing() const;
    /// False too while a parent is disabled. A disabled control gets no input.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    TColor Color() const { return fColor; }
    void SetColor(TColor color);
    /// The parent's, until one is set.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);
    TCursor Cursor() const { return fCursor; }
    void SetCursor(TCursor cursor);
    /// What a screen reader calls the control; it is left out when this is empty.
    virtual std::string AccessibleName() const { return Name; }

    // Painting.

    /// Asks for the control, or a part of it, to be painted soon.
    virtual void Invalidate() { InvalidateRect(ClientRect()); }
    void InvalidateRect(const TRect& area);
    /// Paints it now, for progress shown during a long operation. No input is delivered.
    void Repaint();
    /// Paints the control and its children at the canvas's origin.
    void PaintTo(TCanvas canvas);

    // Focus, mouse and dragging.

    bool Focused() const;
    /// Takes the keys, and gives the form's window the keyboard.
    void SetFocus();
    /// Whether a press on this control holds the mouse.
    bool MouseCapture() const;
    /// Between `MouseEnter` and `MouseLeave`, neither of which comes while a button is held.
    bool IsMouseOver() const;
    /// From `MouseDown`: the press becomes a drag once the mouse has moved `threshold` pixels. `EndDrag` follows in any
    /// case, before `MouseUp`. Escape cancels.
    void BeginDrag(int threshold);
    /// Whether the control is being dragged, past its threshold.
    bool Dragging() const;
    /// Offers copies of files to other programs and to our own windows; call it while the left button is held.
    /// `OnFileDragEnd` and `MouseUp` follow when the drag is over.
    void StartFileDrag(const std::vector<std::string>& files);

    /// Makes the call later, as an event of its own, unless by then the control has gone, is in no form, or its form
    /// has closed.
    void Defer(TNotifyEvent call);

    std::string Name;
    int Tag = 0;
    /// When false, the mouse goes to what lies beneath; the children still get it.
    bool HitTest = true;
    /// Whether Tab and a press give the control the focus.
    bool TabStop = false;
    /// Whether the control sees keys before its focused child does, and not after.
    bool KeyPreview = false;

    /// A left press and release inside the control, before `OnMouseUp`.
    TNotifyEvent OnClick;
    /// Before the `OnMouseDown` of the second press. With this set, that press makes no `OnClick`.
    TNotifyEvent OnDblClick;
    std::function<void(const TMouseEvent&)> OnMouseDown, OnMouseMove, OnMouseUp;
    TNotifyEvent OnMouseEnter, OnMouseLeave;
    /// One call for each notch over the control. An answer of false passes it on to the parent.
    std::function<bool(const TMouseEvent&)> OnMouseWheelUp, OnMouseWheelDown;
    /// Keys go to the focused control, and on to its parents while the answer is false.
    std::function<bool(const TKeyEvent&)> OnKeyDown;
    TNotifyEvent OnResize;
    /// Answers whether the dragged control may be dropped here.
    std::function<bool(const TDragEvent&)> OnDragOver;
    std::function<void(const TDragEvent&)> OnDragDrop;
    TNotifyEvent OnEndDrag;
    /// Files go to the control under the mouse, or to its nearest parent that has this set.
    std::function<void(const TFileDropEvent&)> OnFileDrop;
    TNotifyEvent OnFileDragEnd;

protected:
    /// Parents paint before their children. It must not change the tree.
    virtual void Paint(TCanvas& /*canvas*/) {}

    // Each of these fires the event of its name.
    virtual void Click() { Fire(OnClick); }
    virtual void DblClick() { Fire(OnDblClick); }
    virtual void MouseDown(const TMouseEvent& event) { Fire(OnMouseDown, event); }
    virtual void MouseMove(const TMouseEvent& event) { Fire(OnMouseMove, event); }
    virtual void MouseUp(const TMouseEvent& event) { Fire(OnMouseUp, event); }
    virtual void MouseEnter() { Fire(OnMouseEnter); }
    virtual void MouseLeave() { Fire(OnMouseLeave); }
    virtual bool MouseWheelUp(const TMouseEvent& event) { return Fire(OnMouseWheelUp, event); }
    virtual bool MouseWheelDown(const TMouseEvent& event) { return Fire(OnMouseWheelDown, event); }
    virtual bool KeyDown(const TKeyEvent& event) { return Fire(OnKeyDown, event); }
    virtual bool DragOver(const TDragEvent& event) { return Fire(OnDragOver, event); }
    virtual void DragDrop(const TDragEvent& event) { Fire(OnDragDrop, event); }
    virtual void EndDrag() { Fire(OnEndDrag); }
    /// Answers whether the files were taken.
    virtual bool FileDrop(const TFileDropEvent& event);
    /// The size has changed and the children are aligned.
    virtual void Resized() { Fire(OnResize); }

    /// Characters typed while the control has the focus; answers whether they were used.
    virtual bool TextInput(std::string_view /*text*/) { return false; }
    /// A key that the focused control and its parents left, offered to every control of the form.
    virtual bool DialogKey(const TKeyEvent& /*event*/) { return false; }
    virtual void FocusChanged() { Invalidate(); }
    virtual void FontChanged() {}
    virtual void ParentResized() {}
    /// Places the aligned children.
    virtual void AlignControls();
    /// From now on the control is repainted when the mouse enters or leaves it.
    void RepaintOnHover() { fRepaintsOnHover = true; }

private:
    friend class TForm;
    friend class TMouseRouter;

    void Own(std::unique_ptr<TControl> child);
    void Unlink();
    void Realign();
    void RealignParent();
    void SpreadFontChange();
    void PaintGuarded(TCanvas canvas);

    TLifetime fLifetime;
    TControl* fParent = nullptr;
    TControl* fOwner = nullptr;
    std::vector<TControl*> fControls;
    std::vector<TControl*> fControlsByAge;
    std::vector<std::unique_ptr<TControl>> fOwned;
    std::list<std::unique_ptr<platform::ITimer>> fDeferred;
    TRect fBounds;
    TAlign fAlign = alNone;
    TMargins fMargins;
    TMargins fPadding;
    TColor fColor;
    std::optional<TFont> fFont;
    TCursor fCursor = platform::crDefault;
    bool fIsForm = false;
    bool fVisible = true;
    bool fEnabled = true;
    bool fIsAligning = false;
    bool fRepaintsOnHover = false;
    bool fHasPaintFailed = false;
};

/// The control itself when it has the focus, else the control below it that has, else null.
TControl* FindFocusedChildControl(TControl& control);

} // namespace kestu::forms
