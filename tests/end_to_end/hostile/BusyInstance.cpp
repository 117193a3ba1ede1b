/*
 * Keeps one instance under constant work from three threads until it is destroyed. The constructor
 * restores a state first and only then starts the threads, each of which repeats its work and
 * rests until it is asked to stop. They share the instance and a lock that guards the bytes of a
 * saved state, and each adds its totals to the trial as it ends.
 */
#include "end_to_end/hostile/BusyInstance.h"

namespace kestu::test {
namespace {

/// Answers whether to go on.
bool RestUnlessStopped(const std::stop_token& stop, int milliseconds)
{
    // Sleeps in slices, so that a stop is noticed within about 10 milliseconds even in a rest of
    // seconds. A rest of 15 is one slice of 10 and one of 5, and a rest of 0 only asks about the
    // stop.
    constexpr int Step = 10;
    for (; milliseconds > 0 && !stop.stop_requested(); milliseconds -= Step)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, Step)));
    return !stop.stop_requested();
}

} // namespace

TBusyInstance::TBusyInstance(const host::TModule& module, std::span<const platform::TBytes> states, TTrial& trial,
                             TDice& dice, THostProfile profile)
    : Instance(module, std::move(profile)), fStates(states), fTrial(trial)
{
    trial.Count("instances");
    EXPECT_TRUE(SetChunkUnattended(Instance, dice.Pick(states)));
    // Each seed is drawn here, on the constructing thread, so the threads never touch the caller's
    // dice. They hold a pointer to this object, which must therefore stay where it is.
    for (const auto work : {&TBusyInstance::Play, &TBusyInstance::Automate, &TBusyInstance::SaveAndRestore})
        fThreads.emplace_back(
            [this, work, seed = dice.Bits()](const std::stop_token& stop) { (this->*work)(stop, TDice(seed)); });
}

platform::TBytes TBusyInstance::SaveState()
{
    const std::lock_guard lock(fStateLock);
    return Instance.GetChunk();
}

void TBusyInstance::Play(const std::stop_token& stop, TDice dice)
{
    std::int64_t blocks = 0;
    std::int64_t heard = 0;
    do {
        // Events pass through a lock that all instances share. The blocks without any are those that can race.
        const int frames = RandomBlockSize(dice, 1024);
        const auto messages = blocks++ % 4 == 0 ? WildMessages(dice, frames) : std::vector<TMidiMessage>();
        heard += ProcessChecked(Instance, frames, messages) ? 1 : 0;
    } while (RestUnlessStopped(stop, 15));
    fTrial.Count("blocks", blocks);
    fTrial.Count("blocks with sound", heard);
}

void TBusyInstance::Automate(const std::stop_token& stop, TDice dice)
{
    std::int64_t changes = 0;
    do {
        // Counts down to 0 inclusive, so a burst makes one to eight changes.
        for (int burst = dice.Below(8); burst >= 0; --burst, ++changes) {
            const int index = WildIndex(dice, ParameterCount);
            Instance.SetParameter(index, WildValue(dice));
            Instance.GetParameter(index);
        }
    } while (RestUnlessStopped(stop, 20));
    fTrial.Count("parameter changes", changes);
}

void TBusyInstance::SaveAndRestore(const std::stop_token& stop, TDice dice)
{
    std::int64_t rounds = 0;
    do {
        const platform::TBytes saved = SaveState();
        Instance.Text(TEffectRequest::GetParameterDisplay, dice.Below(ParameterCount));
        Instance.Dispatch(TEffectRequest::SetSampleRate, 0, 0, nullptr, dice.Pick(HostileRates));
        Instance.Dispatch(TEffectRequest::SetBlockSize, 0, RandomBlockSize(dice, 8192));
        if (dice.OneIn(3)) {
            // Resuming ends the life of the bytes that SaveState may be copying, so switching
            // waits for the lock.
            const std::lock_guard lock(fStateLock);
            Instance.Dispatch(TEffectRequest::SwitchOn, 0, dice.OneIn(3) ? 0 : 1);
        }
        EXPECT_TRUE(Instance.SetChunk(dice.OneIn(3) ? dice.Pick(fStates) : saved));
        ++rounds;
    } while (RestUnlessStopped(stop, dice.Below(4000)));
    fTrial.Count("states saved and restored", rounds);
}

} // namespace kestu::test
