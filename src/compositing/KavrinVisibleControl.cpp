/*
 * Finds a control's place under its outermost container, and keeps a count of nested updates that
 * holds back repaints. UpdateWith wraps a change in that count, so the control invalidates once,
 * when the count is back at zero. AlignToParent makes its resize this way.
 */
#include "compositing/KavrinVisibleControl.h"

#include "compositing/KavrinContainer.h"
#include "compositing/KavrinWinControl.h"

#include <stdexcept>

namespace kestu::compositing {

TKavrinVisibleControl::TPlace TKavrinVisibleControl::GetTopMostContainer()
{
    TKavrinVisibleControl* control = this;
    TPoint offset;
    // Adds each position below the outermost control but not that control's own. A control at (5,
    // 5) in a panel at (10, 20) of the container gets (15, 25).
    while (auto* parent = dynamic_cast<TKavrinVisibleControl*>(control->Parent())) {
        offset = offset + control->BoundsRect().TopLeft();
        control = parent;
    }
    auto* container = dynamic_cast<TKavrinContainer*>(control);
    return container ? TPlace{container, offset} : TPlace{};
}

void TKavrinVisibleControl::EndUpdate()
{
    if (--fUpdateCount < 0)
        throw std::logic_error("Begin/End Update mismatch.");
    if (fUpdateCount == 0)
        Invalidate();
}

bool TKavrinVisibleControl::AreParentsUpdating() const
{
    // The parent's IsSettled asks its own parent in turn, so an update further up counts too.
    const auto* parent = dynamic_cast<const TKavrinWinControl*>(Parent());
    return parent && !parent->IsSettled();
}

void TKavrinVisibleControl::UpdateWith(const forms::TNotifyEvent& change)
{
    // The change may destroy this control; its update count must not be touched after that.
    const forms::TLifeToken alive = Token();
    BeginUpdate();
    try {
        change();
    } catch (...) {
        if (alive)
            EndUpdate();
        throw;
    }
    if (alive)
        EndUpdate();
}

void TKavrinVisibleControl::AlignToParent(bool usingMargins)
{
    if (!Parent())
        return;
    const TRect inner = Parent()->Padding().Inside(Parent()->ClientRect());
    UpdateWith([&] { SetBoundsRect(usingMargins ? Margins().Inside(inner) : inner.Moved(-inner.TopLeft())); });
}

} // namespace kestu::compositing
