/*
 * Makes random but repeatable input for the module and checks what comes out of it. States, block
 * sizes, values, indices and messages are drawn from the caller's dice, so the same seed and the
 * same order of calls give the same input again. `ProcessChecked` renders a block, inspects the
 * outputs and clears them for the next one, while the last two functions check the parameters and
 * look for a bug report.
 */
#include "end_to_end/hostile/Mischief.h"

#include <bit>
#include <cstring>
#include <limits>

namespace kestu::test {
namespace {

constexpr int MostOutputs = 32;
// No block given to `ProcessChecked` may be longer, since it compares the outputs with a silent
// array of this length.
constexpr int LongestHostileBlock = 8192;

// The level shrinks with every frame. From 1 with a decay of 0.88 it falls below the smallest
// normal float after some 680 frames, so a sample of 900 ends in subnormal values. No frames give
// an empty channel and use up no dice.
std::vector<float> NoiseOf(TDice& dice, int frames, float level, float decay)
{
    std::vector<float> noise(frames);
    for (float& value : noise) {
        value = (2 * dice.Unit() - 1) * level;
        level *= decay;
    }
    return noise;
}

void AddRandomLayer(TDice& dice, TState& state, int pad, int layer, const std::string& sample)
{
    // Pad 3 and layer 1 give keys such as "Pad3LayersLayerPar1AmpEnvType".
    const std::string root = "Pad" + std::to_string(pad) + "LayersLayerPar" + std::to_string(layer);
    state.SetLayer(pad, layer, sample);
    state.AddInteger(root + "AmpEnvType", dice.Between(1, 2));
    for (const char* key : {"AmpEnvIsOn", "PitchEnvIsOn", "SampleReverse", "PhaseFlip", "IsNormalised"})
        state.AddBoolean(root + key, dice.OneIn(3));
    for (const char* key : {"AmpAttack", "AmpHold", "AmpDecay", "AmpSustain", "AmpRelease", "P1", "P2", "T1", "T2"})
        state.AddFloat(root + key, dice.OneIn(4) ? 0 : dice.Unit());
}

TMidiMessage WildMessage(TDice& dice, int frame)
{
    const auto message = [&](int status, int first) {
        // The last byte may be anything up to 255, though MIDI data ends at 127. A note-on that
        // draws 0 here is a note-off by MIDI's rules.
        return TMidiMessage{frame,
                            {static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(first),
                             static_cast<std::uint8_t>(dice.Bits())}};
    };
    const int channel = dice.Below(16);
    switch (dice.Below(8)) {
    // The channel lands in the upper half of the status byte: 5 gives 0x50, which is no status at
    // all, and 15 gives 0xF0, a system message.
    case 0: return message(channel << 4, dice.Below(256));
    case 1: return message(0x80 + channel, FirstNote + dice.Below(16));
    case 2: return message(0xB0 + channel, dice.OneIn(2) ? 1 : dice.Below(128));
    case 3: return message(0xE0 + channel, dice.Below(128));
    // Four of the eight draws end here, so half of the messages are note-ons.
    default: return message(0x90 + channel, FirstNote + dice.Below(16));
    }
}

} // namespace

std::vector<std::string> WriteAwkwardSamples(const TInstalledModule& installed)
{
    // The frame count is also the file's name, so no two kinds may share one.
    const struct {
        int Frames;
        float Level, Decay;
        bool IsStereo;
    } kinds[] = {{1, 1, 1, false},       {2, 1, 1, true},    {37, 4, 1, false},  {300, 1e-37f, 1, true},
                 {900, 1, 0.88f, false}, {500, 0, 1, false}, {3000, 1, 1, true}, {6000, 1, 0.999f, false}};
    // A fixed seed, so that these samples are the same whatever seed the trial has.
    TDice dice(1);
    std::vector<std::string> files;
    for (const auto& kind : kinds) {
        const std::vector<float> left = NoiseOf(dice, kind.Frames, kind.Level, kind.Decay);
        const std::vector<float> right = NoiseOf(dice, kind.IsStereo ? kind.Frames : 0, kind.Level, kind.Decay);
        files.push_back(
            installed.WriteSample("Kestu Data/Samples/" + std::to_string(kind.Frames) + ".wav", left, right));
    }
    return files;
}

TState RandomState(TDice& dice, std::span<const std::string> samples, int pads)
{
    TState state;
    for (int pad = 0; pad < pads; ++pad) {
        // Counts down to layer 0, so the layers have no gaps. One pad in eight gets 8 of them, the
        // others 1 or 2.
        for (int layer = dice.OneIn(8) ? 8 : dice.Between(1, 2); layer-- > 0;)
            AddRandomLayer(dice, state, pad, layer, dice.Pick(samples));
        state.Set(pad, "FxModuleFxType", dice.Pick(std::array{"None", "Distortion", "Lp", "Hp", "RingMod", "H Clip"}));
        state.Set(pad, "PlayMode", dice.Pick(std::array{"NoteOn", "OneShot", "Auto", "Loop"}));
        state.Set(pad, "VoiceMode", dice.OneIn(3) ? "Mono" : "Poly");
        for (const auto& [key, count] : {std::pair("LayersLayerMode", 7), {"CurOutput", 4}, {"Cut", 9}, {"CutBy", 9}})
            state.Set(pad, key, std::to_string(dice.Below(count)));
        // A pad may be linked to itself, and links may form a ring.
        state.Set(pad, "PadLink", std::to_string(dice.OneIn(4) ? dice.Below(pads) : -1));
    }
    // Always even: 2, 4 or 6 as a rule, and up to 32 in one state out of four.
    state.AddInteger("NumOutputs", 2 * dice.Between(1, dice.OneIn(4) ? MostOutputs / 2 : 3));
    state.AddInteger("ModWheelLink", dice.Below(2));
    state.AddBoolean("PitchMode", dice.OneIn(4));

    constexpr int LearntControllers = 12;
    state.AddInteger("MidiMapMappedControlCount", LearntControllers);
    // Numbers may repeat, so one controller can be mapped to several parameters.
    for (int i = 0; i < LearntControllers; ++i) {
        state.AddInteger("MidiMapParType" + std::to_string(i), dice.Below(40));
        state.AddInteger("MidiMapMidiCC" + std::to_string(i), dice.Below(128));
    }
    return state;
}

int RandomBlockSize(TDice& dice, int longest)
{
    // For 512 the shift is 0 to 9 and the limit one of 512, 256 and so on down to 1, each as
    // likely. `longest` must be at least 1, as `Below` cannot take a width of 0.
    const int limit = std::max(longest >> dice.Below(std::bit_width(static_cast<unsigned>(longest))), 1);
    return dice.OneIn(4) ? limit : dice.Between(1, limit);
}

float WildValue(TDice& dice)
{
    using TLimits = std::numeric_limits<float>;
    constexpr float Extremes[] = {0, 1, -1, 2, TLimits::quiet_NaN(), TLimits::infinity(), TLimits::denorm_min()};
    // Of 16 values, about 12 are ordinary, 3 come from the list and 1 is made of random bits.
    if (dice.OneIn(4))
        return dice.OneIn(4) ? std::bit_cast<float>(dice.Bits()) : dice.Pick(Extremes);
    return dice.Unit();
}

int WildIndex(TDice& dice, int count)
{
    // `count` itself is the first index past the end. It must be above 0 for the ordinary draw
    // below.
    if (dice.OneIn(8))
        return dice.Pick(std::array{-1, count, INT32_MIN, INT32_MAX, static_cast<int>(dice.Bits())});
    return dice.Below(count);
}

std::vector<TMidiMessage> WildMessages(TDice& dice, int frames)
{
    // One block in 200 carries as many messages as the instance takes, the others 0 to 4.
    std::vector<TMidiMessage> messages(dice.OneIn(200) ? TInstance::MaxEventsPerBlock : dice.Below(5));
    for (TMidiMessage& message : messages)
        message = WildMessage(dice, WildIndex(dice, frames));
    return messages;
}

bool ProcessChecked(TInstance& instance, int frames, std::span<const TMidiMessage> messages)
{
    static const float Silence[LongestHostileBlock] = {};
    const std::size_t bytes = static_cast<std::size_t>(frames) * sizeof(float);
    instance.ProcessBlock(frames, messages);

    // Every channel, since another thread may be changing their number.
    bool wasHeard = false;
    for (int channel = 0; channel < MostOutputs; ++channel) {
        float* const values = instance.Outputs()[channel].data();
        // Settles the common silent channel without a look at each frame. A negative zero has
        // other bits, so it counts as heard but passes the check below.
        if (std::memcmp(values, Silence, bytes) == 0)
            continue;
        wasHeard = true;
        for (int frame = 0; frame < frames; ++frame) {
            if (!std::isnormal(values[frame]) && values[frame] != 0) {
                ADD_FAILURE() << values[frame] << " in channel " << channel << ", frame " << frame << " of " << frames;
                break;
            }
        }
        // Otherwise a channel that the next block leaves unwritten would show this block's sound
        // again.
        std::memset(values, 0, bytes);
    }
    return wasHeard;
}

void ExpectParametersInRange(TInstance& instance)
{
    for (int index = 0; index < ParameterCount; ++index) {
        const float value = instance.GetParameter(index);
        // A NaN fails both comparisons, so it is reported too.
        EXPECT_TRUE(value >= 0 && value <= 1)
            << instance.Text(TEffectRequest::GetParameterName, index) << " is " << value;
    }
}

void ExpectNoBugReport(const TInstalledModule& installed)
{
    if (const std::string report = "Kestu Bug Report.txt"; platform::FileExists(installed.Folder / report))
        ADD_FAILURE() << installed.Folder.Read(report);
}

} // namespace kestu::test
