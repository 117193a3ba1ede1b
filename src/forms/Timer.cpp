#include "forms/Timer.h"

#include "forms/Form.h"
#include "platform/window/WindowSystem.h"

namespace kestu::forms {

TTimer::TTimer(TControl* owner)
{
    if (owner)
        fOwner = owner;
}

TTimer::~TTimer() = default;

void TTimer::Stop()
{
    fTimer.reset();
}

void TTimer::Run(std::chrono::milliseconds interval, bool once)
{
    fIsFailing = false;
    fTimer = platform::WindowSystem().StartTimer(std::max(interval, std::chrono::milliseconds(1)),
                                                 [this, once] { Tick(once); });
}

void TTimer::Tick(bool once)
{
    if (once)
        Stop();
    // A control that a handler has freed waits outside its form until that handler returns, which may run a dialog.
    TForm* form = fOwner && *fOwner ? (*fOwner)->Form() : nullptr;
    if (fOwner && (!form || form->HasClosed()))
        return;

    const TLifeToken alive = fLifetime.Token();
    const bool wasFailing = std::exchange(fIsFailing, false);
    TForm::RunHandlerOf(form, [&] {
        try {
            Fire(OnTimer);
        } catch (...) {
            if (alive)
                fIsFailing = true;
            if (!wasFailing)
                throw;
        }
    });
}

} // namespace kestu::forms
