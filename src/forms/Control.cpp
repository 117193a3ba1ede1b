/*
 * Maintains the tree of controls and passes visibility, fonts, repaint requests and painting
 * through it. Parent links decide place and inheritance, while ownership is kept apart, so a
 * control can sit under a parent that does not own it. Repaint requests climb from a control to
 * the root's window, and painting comes back down from parent to children. Each parent keeps its
 * children in two lists, one in z-order and one in the order they joined, and both must change
 * together when a child comes or goes.
 */
#include "forms/Control.h"

#include "forms/FormWindow.h"
#include "forms/Theme.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>

namespace kestu::forms {

TControl::TControl() : fColor(Theme::Face) {}

TControl::~TControl()
{
    // No aligning here: it fires events, and the handlers' objects may be half destroyed.
    fLifetime.End();
    Unlink();
    // Children that someone else owns live on without a parent. Owned ones are cut loose as well,
    // so their destructors do not reach back into these lists.
    for (TControl* child : fControls)
        child->fParent = nullptr;
    fControls.clear();
    fControlsByAge.clear();
    while (!fOwned.empty())
        fOwned.pop_back();
}

void TControl::Own(std::unique_ptr<TControl> child)
{
    child->fOwner = this;
    fOwned.push_back(std::move(child));
    fOwned.back()->SetParent(this);
}

void TControl::Free()
{
    // Declared first, the scope ends last, after SetParent below has finished using the object
    // that was passed to Dispose.
    const THandlerScope scope;
    // The owner may differ from the parent, since SetParent leaves fOwner alone. Without an owner,
    // only the parent link is cut.
    if (TControl* owner = std::exchange(fOwner, nullptr)) {
        const auto entry = std::find_if(owner->fOwned.begin(), owner->fOwned.end(),
                                        [this](const auto& owned) { return owned.get() == this; });
        Dispose(std::move(*entry));
        owner->fOwned.erase(entry);
    }
    SetParent(nullptr);
}

void TControl::Unlink()
{
    if (!fParent)
        return;
    // This must come before the link is cut, because the request travels up through fParent.
    InvalidateRect(ClientRect());
    std::erase(fParent->fControls, this);
    std::erase(fParent->fControlsByAge, this);
    fParent = nullptr;
}

void TControl::SetParent(TControl* parent)
{
    if (parent == fParent)
        return;
    // A control under itself or its own descendant would make a loop, and the walks up the tree
    // would not end. Null passes this test for all but a form.
    if (ContainsControl(parent) || fIsForm)
        throw std::invalid_argument("The control cannot have that parent.");
    TControl* former = fParent;
    Unlink();
    fParent = parent;
    if (parent) {
        parent->fControls.push_back(this);
        parent->fControlsByAge.push_back(this);
        InvalidateRect(ClientRect());
    }
    if (former && fAlign != alNone)
        former->Realign();
    RealignParent();
    // An inherited font may differ under the new parent; a font of its own moves along unchanged.
    if (!fFont)
        SpreadFontChange();
}

TForm* TControl::Form() const
{
    const TControl* root = this;
    while (root->fParent)
        root = root->fParent;
    return root->fIsForm ? static_cast<TForm*>(const_cast<TControl*>(root)) : nullptr;
}

bool TControl::ContainsControl(const TControl* other) const
{
    while (other && other != this)
        other = other->fParent;
    return other != nullptr;
}

TControl* TControl::ControlAt(TPoint pos)
{
    if (!fVisible || !ClientRect().Contains(pos))
        return nullptr;
    // Children are tried even when this control lets the mouse through. They run back to front, so
    // the last hit is the foremost.
    TControl* foremost = HitTest ? this : nullptr;
    for (TControl* child : fControls)
        if (TControl* found = child->ControlAt(pos - child->fBounds.TopLeft()))
            foremost = found;
    return foremost;
}

void TControl::BringToFront()
{
    if (!fParent || fParent->fControls.back() == this)
        return;
    // Only the z-order list changes; fControlsByAge keeps its order, which is the one that
    // alignment follows.
    std::erase(fParent->fControls, this);
    fParent->fControls.push_back(this);
    InvalidateRect(ClientRect());
}

void TControl::SendToBack()
{
    if (!fParent || fParent->fControls.front() == this)
        return;
    std::erase(fParent->fControls, this);
    fParent->fControls.insert(fParent->fControls.begin(), this);
    InvalidateRect(ClientRect());
}

void TControl::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    // Only a control that shows can invalidate: before it is hidden, or after it is shown.
    InvalidateRect(ClientRect());
    fVisible = visible;
    InvalidateRect(ClientRect());
    RealignParent();
}

