#pragma once

#include "end_to_end/ModuleTest.h"
#include "end_to_end/hostile/Trial.h"

/// What a hostile host sends, and what it may expect all the same.
namespace kestu::test {

inline constexpr float HostileRates[] = {8000, 22050, 44100, 48000, 96000, 192000};
inline constexpr int ParameterCount = 226;

/// Writes samples from one frame up, mono and stereo, loud and all but silent, and answers their paths.
std::vector<std::string> WriteAwkwardSamples(const TInstalledModule& installed);
/// A kit that mixes every effect, mode and envelope, with links and choke groups.
TState RandomState(TDice& dice, std::span<const std::string> samples, int pads = 16);

/// From 1 to `longest`, with the short ones as likely as the long ones.
int RandomBlockSize(TDice& dice, int longest);
/// Mostly from 0 to 1; now and then any bits at all.
float WildValue(TDice& dice);
/// Mostly below `count`; now and then just outside, or anything.
int WildIndex(TDice& dice, int count);
/// Notes, controllers and noise, in no order and not all inside the block.
std::vector<TMidiMessage> WildMessages(TDice& dice, int frames);

/// Renders one block. The test fails when that holds a value that is subnormal or not finite. False for silence.
bool ProcessChecked(TInstance& instance, int frames, std::span<const TMidiMessage> messages = {});
void ExpectParametersInRange(TInstance& instance);
/// The module writes one for every exception that reaches an entry point.
void ExpectNoBugReport(const TInstalledModule& installed);

} // namespace kestu::test
