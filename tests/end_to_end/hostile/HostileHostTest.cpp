/*
 * Treats the module as a careless or broken host would, with odd rates, random requests, damaged
 * states and many threads, and expects valid sound and intact state throughout. A trial supplies
 * the dice, the rounds and the counts, and helpers turn the dice into parameter changes, MIDI
 * messages, requests and damage. Several tests check their counts at the end, so that a run in
 * which hardly anything happened does not pass.
 */
#include "end_to_end/hostile/BusyInstance.h"

namespace kestu::test {
namespace {

using namespace platform;

class HostileHost : public TModuleTest {
protected:
    // Runs after each test while Installed, which belongs to the base class, still exists.
    ~HostileHost() override { ExpectNoBugReport(Installed); }

    const std::vector<std::string> Samples = WriteAwkwardSamples(Installed);
};

void PlayWildly(TInstance& instance, TTrial& trial, int longestBlock)
{
    TDice& dice = trial.Dice;
    const int changes = dice.Below(12);
    for (int change = 0; change < changes; ++change) {
        const int index = WildIndex(dice, ParameterCount);
        instance.SetParameter(index, WildValue(dice));
    }
    const int frames = RandomBlockSize(dice, longestBlock);
    const std::vector<TMidiMessage> messages = WildMessages(dice, frames);
    trial.Count("blocks with sound", ProcessChecked(instance, frames, messages) ? 1 : 0);
    trial.Count("blocks");
    trial.Count("frames", frames);
    trial.Count("MIDI messages", std::ssize(messages));
    trial.Count("parameter changes", changes);
}

TEST_F(HostileHost, GetsCleanSoundAtEveryRateAndBlockSize)
{
    TTrial trial(std::size(HostileRates));
    TDice& dice = trial.Dice;
    while (trial.NextRound()) {
        State = RandomState(dice, Samples);
        // Takes the rates in turn by round, while the changes further down pick theirs at random.
        const float rate = HostileRates[static_cast<std::size_t>(trial.Round()) % std::size(HostileRates)];
        const auto instance = Open({.SampleRate = rate, .BlockSize = RandomBlockSize(dice, 8192)});
        for (int block = 0; block < 150 && !HasFailure(); ++block) {
            // Blocks 0 to 75 stay at the rate the instance was opened with. After that, about one
            // block in ten is preceded by a change while the instance is running.
            if (block > 75 && dice.OneIn(10)) {
                instance->Dispatch(TEffectRequest::SetSampleRate, 0, 0, nullptr, dice.Pick(HostileRates));
                trial.Count("rate changes without a suspend");
            }
            PlayWildly(*instance, trial, 8192);
        }
        // Subnormal numbers come as filters and envelopes ring out.
        for (int block = 0; block < 10 && ProcessChecked(*instance, 8192); ++block) {
        }
        ExpectParametersInRange(*instance);
    }
    // Guards against a test that passes on silence: of 450 blocks, more than 150 must have
    // sounded.
    EXPECT_GT(trial.CountOf("blocks with sound"), trial.CountOf("blocks") / 3);
}

/// Any request but the close. Its pointer is null or leads to just as much memory as the interface promises.
void DispatchWildly(TInstance& instance, TDice& dice, const TBytes& state)
{
    const auto request = static_cast<TEffectRequest>(WildIndex(dice, 80));
    const int index = WildIndex(dice, ParameterCount);
    std::intptr_t value = dice.OneIn(2) ? dice.Below(2) : WildIndex(dice, 8192);
    const float opt = dice.OneIn(2) ? WildValue(dice) * 2e6f : dice.Pick(HostileRates);

    std::array<VstMidiEvent, 4> events;
    // The count may be negative or 0, but never exceeds the four entries that exist.
    TVstEventList<4> list{{.Count = dice.Between(-1, 4)}};
    TBytes memory(64);
    void* ptr = nullptr;
    switch (request) {
    case TEffectRequest::Close: return;
    // An empty buffer leaves ptr null further down, so the editor is never given a window to open
    // in.
    case TEffectRequest::EditorOpen: memory.clear(); break;
    case TEffectRequest::GetParameterLabel:
    case TEffectRequest::GetParameterDisplay: memory = TBytes(8); break;
    case TEffectRequest::GetParameterName:
    case TEffectRequest::GetProgramName:
    case TEffectRequest::GetProgramNameIndexed: memory = TBytes(24); break;
    case TEffectRequest::GetOutputProperties: memory = TBytes(sizeof(VstPinProperties)); break;
    case TEffectRequest::GetMidiKeyName: {
        const MidiKeyName key{.KeyNumber = WildIndex(dice, 128)};
        // Copies exactly the bytes of the structure, from its start to one past its end.
        memory = TBytes(reinterpret_cast<const std::uint8_t*>(&key), reinterpret_cast<const std::uint8_t*>(&key + 1));
        break;
    }
    case TEffectRequest::SetChunk:
        memory = state;
        // Capped at the size of the state, because the pointer leads to no more bytes than that.
        value = dice.OneIn(2) ? std::ssize(state) : std::min(value, std::ssize(state));
        break;
    case TEffectRequest::ProcessEvents:
        for (std::size_t i = 0; i < events.size(); ++i) {
            events[i] = {
                .Type = WildIndex(dice, 3), .ByteSize = WildIndex(dice, 64), .DeltaFrames = WildIndex(dice, 512)};
            std::generate(events[i].MidiData.begin(), events[i].MidiData.end(), [&] { return dice.Below(256); });
            // Some entries are null even though the count includes them.
            list.Events[i] = dice.OneIn(8) ? nullptr : &events[i];
        }
        ptr = &list.Head;
        break;
    default: break;
    }
    if (!ptr && !memory.empty())
        ptr = memory.data();
    // One call in eight passes null whatever the request. The buffers are locals and last only
    // until this function returns.
    instance.Dispatch(request, index, value, dice.OneIn(8) ? nullptr : ptr, opt);
}

TEST_F(HostileHost, MayAskAnythingInAnyOrder)
{
    TTrial trial(2);
    TDice& dice = trial.Dice;
    SetRampPad(0);
    while (trial.NextRound()) {
        const TBytes other = RandomState(dice, Samples, 4).Bytes();
        TInstance instance(Installed.Module());
        for (int call = 0; call < 2000 && !HasFailure(); ++call) {
            DispatchWildly(instance, dice, other);
            trial.Count("requests");
            if (dice.OneIn(10))
                PlayWildly(instance, trial, 1024);
        }

        // It is as good as new afterwards.
        State.AddInteger("PitchBendLink", 0);
        State.AddInteger("ModWheelLink", 0);
        State.AddBoolean("PitchMode", false);
        State.Set(0, "CurOutput", "0").Set(0, "PlayMode", "OneShot");
        // This state replaces whatever the random requests left behind. With both links at 0,
        // neither the full modulation wheel nor the bend, at its centre of 64 * 128 = 8192, may
        // alter the speed of the ramp.
        ASSERT_TRUE(instance.SetChunk(State.Bytes()));
        instance.Resume();
        const TChannels sound = Play(instance, {Controller(0, 1, 127), {0, {0xE0, 0, 64}}, NoteOn(0, FirstNote)});
        EXPECT_THAT(SpeedOf(sound), Near(1));
    }
}

TBytes WithFlippedBytes(TBytes chunk, TDice& dice)
{
    // Makes 1, 2, 4 or 8 flips. The mask is never 0, so each flip changes its byte, though two on
    // the same byte can cancel out. The chunk must not be empty, and as it is a copy, the caller's
    // stays whole.
    for (int flips = 1 << dice.Below(4); flips > 0; --flips) {
        const int place = dice.Below(static_cast<int>(chunk.size()));
        chunk[place] ^= static_cast<std::uint8_t>(dice.OneIn(2) ? 1 << dice.Below(8) : dice.Between(1, 255));
    }
    return chunk;
}

/// Damage that leaves the document readable, and so gets further.
TBytes WithWildValues(const TBytes& chunk, TDice& dice)
{
    constexpr const char* Texts[] = {"",    "-1",   "0",     "1",    "17",         "255",         "1e38", "-1e38",
                                     "NAN", "1e99", "1e-44", "True", "2147483647", "-2147483648", "70000"};
    TState state(chunk);
    for (int changes = 1 << dice.Below(8); changes > 0; --changes) {
        const shared::TAutoFile::TItem item = dice.Pick(state.ItemList());
        // Items over 100 bytes are taken for sound and get flipped bytes, while shorter ones are
        // replaced by one of the texts.
        const bool isSound = item.Data.size() > 100;
        const TByteSpan data = AsBytes(item.Data);
        // The flipped bytes are a temporary that the span points into. It lives until AddStream
        // returns.
        state.AddStream(item.Name, isSound ? WithFlippedBytes({data.begin(), data.end()}, dice)
                                           : TByteSpan(AsBytes(dice.Pick(Texts))));
    }
    return state.Bytes();
}

TEST_F(HostileHost, ADamagedStateIsRefusedOrBecomesASoundOne)
{
    constexpr int Cuts = 40;
    TTrial trial(2);
    TDice& dice = trial.Dice;
    while (trial.NextRound()) {
        // The module reads its options as it loads and writes them as it unloads, so it has to be
        // gone before the option is changed.
        Installed.Unload();
        Installed.SetOption("EmbedSamples", trial.Round() % 2 == 0 ? "ALWAYS" : "NEVER");
        State = RandomState(dice, std::span(Samples).first(5), 6);
        const auto instance = Open();
        instance->Suspend();
        const TBytes whole = instance->GetChunk();
        const int size = static_cast<int>(whole.size());

        for (int cut = 0; cut < 3 * Cuts; ++cut) {
            // The first 40 cuts keep 0 to 39 bytes, the next 40 drop 1 to 40 from the end, and the
            // rest fall anywhere. With cut = 45 the length is size - 6. None reaches the full
            // size.
            const int length = cut < Cuts ? cut : cut < 2 * Cuts ? size - 1 - (cut - Cuts) : dice.Below(size);
            EXPECT_FALSE(SetChunkUnattended(*instance, TBytes(whole.begin(), whole.begin() + length))) << length;
            trial.Count("states cut short");
        }
        ASSERT_TRUE(instance->GetChunk() == whole);

        for (int attempt = 0; attempt < 12 && !HasFailure(); ++attempt) {
            // Taken anew for each attempt, since a damaged state that was accepted has changed the
            // instance.
            const TBytes before = instance->GetChunk();
            if (!SetChunkUnattended(*instance,
                                    attempt % 2 == 0 ? WithFlippedBytes(whole, dice) : WithWildValues(whole, dice))) {
                EXPECT_TRUE(instance->GetChunk() == before);
                trial.Count("damaged states refused");
                continue;
            }
            trial.Count("damaged states taken");
            ExpectParametersInRange(*instance);
            // Strikes all 16 pads, so that whatever the accepted state holds is really played.
            for (int pad = 0; pad < 16; ++pad)
                ProcessChecked(*instance, 128, std::array{NoteOn(0, FirstNote + pad, dice.Between(1, 127))});
            EXPECT_TRUE(SetChunkUnattended(*instance, instance->GetChunk()));
        }
    }
    // If every damaged state were refused, the checks on accepted ones would never have run.
    EXPECT_GT(trial.CountOf("damaged states taken"), 0);
}

TEST_F(HostileHost, MayWorkEightInstancesFromManyThreads)
{
    TTrial trial(12);
    std::vector<TBytes> states;
    for (int i = 0; i < 4; ++i)
        states.push_back(RandomState(trial.Dice, Samples).Bytes());

    // Declared after the states and the trial, and so destroyed before them, because the instances
    // refer to both from their threads.
    std::array<std::optional<TBusyInstance>, 8> band;
    while (trial.NextRound()) {
        // Once all eight places are taken, emplace first destroys the instance made eight rounds
        // earlier and waits for its threads, while the other seven go on working.
        band[static_cast<std::size_t>(trial.Round()) % band.size()].emplace(Installed.Module(), states, trial,
                                                                            trial.Dice);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace
} // namespace kestu::test
