#pragma once

#include "compositing/KavrinVisibleControl.h"
#include "forms/Timer.h"

#include <chrono>

namespace kestu::compositing {

/// Lets a control's first request for a repaint through at once, and folds those that follow into one for each tick.
/// Its timer runs only while a control is listed, so none is left when the last editor has closed.
class TKavrinInvalidator {
public:
    TKavrinInvalidator();

    void LaggyInvalidateControl(TKavrinVisibleControl& target);
    void CancelInvalidateRequests(const TKavrinVisibleControl& target);
    void SetUpdateInterval(std::chrono::milliseconds interval);

private:
    void Tick();
    void StopWhenIdle();

    std::chrono::milliseconds fInterval{16};
    forms::TTimer fTimer;
    std::vector<TKavrinVisibleControl*> fUpdateQueue;
    std::vector<TKavrinVisibleControl*> fRecentlyUpdated;
};

// These reach the one scheduler of the process. A control must withdraw before it is destroyed.
void LaggyInvalidate(TKavrinVisibleControl& control);
void CancelLaggyInvalidate(const TKavrinVisibleControl& control);

} // namespace kestu::compositing
