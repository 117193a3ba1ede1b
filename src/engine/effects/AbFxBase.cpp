/*
 * Stores an effect's two parameter values and passes each change on to the derived effect, which
 * works out its own numbers from it.
 */
#include "engine/effects/AbFxBase.h"

#include "platform/system/Numbers.h"

namespace kestu::engine {
namespace {

bool IsParameterIndex(int index)
{
    return 0 <= index && index < TAbFxBase::ParCount;
}

} // namespace

float TAbFxBase::GetParameter(int index) const
{
    return IsParameterIndex(index) ? fParValues[index].Get() : 0;
}

void TAbFxBase::SetParameter(int index, float value)
{
    if (!IsParameterIndex(index))
        return;
    // The value is stored before the hook runs, since overrides read it back through GetParameter.
    fParValues[index] = platform::ClampToUnit(value);
    ParameterChanged(index);
}

std::string TAbFxBase::GetParName(int /*index*/) const
{
    return "Parameter";
}

std::string TAbFxBase::GetParDisplay(int /*index*/) const
{
    return "Value";
}

std::string TAbFxBase::TextFor(int index, std::string_view first, std::string_view second)
{
    return IsParameterIndex(index) ? std::string(index == 0 ? first : second) : std::string();
}

} // namespace kestu::engine