bool TControl::IsShowing() const
{
    return fVisible && (!fParent || fParent->IsShowing());
}

bool TControl::Enabled() const
{
    return fEnabled && (!fParent || fParent->Enabled());
}

void TControl::SetEnabled(bool enabled)
{
    if (std::exchange(fEnabled, enabled) != enabled)
        Invalidate();
}

void TControl::SetColor(TColor color)
{
    if (std::exchange(fColor, color) != color)
        Invalidate();
}

const TFont& TControl::Font() const
{
    static const TFont plain;
    if (fFont)
        return *fFont;
    return fParent ? fParent->Font() : plain;
}

void TControl::SetFont(const TFont& font)
{
    // Compared before storing, while Font() still gives the old value. Even an equal font is
    // stored, and from then on changes to the parent's font no longer reach this control.
    const bool isChange = font != Font();
    fFont = font;
    if (!isChange)
        return;
    SpreadFontChange();
    Invalidate();
}

void TControl::SetFontColor(TColor color)
{
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

void TControl::SpreadFontChange()
{
    FontChanged();
    // A child with its own font shields everything below it, so the walk stops there.
    for (TControl* child : fControls)
        if (!child->fFont)
            child->SpreadFontChange();
}

void TControl::InvalidateRect(const TRect& area)
{
    // The area is clipped at each level and then moved into the parent's coordinates: 0, 0, 75, 25
    // in a control at 10, 20 becomes 10, 20, 85, 45. A hidden ancestor ends the climb.
    const TRect shown = area.Intersection(ClientRect());
    if (!fVisible || shown.IsEmpty())
        return;
    if (fParent)
        fParent->InvalidateRect(shown.Moved(fBounds.TopLeft()));
    else if (TFormWindow* window = TFormWindow::Of(*this))
        window->Native().Invalidate(shown);
}

void TControl::Repaint()
{
    Invalidate();
    if (TFormWindow* window = TFormWindow::Of(*this))
        window->Native().Update();
}

void TControl::PaintTo(TCanvas canvas)
{
    canvas.IntersectClipBox(ClientRect());
    const TRect clip = canvas.ClipBox();
    PaintGuarded(canvas);
    for (TControl* child : fControls) {
        if (!child->fVisible || !child->fBounds.Intersects(clip))
            continue;
        // A fresh copy for each child keeps the offsets of siblings from adding up.
        TCanvas inner = canvas;
        inner.Translate(child->Left(), child->Top());
        child->PaintTo(inner);
    }
}

void TControl::PaintGuarded(TCanvas canvas)
{
    try {
        Paint(canvas);
        fHasPaintFailed = false;
    } catch (...) {
        // Showing the error paints again, so it is reported later, and only once.
        if (!std::exchange(fHasPaintFailed, true))
            Defer([error = std::current_exception()] { std::rethrow_exception(error); });
    }
}

void TControl::Defer(TNotifyEvent call)
{
    // The empty slot comes first so that the callback can hold its position; list iterators stay
    // valid while other entries come and go.
    const auto entry = fDeferred.emplace(fDeferred.end());
    *entry = platform::WindowSystem().StartTimer(std::chrono::milliseconds(1), [this, entry, call = std::move(call)] {
        // Erasing the timer may destroy this callback with its captures, so what is needed
        // afterwards is first copied into locals.
        const TNotifyEvent kept = call;
        TForm* form = Form();
        fDeferred.erase(entry);
        if (form && !form->HasClosed())
            TForm::RunHandlerOf(form, kept);
    });
}

} // namespace kestu::forms
