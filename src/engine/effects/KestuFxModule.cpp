/*
 * Keeps the insert effects in two sets and lets a type name choose the one that is heard. Setters
 * write into fEffects under fLock and raise the kind's flag in fChanged. Process takes that flag,
 * copies the values into the same kind in fPlaying and runs it on the block. Copying and loading a
 * module go through the same setters, so they raise the flags too.
 */
#include "engine/effects/KestuFxModule.h"

#include "engine/SignalGuards.h"
#include "engine/effects/KestuDistortion.h"
#include "engine/effects/KestuFilters.h"
#include "engine/effects/KestuHardClipper.h"
#include "engine/effects/KestuRingMod.h"
#include "shared/Keys.h"

#include <algorithm>

namespace kestu::engine {
namespace {

// The effects in the order in which the module holds them, then the one type that has no effect of its own.
constexpr auto FxTypeNames =
    std::to_array<std::string_view>({"None", "Distortion", "Lp", "Hp", "RingMod", "H Clip", "Vst"});
constexpr std::size_t NoneType = 0;
// This is 6, one past the last effect, so it must not be used as an index into the effects or
// flags. SetFxType keeps it out of fSelected, and Process returns before it would use it.
constexpr std::size_t VstType = FxTypeNames.size() - 1;

constexpr std::string_view FxParameterKeys[TAbFxBase::ParCount] = {"ParOne", "ParTwo"};

} // namespace

// An effect's place here must match its name's place in FxTypeNames, because one index serves
// both.
TKestuFxModule::TEffects TKestuFxModule::MakeEffects(float sampleRate)
{
    return {std::make_unique<TAbFxNone>(),
            std::make_unique<TKestuDistortion>(),
            std::make_unique<TKestuLp>(sampleRate),
            std::make_unique<TKestuHp>(sampleRate),
            std::make_unique<TKestuRingMod>(sampleRate),
            std::make_unique<TKestuHardClipper>()};
}

TKestuFxModule::TKestuFxModule(float sampleRate) : fEffects(MakeEffects(sampleRate)), fPlaying(MakeEffects(sampleRate))
{}

std::string_view TKestuFxModule::FxType() const
{
    return FxTypeNames[fType];
}

void TKestuFxModule::SetFxType(std::string_view name)
{
    const auto found = std::find(FxTypeNames.begin(), FxTypeNames.end(), name);
    const std::size_t type = found != FxTypeNames.end() ? found - FxTypeNames.begin() : NoneType;
    // A thread that holds the lock can set several parameters without the selection moving to
    // another effect in between.
    const std::scoped_lock lock(fLock);
    fType = type;
    if (type != VstType)
        fSelected = type;
}

void TKestuFxModule::SetParameter(int index, float value)
{
    SetParameter(index, value, Hold());
}

// The hold is not checked, so the caller must make sure that it owns this module's lock. A caller
// that has it must use this overload, since locking the same std::mutex again on one thread can
// deadlock.
void TKestuFxModule::SetParameter(int index, float value, const THold& /*held*/)
{
    const std::size_t selected = fSelected;
    fEffects[selected]->SetParameter(index, value);
    // Pairs with the acquire in Process: once that takes the flag, it also sees the value stored
    // above.
    fChanged[selected].store(true, std::memory_order_release);
}

void TKestuFxModule::Assign(const TKestuFxModule& source)
{
    // The type goes first, because SetParameter writes into the effect selected at that moment.
    SetFxType(source.FxType());
    for (int i = 0; i < TAbFxBase::ParCount; ++i)
        SetParameter(i, source.FxBase().GetParameter(i));
}

void TKestuFxModule::Exchange(TKestuFxModule& other)
{
    // The view refers to a constant name, so it stays valid when Assign changes the type. The
    // values have to be copied out before Assign overwrites them.
    const std::string_view type = FxType();
    std::array<float, TAbFxBase::ParCount> parameters{};
    for (int i = 0; i < TAbFxBase::ParCount; ++i)
        parameters[i] = FxBase().GetParameter(i);
    Assign(other);
    other.SetFxType(type);
    for (int i = 0; i < TAbFxBase::ParCount; ++i)
        other.SetParameter(i, parameters[i]);
}

void TKestuFxModule::UpdateSampleRate(float sampleRate)
{
    const std::scoped_lock lock(fLock);
    for (const TEffects* effects : {&fEffects, &fPlaying})
        for (const auto& effect : *effects)
            effect->UpdateSampleRate(sampleRate);
}

void TKestuFxModule::Process(std::span<float> left, std::span<float> right)
{
    // Read once, so that a change of type during the block cannot mix two effects.
    const std::size_t type = fType;
    if (type == NoneType || type == VstType)
        return;
    // The flag is cleared before the values are copied. A value set meanwhile raises it again and
    // is picked up by the next block.
    if (fChanged[type].exchange(false, std::memory_order_acquire))
        for (int index = 0; index < TAbFxBase::ParCount; ++index)
            fPlaying[type]->SetParameter(index, fEffects[type]->GetParameter(index));
    // One value that is not finite would stay in a filter's history for good.
    RemoveUnsafeValues(left);
    RemoveUnsafeValues(right);
    fPlaying[type]->Process(left, right);
}

void TKestuFxModule::Save(std::string_view root, shared::TAutoFile& af) const
{
    af.AddString(shared::Key(root, "FxType"), FxType());
    for (int i = 0; i < TAbFxBase::ParCount; ++i)
        af.AddFloat(shared::Key(root, FxParameterKeys[i]), FxBase().GetParameter(i));
}

void TKestuFxModule::Load(std::string_view root, const shared::TAutoFile& af)
{
    SetFxType(af.StringOr(shared::Key(root, "FxType"), FxType()));
    // A parameter that GetFloat does not deliver keeps its present value.
    for (int i = 0; i < TAbFxBase::ParCount; ++i)
        if (float value = 0; af.GetFloat(shared::Key(root, FxParameterKeys[i]), value))
            SetParameter(i, value);
}

} // namespace kestu::engine
