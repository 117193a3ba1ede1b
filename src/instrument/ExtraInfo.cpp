#include "instrument/ExtraInfo.h"

namespace kestu::instrument {

TExtraInfo::TBusyScope::TBusyScope(TExtraInfo& info, std::string text) : fInfo(info)
{
    fInfo.SetProgressText(std::move(text));
    fInfo.SetProgress(0);
    ++fInfo.fBusyCount;
}

void TExtraInfo::SetProgress(int percent)
{
    fProgress = percent;
    Notify();
}

void TExtraInfo::SetProgressText(std::string text)
{
    fProgressText = std::move(text);
    Notify();
}

void TExtraInfo::SetOnUpdateProgress(std::function<void()> handler)
{
    fListener = TListener{std::move(handler), std::this_thread::get_id()};
}

void TExtraInfo::Notify() const
{
    // A copy, because the handler may run an event loop in which it is replaced.
    const TListener listener = fListener.Get();
    if (listener.Handler && listener.Thread == std::this_thread::get_id())
        listener.Handler();
}

} // namespace kestu::instrument
