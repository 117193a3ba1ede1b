/*
 * Limits how often a control is repainted. The first request acts at once, a second one before the
 * next tick is queued, and further ones are absorbed by it. The timer runs only while controls are
 * listed.
 */
#include "compositing/KavrinInvalidator.h"

#include <algorithm>

namespace kestu::compositing {

namespace {

TKavrinInvalidator& SharedInvalidator()
{
    static TKavrinInvalidator invalidator;
    return invalidator;
}

void InvalidateNow(TKavrinVisibleControl& control)
{
    // A request for a control that is not showing or not settled is dropped here, not kept for
    // later.
    if (!control.IsShowing() || !control.IsSettled())
        return;
    control.SetInvalidateRequired();
    control.InvalidateRect(control.ClientRect());
}

bool IsListed(const std::vector<TKavrinVisibleControl*>& list, const TKavrinVisibleControl& control)
{
    return std::find(list.begin(), list.end(), &control) != list.end();
}

} // namespace

TKavrinInvalidator::TKavrinInvalidator()
{
    fTimer.OnTimer = [this] { Tick(); };
}

void TKavrinInvalidator::LaggyInvalidateControl(TKavrinVisibleControl& target)
{
    // Three requests within one interval thus give one repaint now and one at the tick.
    if (!IsListed(fRecentlyUpdated, target)) {
        fRecentlyUpdated.push_back(&target);
        InvalidateNow(target);
    } else if (!IsListed(fUpdateQueue, target)) {
        fUpdateQueue.push_back(&target);
    }
    if (!fTimer.Enabled())
        fTimer.Start(fInterval);
}

void TKavrinInvalidator::CancelInvalidateRequests(const TKavrinVisibleControl& target)
{
    // The lists hold plain pointers, so a control must be taken out of both before it is
    // destroyed.
    std::erase(fUpdateQueue, &target);
    std::erase(fRecentlyUpdated, &target);
    StopWhenIdle();
}

void TKavrinInvalidator::SetUpdateInterval(std::chrono::milliseconds interval)
{
    fInterval = interval;
    // Restarts a running timer, so the new interval counts from now.
    if (fTimer.Enabled())
        fTimer.Start(fInterval);
}

void TKavrinInvalidator::Tick()
{
    // Controls repainted by this tick count as recent, so their next request waits for the
    // following one. With an empty queue the list empties and the timer stops.
    fRecentlyUpdated = std::exchange(fUpdateQueue, {});
    for (TKavrinVisibleControl* control : fRecentlyUpdated)
        InvalidateNow(*control);
    StopWhenIdle();
}

void TKavrinInvalidator::StopWhenIdle()
{
    // Checking one list is enough: a control is queued only while it is also listed as recent.
    if (fRecentlyUpdated.empty())
        fTimer.Stop();
}

void LaggyInvalidate(TKavrinVisibleControl& control)
{
    SharedInvalidator().LaggyInvalidateControl(control);
}

void CancelLaggyInvalidate(const TKavrinVisibleControl& control)
{
    SharedInvalidator().CancelInvalidateRequests(control);
}

} // namespace kestu::compositing
