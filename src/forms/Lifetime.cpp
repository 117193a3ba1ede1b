#include "forms/Lifetime.h"

namespace kestu::forms {

namespace {
// A plain pointer: a thread-local with a destructor would keep the module from being unloaded.
thread_local THandlerScope* OutermostScope = nullptr;
} // namespace

THandlerScope::THandlerScope()
{
    if (!OutermostScope)
        OutermostScope = this;
}

THandlerScope::~THandlerScope()
{
    if (OutermostScope != this)
        return;
    OutermostScope = nullptr;
    for (auto& object : fKept)
        object.reset();
}

void THandlerScope::Keep(std::shared_ptr<void> object)
{
    if (OutermostScope)
        OutermostScope->fKept.push_back(std::move(object));
}

} // namespace kestu::forms
